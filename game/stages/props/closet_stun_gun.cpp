#include "game/stages/props/closet_stun_gun.h"

#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "game/stages/props/prop_kit.h"

namespace th {

ENG_REGISTER(ClosetStunGun)
void ClosetStunGun::describe(eng::TypeBuilder<ClosetStunGun>& t) {
    t.field("closetBase", &ClosetStunGun::closetBase, "the closed cupboard; a tap opens the upper door");
    t.field("closetUp", &ClosetStunGun::closetUp, "the open upper door; a tap closes it");
    t.field("closetBottom", &ClosetStunGun::closetBottom, "lower door");
}

void ClosetStunGun::start() {
    props::onClick(this, closetBase, [this] {
        props::playSE("tanse");
        if (auto* up = closetUp.get()) props::show(up->gameObject(), true);
    });
    props::onClick(this, closetUp, [this] {
        props::playSE("tanse");
        if (auto* up = closetUp.get()) props::show(up->gameObject(), false);
    });
    props::onClick(this, closetBottom, [this] {
        props::playSE("tanse");
        props::flip(closetBottom);
    });
}

}  // namespace th
