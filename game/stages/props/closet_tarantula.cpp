#include "game/stages/props/closet_tarantula.h"

#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "game/stages/props/prop_kit.h"

namespace th {

ENG_REGISTER(ClosetTarantula)
void ClosetTarantula::describe(eng::TypeBuilder<ClosetTarantula>& t) {
    t.field("closet_up", &ClosetTarantula::closet_up, "upper door");
    t.field("closet_bottom", &ClosetTarantula::closet_bottom, "lower door");
    t.field("closet_item", &ClosetTarantula::closet_item, "what sits behind the lower door (may be unset)");
}

void ClosetTarantula::start() {
    props::onClick(this, closet_up, [this] {
        props::playSE("tanse");
        props::flip(closet_up);
    });
    props::onClick(this, closet_bottom, [this] {
        props::playSE("tanse");
        props::flip(closet_bottom);
        props::toggle(closet_item);
    });
}

}  // namespace th
