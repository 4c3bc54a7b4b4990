#include "game/core/panels/menu_panel_ctrl.h"

#include "engine/scene/type_builder.h"

namespace th {

ENG_REGISTER(MenuPanelCtrl)
void MenuPanelCtrl::describe(eng::TypeBuilder<MenuPanelCtrl>&) {}

}  // namespace th
