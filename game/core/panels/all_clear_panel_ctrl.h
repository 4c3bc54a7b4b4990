#pragma once
// Shown after the first clear of the last stage; shows and hides itself for now, filled in later.
#include "game/core/panels/panel_base.h"

namespace th {

class AllClearPanelCtrl : public PanelBase {
    ENG_TYPE(AllClearPanelCtrl, PanelBase)
};

}  // namespace th
