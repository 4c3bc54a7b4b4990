#include "game/core/panels/tutorial_panel_ctrl.h"

#include "engine/scene/type_builder.h"

namespace th {

ENG_REGISTER(TutorialPanelCtrl)
void TutorialPanelCtrl::describe(eng::TypeBuilder<TutorialPanelCtrl>&) {}

}  // namespace th
