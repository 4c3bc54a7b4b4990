/*
 * Joins the door taps with the shared lock code in bindLocks. The locks raise isUnlocked and the
 * upper door's handler reads it on each tap; the lower door ignores it.
 */
#include "game/stages/props/cooler.h"

#include "engine/scene/type_builder.h"
#include "game/stages/props/cupboard_lock.h"
#include "game/kit/kit.h"

namespace th {

ENG_REGISTER(Cooler)
void Cooler::describe(eng::TypeBuilder<Cooler>& t) {
    t.field("cooler", &Cooler::cooler, "tap area of the upper door");
    t.field("bottomCollider", &Cooler::bottomCollider, "tap area of the lower door");
    t.field("up_open", &Cooler::up_open, "the open upper door");
    t.field("up_close", &Cooler::up_close, "the closed upper door");
    t.field("bottom", &Cooler::bottom, "the open lower door");
    t.field("KeyLock", &Cooler::KeyLock, "the key lock (any item opens it)");
    t.field("RopeLock", &Cooler::RopeLock, "the rope lock (drop target for the scissors)");
    t.field("RopeUnlocked", &Cooler::RopeUnlocked, "the cut rope, shown once cut");
    t.field("isUnlocked", &Cooler::isUnlocked, "the upper door opens");
    t.field("ID_Hasami", &Cooler::ID_Hasami, "item ID of the scissors");
    t.field("ID_RopeUnlocked", &Cooler::ID_RopeUnlocked, "item ID of the cut rope");
}

void Cooler::start() {
    kit::onTap(this, cooler, [this] {
        if (!isUnlocked) return;
        kit::playSE("tanse");
        // The open and closed pictures are toggled together, so exactly one of them must be shown
        // at the start; if both were, they would appear and vanish as a pair.
        kit::toggle(up_open);
        kit::toggle(up_close);
    });
    kit::toggleOnTap(this, bottomCollider, "tanse", bottom);
    // Under AnyItem the key handler returns before it looks at the gold-key flag, so noGoldKey_
    // just fills that place in the list. The final true lets a tap on the cut rope take it.
    props::bindLocks({this, KeyLock, RopeLock, RopeUnlocked, isUnlocked, props::KeyRule::AnyItem, noGoldKey_, ID_Hasami,
                      ID_RopeUnlocked, true});
}

}  // namespace th
