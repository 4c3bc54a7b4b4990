#pragma once
// An older hint entry panel; shows and hides itself for now, filled in later.
#include "game/core/panels/panel_base.h"

namespace th {

class GetHintPanelCtrl : public PanelBase {
    ENG_TYPE(GetHintPanelCtrl, PanelBase)
};

}  // namespace th
