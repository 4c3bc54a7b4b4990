#include "game/flow/stage_select_panel_ctrl.h"

#include "engine/scene/type_builder.h"

namespace th {

ENG_REGISTER(StageSelectPanelCtrl)
void StageSelectPanelCtrl::describe(eng::TypeBuilder<StageSelectPanelCtrl>& t) {
    t.field("exType", &StageSelectPanelCtrl::exType, "extra-stage scheme the buttons are labelled for");
}

}  // namespace th
