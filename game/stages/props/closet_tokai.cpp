/*
 * Connects two independent doors at start: the upper picture is its own tap target, while the
 * lower picture is flipped by taps on closetBottomCollision, so moving that button changes where
 * the door reacts, not what is drawn.
 */
#include "game/stages/props/closet_tokai.h"

#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "game/kit/kit.h"

namespace th {

ENG_REGISTER(ClosetTokai)
void ClosetTokai::describe(eng::TypeBuilder<ClosetTokai>& t) {
    t.field("closet_up", &ClosetTokai::closet_up, "upper door (with its button)");
    t.field("closet_bottom", &ClosetTokai::closet_bottom, "lower door picture");
    t.field("closetBottomCollision", &ClosetTokai::closetBottomCollision, "tap area of the lower door");
}

void ClosetTokai::start() {
    kit::onTap(this, closet_up, [this] {
        kit::playSE("tanse");
        kit::flip(closet_up);
    });
    kit::onTap(this, closetBottomCollision, [this] {
        kit::playSE("tanse");
        kit::flip(closet_bottom);
    });
}

}  // namespace th
