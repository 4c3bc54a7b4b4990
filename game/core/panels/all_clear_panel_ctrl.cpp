#include "game/core/panels/all_clear_panel_ctrl.h"

#include "engine/scene/type_builder.h"

namespace th {

ENG_REGISTER(AllClearPanelCtrl)
void AllClearPanelCtrl::describe(eng::TypeBuilder<AllClearPanelCtrl>&) {}

}  // namespace th
