#pragma once
// Asks whether to skip the stage for a video; shows and hides itself for now, filled in later.
#include "game/core/panels/panel_base.h"

namespace th {

class SkipCheckPanelCtrl : public PanelBase {
    ENG_TYPE(SkipCheckPanelCtrl, PanelBase)
};

}  // namespace th
