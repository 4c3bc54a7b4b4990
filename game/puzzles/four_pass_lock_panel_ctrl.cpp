/*
 * Adds a fourth wheel by extending the list that the base class works from. The base class's
 * start, tap handling, check and unlock all walk that list, so they need no change here.
 */
#include "game/puzzles/four_pass_lock_panel_ctrl.h"

#include "engine/scene/type_builder.h"

namespace th {

ENG_REGISTER(FourPassLockPanelCtrl)
void FourPassLockPanelCtrl::describe(eng::TypeBuilder<FourPassLockPanelCtrl>& t) {
    t.field("crossButton", &FourPassLockPanelCtrl::crossButton, "advances the cross wheel");
    t.field("_crossText", &FourPassLockPanelCtrl::_crossText, "shows the cross wheel's digit");
    t.field("_crossNum", &FourPassLockPanelCtrl::_crossNum, "the cross wheel's digit, 0 to 9");
    t.field("_crossPassText", &FourPassLockPanelCtrl::_crossPassText, "the cross wheel's answer (decimal text)");
}

std::vector<PassLockPanelCtrl::Wheel> FourPassLockPanelCtrl::wheelFields() {
    auto w = PassLockPanelCtrl::wheelFields();
    // The list order is the check order, so the cross wheel goes last. The null value is filled in
    // by the base class's start.
    w.push_back({&crossButton, &_crossText, &_crossNum, &_crossPassText, nullptr});
    return w;
}

}  // namespace th
