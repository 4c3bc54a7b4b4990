#pragma once
// The game-over panel: stage select, retry, the hint list and the skip offer. Once it has come up
// (events of its appearance clip) it asks for the banner and the rectangle, counts toward an
// interstitial past the first positions, and may bring up the skip offer.
#include "engine/ui/widgets.h"
#include "game/core/panels/panel_base.h"

namespace th {

class SkipPanelCtrl;

class GameOverPanelCtrl : public PanelBase {
    ENG_TYPE(GameOverPanelCtrl, PanelBase)
public:
    eng::Ref<eng::Button> stageSelectBtn, retryBtn, hintBtn, skipBtn;
    eng::ObjRef completeWrap;
    eng::Ref<SkipPanelCtrl> skipPanelCtrl;

    void start() override;
    void setPanel(bool isOn, bool isComplete);
    void showPanel();
    void hidePanel();
    void ShowSkipPanel();
    void showAd();

private:
    bool bound_ = false;
};

}  // namespace th
