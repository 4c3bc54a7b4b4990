#include "game/core/panels/get_hint_panel_ctrl.h"

#include "engine/scene/type_builder.h"

namespace th {

ENG_REGISTER(GetHintPanelCtrl)
void GetHintPanelCtrl::describe(eng::TypeBuilder<GetHintPanelCtrl>&) {}

}  // namespace th
