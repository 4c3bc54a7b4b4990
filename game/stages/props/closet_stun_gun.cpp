/*
 * Splits the upper door into two tap targets, one that shows it and one that hides it, while the
 * lower door is a single picture flipped by its own tap.
 */
#include "game/stages/props/closet_stun_gun.h"

#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "game/kit/kit.h"

namespace th {

ENG_REGISTER(ClosetStunGun)
void ClosetStunGun::describe(eng::TypeBuilder<ClosetStunGun>& t) {
    t.field("closetBase", &ClosetStunGun::closetBase, "the closed cupboard; a tap opens the upper door");
    t.field("closetUp", &ClosetStunGun::closetUp, "the open upper door; a tap closes it");
    t.field("closetBottom", &ClosetStunGun::closetBottom, "lower door");
}

void ClosetStunGun::start() {
    kit::onTap(this, closetBase, [this] {
        kit::playSE("tanse");
        // Shown outright instead of toggled, so a second tap on the cupboard leaves an open door
        // open. The test is needed because gameObject() is called on the door.
        if (auto* up = closetUp.get()) kit::setShown(up->gameObject(), true);
    });
    kit::onTap(this, closetUp, [this] {
        kit::playSE("tanse");
        if (auto* up = closetUp.get()) kit::setShown(up->gameObject(), false);
    });
    kit::onTap(this, closetBottom, [this] {
        kit::playSE("tanse");
        kit::flip(closetBottom);
    });
}

}  // namespace th
