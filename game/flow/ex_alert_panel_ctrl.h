#pragma once
// The "block locked" notice of an extra block; its text is scene content.
#include "engine/ui/widgets.h"
#include "game/core/panels/panel_base.h"

namespace th {

class ExAlertPanelCtrl : public PanelBase {
    ENG_TYPE(ExAlertPanelCtrl, PanelBase)
public:
    eng::Ref<eng::Text> alertText;
    eng::Ref<eng::Button> closeBtn;

    void start() override;
    void hidePanel();
};

}  // namespace th
