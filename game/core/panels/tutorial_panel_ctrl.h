#pragma once
// The first-play tutorial; shows and hides itself for now, its pages and buttons are filled in later.
#include "game/core/panels/panel_base.h"

namespace th {

class TutorialPanelCtrl : public PanelBase {
    ENG_TYPE(TutorialPanelCtrl, PanelBase)
};

}  // namespace th
