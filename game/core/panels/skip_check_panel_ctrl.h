#pragma once
// "Skip this stage for a video?": OK asks for a rewarded video whose reward skips the stage.
#include "engine/ui/widgets.h"
#include "game/core/panels/panel_base.h"

namespace th {

class SkipCheckPanelCtrl : public PanelBase {
    ENG_TYPE(SkipCheckPanelCtrl, PanelBase)
public:
    eng::Ref<eng::Button> closeBtn, okBtn;

    void start() override;
    void showPanel();
    void hidePanel();

private:
    bool bound_ = false;
};

}  // namespace th
