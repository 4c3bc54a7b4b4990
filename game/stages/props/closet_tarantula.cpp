/*
 * Connects two doors that flip their own pictures when tapped; the lower one also changes the item
 * behind it in the same tap.
 */
#include "game/stages/props/closet_tarantula.h"

#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "game/kit/kit.h"

namespace th {

ENG_REGISTER(ClosetTarantula)
void ClosetTarantula::describe(eng::TypeBuilder<ClosetTarantula>& t) {
    t.field("closet_up", &ClosetTarantula::closet_up, "upper door");
    t.field("closet_bottom", &ClosetTarantula::closet_bottom, "lower door");
    t.field("closet_item", &ClosetTarantula::closet_item, "what sits behind the lower door (may be unset)");
}

void ClosetTarantula::start() {
    kit::onTap(this, closet_up, [this] {
        kit::playSE("tanse");
        kit::flip(closet_up);
    });
    kit::onTap(this, closet_bottom, [this] {
        kit::playSE("tanse");
        kit::flip(closet_bottom);
        // Toggled without looking at the door, so the item must start in the state that fits the
        // door's first picture.
        kit::toggle(closet_item);
    });
}

}  // namespace th
