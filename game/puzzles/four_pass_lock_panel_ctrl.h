#pragma once
// The four-symbol code lock: the three-symbol lock with a cross wheel checked last.
#include "game/puzzles/pass_lock_panel_ctrl.h"

namespace th {

class FourPassLockPanelCtrl : public PassLockPanelCtrl {
    ENG_TYPE(FourPassLockPanelCtrl, PassLockPanelCtrl)
public:
    eng::Ref<eng::Button> crossButton;
    eng::Ref<eng::Text> _crossText;
    int _crossNum = 0;
    eng::Ref<eng::Text> _crossPassText;

protected:
    std::vector<Wheel> wheelFields() override;
};

}  // namespace th
