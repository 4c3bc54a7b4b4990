#pragma once
// The stage-clear panel; shows and hides itself for now, its buttons, badge and ads are filled in later.
#include "game/core/panels/panel_base.h"

namespace th {

class ClearPanelCtrl : public PanelBase {
    ENG_TYPE(ClearPanelCtrl, PanelBase)
public:
    void setPanel(bool isOn, bool isClearFirstTime, bool isCompFirstTime);
};

}  // namespace th
