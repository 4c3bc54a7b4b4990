#include "game/core/panels/game_over_panel_ctrl.h"

#include "engine/scene/type_builder.h"

namespace th {

ENG_REGISTER(GameOverPanelCtrl)
void GameOverPanelCtrl::describe(eng::TypeBuilder<GameOverPanelCtrl>&) {}

void GameOverPanelCtrl::setPanel(bool isOn, bool) {
    if (isOn) showPanel();
    else hidePanel();
}

}  // namespace th
