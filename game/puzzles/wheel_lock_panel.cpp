/*
 * Supplies the button wiring and the showing and hiding that the wheel locks build on; a derived
 * class passes its own turn function to bindButtons and decides itself when the lock opens.
 */
#include "game/puzzles/wheel_lock_panel.h"

#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "game/kit/kit.h"

namespace th {

ENG_REGISTER(WheelLockPanel)
void WheelLockPanel::describe(eng::TypeBuilder<WheelLockPanel>& t) {
    t.field("closeBtn", &WheelLockPanel::closeBtn, "closes the panel");
    t.field("puzzleBtns", &WheelLockPanel::puzzleBtns, "the wheels' buttons, left to right");
    t.field("redLampAndBolt", &WheelLockPanel::redLampAndBolt, "lock lamp and bolt, hidden on unlock");
    t.method("showPnl", &WheelLockPanel::showPnl);
    t.method("hidePnl", &WheelLockPanel::hidePnl);
}

// Meant to be called once per panel, as each call subscribes again. Every wheel handler holds its
// own copy of `turn`, because the parameter is gone when a tap arrives. Empty button entries are
// skipped without shifting the other indices.
void WheelLockPanel::bindButtons(std::function<void(int)> turn) {
    if (auto* b = closeBtn.get())
        b->onClick().subscribe(this, [this](const eng::Unit&) {
            kit::playSE("btn");
            hidePnl();
        });
    for (size_t i = 0; i < puzzleBtns.size(); ++i)
        if (auto* b = puzzleBtns[i].get())
            b->onClick().subscribe(this, [turn, i](const eng::Unit&) { turn(static_cast<int>(i)); });
}

void WheelLockPanel::OnClear() { world().log("クリアしました"); }

void WheelLockPanel::showPnl() { gameObject()->setActive(true); }

void WheelLockPanel::hidePnl() { gameObject()->setActive(false); }

}  // namespace th
