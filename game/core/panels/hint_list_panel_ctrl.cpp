#include "game/core/panels/hint_list_panel_ctrl.h"

#include "engine/scene/type_builder.h"

namespace th {

ENG_REGISTER(HintListPanelCtrl)
void HintListPanelCtrl::describe(eng::TypeBuilder<HintListPanelCtrl>&) {}

void HintListPanelCtrl::showPanel(const std::vector<bool>& hintFlag) {
    crntHintFlag = hintFlag;
    PanelBase::showPanel();
}

}  // namespace th
