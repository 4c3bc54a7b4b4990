#include "game/core/panels/clear_panel_ctrl.h"

#include "engine/scene/type_builder.h"

namespace th {

ENG_REGISTER(ClearPanelCtrl)
void ClearPanelCtrl::describe(eng::TypeBuilder<ClearPanelCtrl>&) {}

void ClearPanelCtrl::setPanel(bool isOn, bool, bool) {
    if (isOn) showPanel();
    else hidePanel();
}

}  // namespace th
