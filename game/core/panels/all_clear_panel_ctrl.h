#pragma once
// Shown after the first clear of the last stage; OK opens the store page and returns to the
// stage select.
#include "engine/ui/widgets.h"
#include "game/core/panels/panel_base.h"

namespace th {

class AllClearPanelCtrl : public PanelBase {
    ENG_TYPE(AllClearPanelCtrl, PanelBase)
public:
    eng::Ref<eng::Text> titleText;
    eng::Ref<eng::Button> okBtn;

    void start() override;
    void showPanel();

private:
    bool bound_ = false;
};

}  // namespace th
