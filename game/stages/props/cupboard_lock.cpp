/*
 * Connects the key lock and the rope lock of a cupboard to one shared flag. Whichever lock opens
 * first sets isUnlocked, and the owner's door handler reads it; nothing here lowers it again.
 */
#include "game/stages/props/cupboard_lock.h"

#include "game/core/stage_manager.h"
#include "game/kit/kit.h"

namespace th::props {

void bindLocks(const CupboardLock& l) {
    eng::Component* owner = l.owner;
    const auto& keyLock = l.keyLock;
    bool& isUnlocked = l.isUnlocked;
    KeyRule rule = l.rule;
    const bool& gold = l.goldKeyFlag;
    // The handlers run after this call has returned and hold references, so the objects behind the
    // fields of l must live as long as the handlers do.
    kit::onDrop(owner, keyLock, [&keyLock, &isUnlocked, rule, &gold](int id) {
        // Here the item is neither checked nor used up, and no sound is played.
        if (rule == KeyRule::AnyItem) {
            kit::setShown(keyLock, false);
            isUnlocked = true;
            return;
        }
        auto unlockWithKey = [&] {
            kit::playSE("setitem");
            kit::setShown(keyLock, false);
            isUnlocked = true;
            kit::consumeDragged();
        };
        if (id == ID_KEY && !gold) unlockWithKey();
        // The same drop is looked at once more for the gold key; the key above is gone by then.
        auto* sm = StageManager::Instance();
        // The two tests need opposite values of gold, so one drop unlocks at most once.
        if (sm && sm->HasDragItem() && sm->crntDragItem->spriteID == ID_GOLDKEY && gold) unlockWithKey();
    });
    const auto& ropeLock = l.ropeLock;
    const auto& ropeUnlocked = l.ropeUnlocked;
    const int& hasami = l.idHasami;
    kit::onDrop(owner, ropeLock, [&ropeLock, &ropeUnlocked, &isUnlocked, &hasami](int id) {
        // A wrong item leaves the rope and the flag untouched.
        if (id != hasami) return;
        kit::playSE("hasami");
        kit::consumeDragged();
        kit::setShown(ropeLock, false);
        kit::setShown(ropeUnlocked, true);
        isUnlocked = true;
    });
    // When false, no tap is bound here and the cut rope is left to the caller's side.
    if (l.giveCutRope) {
        const int& rope = l.idRopeUnlocked;
        kit::onTap(owner, ropeUnlocked, [&ropeUnlocked, &rope] {
            kit::take(ropeUnlocked, rope);
        });
    }
}

}  // namespace th::props
