#pragma once
// The stage-clear panel: stage select, retry, next (or back, on the last stage); asks for the
// banner, the rectangle and a paced interstitial once it has come up (an event of its appearance
// clip calls showAd), and may bring up the review request or the all-clear panel.
#include "engine/ui/widgets.h"
#include "game/core/panels/panel_base.h"

namespace th {

class ClearPanelCtrl : public PanelBase {
    ENG_TYPE(ClearPanelCtrl, PanelBase)
public:
    eng::Ref<eng::Button> stageSelectBtn, retryBtn, nextBtn, backBtn;
    eng::ObjRef completeWrap, reviewPanel;
    bool withRectangle = true;

    void start() override;
    void setPanel(bool isOn, bool isClearFirstTime, bool isCompFirstTime);
    void showPanel(bool isClearFirstTime);
    void hidePanel();
    void CheckReview();
    void showAllClearPanel();
    void ShowReview();
    void showAd();

private:
    bool bound_ = false;
};

}  // namespace th
