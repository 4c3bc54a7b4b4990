#pragma once
// The stage select panel; shows and hides itself and keeps the extra-stage scheme for now, its
// buttons and labels are filled in later.
#include "game/core/ex_type.h"
#include "game/core/panels/panel_base.h"

namespace th {

class StageSelectPanelCtrl : public PanelBase {
    ENG_TYPE(StageSelectPanelCtrl, PanelBase)
public:
    ExType exType = ExType::None;
    void SetExType(ExType type) { exType = type; }
};

}  // namespace th
