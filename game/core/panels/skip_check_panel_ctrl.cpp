#include "game/core/panels/skip_check_panel_ctrl.h"

#include "engine/scene/type_builder.h"

namespace th {

ENG_REGISTER(SkipCheckPanelCtrl)
void SkipCheckPanelCtrl::describe(eng::TypeBuilder<SkipCheckPanelCtrl>&) {}

}  // namespace th
