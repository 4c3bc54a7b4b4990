#pragma once
// The game-over panel; shows and hides itself for now, its buttons, badge and ads are filled in later.
#include "game/core/panels/panel_base.h"

namespace th {

class GameOverPanelCtrl : public PanelBase {
    ENG_TYPE(GameOverPanelCtrl, PanelBase)
public:
    void setPanel(bool isOn, bool isComplete);
};

}  // namespace th
