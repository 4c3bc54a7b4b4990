#pragma once
// The in-stage menu; shows and hides itself for now, its buttons are filled in later.
#include "game/core/panels/panel_base.h"

namespace th {

class MenuPanelCtrl : public PanelBase {
    ENG_TYPE(MenuPanelCtrl, PanelBase)
};

}  // namespace th
