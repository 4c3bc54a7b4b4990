/*
 * Joins a tap handler for the upper door with the shared lock code in bindLocks; the two meet in
 * isUnlocked, which the locks raise and the tap reads. The lower door is toggled without looking
 * at that flag.
 */
#include "game/stages/props/closet_lock.h"

#include "engine/scene/type_builder.h"
#include "game/stages/props/cupboard_lock.h"
#include "game/kit/kit.h"

namespace th {

ENG_REGISTER(ClosetLock)
void ClosetLock::describe(eng::TypeBuilder<ClosetLock>& t) {
    t.field("closet", &ClosetLock::closet, "tap area of the upper door");
    t.field("bottomCollider", &ClosetLock::bottomCollider, "tap area of the lower door");
    t.field("closet_up", &ClosetLock::closet_up, "the open upper door");
    t.field("closet_bottom", &ClosetLock::closet_bottom, "the open lower door");
    t.field("KeyLock", &ClosetLock::KeyLock, "the key lock (drop target)");
    t.field("RopeLock", &ClosetLock::RopeLock, "the rope lock (drop target for the scissors)");
    t.field("RopeUnlocked", &ClosetLock::RopeUnlocked, "the cut rope, shown once cut");
    t.field("isUnlocked", &ClosetLock::isUnlocked, "the upper door opens");
    t.field("GoldKeyFlag", &ClosetLock::GoldKeyFlag, "the key lock takes the gold key (109) instead of the key (70)");
    t.field("ID_Hasami", &ClosetLock::ID_Hasami, "item ID of the scissors");
    t.field("ID_RopeUnlocked", &ClosetLock::ID_RopeUnlocked, "item ID of the cut rope");
}

void ClosetLock::start() {
    kit::onTap(this, closet, [this] {
        if (!isUnlocked) return;  // locked: no sound, no change
        kit::playSE("tanse");
        kit::toggle(closet_up);
    });
    kit::toggleOnTap(this, bottomCollider, "tanse", closet_bottom);
    // The values are matched by position. isUnlocked goes in by reference, and both locks raise
    // this same flag, so opening either one frees the door. GoldKeyFlag false makes the key lock
    // take ID_KEY, true ID_GOLDKEY. givesCutRope() is asked once, here in start, where the virtual
    // call reaches a subclass's override.
    props::bindLocks({this, KeyLock, RopeLock, RopeUnlocked, isUnlocked, props::KeyRule::KeyOrGoldKey, GoldKeyFlag,
                      ID_Hasami, ID_RopeUnlocked, givesCutRope()});
}

}  // namespace th
