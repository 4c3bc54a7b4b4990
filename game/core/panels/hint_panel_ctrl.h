#pragma once
// Shows one hint text; OK goes back to the (refreshed) hint list.
#include "engine/ui/widgets.h"
#include "game/core/panels/panel_base.h"

namespace th {

class HintPanelCtrl : public PanelBase {
    ENG_TYPE(HintPanelCtrl, PanelBase)
public:
    eng::Ref<eng::Text> hintText;
    eng::Ref<eng::Button> okBtn;

    void start() override;
    using PanelBase::showPanel;
    void showPanel(const std::string& hint);

private:
    bool bound_ = false;
};

}  // namespace th
