#pragma once
// The in-stage menu: close, hint list, back to the stage select (with an interstitial), sound
// on/off, the tutorial again, and skipping the stage for a video.
#include "engine/ui/widgets.h"
#include "game/core/panels/panel_base.h"

namespace th {

class MenuPanelCtrl : public PanelBase {
    ENG_TYPE(MenuPanelCtrl, PanelBase)
public:
    eng::Ref<eng::Button> closeBtn, getHintBtn, stageSelectBtn, soundBtn, tutoBtn, stageSkipBtn;
    std::string soundOn, soundOff;  // sprite names
    eng::Ref<eng::Image> soundImg;

    void start() override;
    void showPanel();
    void updateSoundIcon();

private:
    void showTutorial();
    bool bound_ = false;
};

}  // namespace th
