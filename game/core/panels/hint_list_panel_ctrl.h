#pragma once
// The hint list of the current stage; keeps the seen marks and shows itself for now, its hint
// buttons are filled in later.
#include <vector>

#include "game/core/panels/panel_base.h"

namespace th {

class HintListPanelCtrl : public PanelBase {
    ENG_TYPE(HintListPanelCtrl, PanelBase)
public:
    // Seen marks of the current stage's hints. Not a declared field: the engine's list codec
    // cannot hold std::vector<bool>.
    std::vector<bool> crntHintFlag;
    using PanelBase::showPanel;
    void showPanel(const std::vector<bool>& hintFlag);
};

}  // namespace th
