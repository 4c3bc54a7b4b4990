#pragma once
// The skip offer over the game-over panel: skip for a video, with a decline element that appears
// a second after the offer.
#include "engine/ui/widgets.h"
#include "game/core/panels/panel_base.h"

namespace th {

class SkipPanelCtrl : public PanelBase {
    ENG_TYPE(SkipPanelCtrl, PanelBase)
public:
    eng::Ref<eng::Button> skipBtn;
    eng::ObjRef BtnJP, NoThanksObj;

    void start() override;
    void showPanel();
    void hidePanel();
    void setPanel(bool isOn, bool isComplete);
    void ShowNoThanks();

private:
    bool started_ = false;
};

}  // namespace th
