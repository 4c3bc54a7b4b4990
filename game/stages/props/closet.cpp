/*
 * Connects two independent doors at start; the upper one carries its item along, flipping both
 * pictures in the same tap.
 */
#include "game/stages/props/closet.h"

#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "game/kit/kit.h"

namespace th {

ENG_REGISTER(Closet)
void Closet::describe(eng::TypeBuilder<Closet>& t) {
    t.field("closet_up", &Closet::closet_up, "upper door (open picture, its alpha says open)");
    t.field("closet_bottom", &Closet::closet_bottom, "lower door");
    t.field("closet_item", &Closet::closet_item, "the item behind the upper door");
}

void Closet::start() {
    kit::onTap(this, closet_up, [this] {
        kit::playSE("tanse");
        kit::flip(closet_up);
        kit::flip(closet_item);
        // Inverted, not set from the door's state, so the item must begin untappable behind a
        // closed door or the two stay out of step.
        if (auto* item = closet_item.get()) item->raycastTarget = !item->raycastTarget;
    });
    kit::onTap(this, closet_bottom, [this] {
        kit::playSE("tanse");
        kit::flip(closet_bottom);
    });
}

}  // namespace th
