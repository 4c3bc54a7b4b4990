#pragma once
// The first-play tutorial: pages turned with "next", finished with OK (or replayed with "again");
// finishing writes "TUTORIAL_DONE" and, the first time, the finished-tutorial events.
#include "engine/anim/animator.h"
#include "engine/ui/widgets.h"
#include "game/core/panels/panel_base.h"

namespace th {

class TutorialPanelCtrl : public PanelBase {
    ENG_TYPE(TutorialPanelCtrl, PanelBase)
public:
    eng::Ref<eng::Animator> tutoAnim;
    eng::Ref<eng::Button> againBtn, okBtn, closeBtn, nextBtn, okBtnCenter;
    eng::ObjRef rengaTuto;
    int nextNum = 0;

    void start() override;
    void showPanel();
    void PushOK();

private:
    void pushNext();
    void pushAgain();
    void logFinished();
    bool bound_ = false;
};

}  // namespace th
