#include "game/stages/props/closet_tokai.h"

#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "game/stages/props/prop_kit.h"

namespace th {

ENG_REGISTER(ClosetTokai)
void ClosetTokai::describe(eng::TypeBuilder<ClosetTokai>& t) {
    t.field("closet_up", &ClosetTokai::closet_up, "upper door (with its button)");
    t.field("closet_bottom", &ClosetTokai::closet_bottom, "lower door picture");
    t.field("closetBottomCollision", &ClosetTokai::closetBottomCollision, "tap area of the lower door");
}

void ClosetTokai::start() {
    props::onClick(this, closet_up, [this] {
        props::playSE("tanse");
        props::flip(closet_up);
    });
    props::onClick(this, closetBottomCollision, [this] {
        props::playSE("tanse");
        props::flip(closet_bottom);
    });
}

}  // namespace th
