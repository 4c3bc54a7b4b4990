/*
 * Holds the unlock sequence that the lock panels share. A derived panel calls bindClose when it
 * sets up and open when its own check succeeds, and it supplies its buttons through lockButtons.
 * The routine then runs on the world's scheduler.
 */
#include "game/puzzles/closet_lock_panel.h"

#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "engine/time/scheduler.h"
#include "game/kit/kit.h"

namespace th {

ENG_REGISTER(ClosetLockPanel)
void ClosetLockPanel::describe(eng::TypeBuilder<ClosetLockPanel>& t) {
    t.field("closeBtn", &ClosetLockPanel::closeBtn, "closes the panel");
    t.field("redLamp", &ClosetLockPanel::redLamp, "lock lamp, hidden on unlock");
    t.field("bolt", &ClosetLockPanel::bolt, "lock bolt, hidden on unlock");
    t.field("PassLock", &ClosetLockPanel::PassLock, "the lock graphic, hidden on unlock");
    t.field("closetUp", &ClosetLockPanel::closetUp, "the guarded door; catches taps once unlocked");
    t.method("showPanel", &ClosetLockPanel::showPanel);
    t.method("hidePanel", &ClosetLockPanel::hidePanel);
}

void ClosetLockPanel::bindClose() {
    if (auto* b = closeBtn.get())
        b->onClick().subscribe(this, [this](const eng::Unit&) {
            kit::playSE("btn");
            hidePanel();
        });
}

void ClosetLockPanel::open() {
    if (unlocked_) return;
    // Set before the routine starts, so unlocked() is already true during the closing delay and a
    // further open call does nothing.
    unlocked_ = true;
    world().scheduler().start(this, Unlock());
}

eng::Routine ClosetLockPanel::Unlock() {
    // The buttons go dead first, so the lock can't be changed by taps while the panel is still in
    // view. Null entries stand for buttons the scene left unset.
    for (eng::Button* b : lockButtons())
        if (b) b->interactable = false;
    kit::setShown(PassLock.get(), false);
    if (auto* door = closetUp.get()) door->raycastTarget = true;
    kit::setShown(redLamp.get(), false);
    kit::setShown(bolt.get(), false);
    co_await eng::WaitSeconds{1.5f};
    hidePanel();
}

void ClosetLockPanel::showPanel() { gameObject()->setActive(true); }

void ClosetLockPanel::hidePanel() { gameObject()->setActive(false); }

}  // namespace th
