#pragma once
// What the two pitfall stages share: the crowbar pries the floor lid open, the cardboard can cover
// the pit once the lid is off, two curtains open and close, and the start button.
#include "engine/anim/animator.h"
#include "engine/ui/widgets.h"
#include "game/core/room_obj_btn_ctrl.h"
#include "game/core/stage_base.h"

namespace th {

class PitfallStageBase : public StageBase {
    ENG_TYPE(PitfallStageBase, StageBase)
public:
    eng::Ref<RoomObjBtnCtrl> startBtn, Bar, Lid, Otoshiana;
    eng::Ref<eng::Image> ItemImage;  // the cardboard over the pit, drawn once placed
    eng::Ref<eng::Button> curtainLeft, curtainRight, curtainLeftOpen, curtainRightOpen;
    eng::Ref<eng::Animator> animator;
    bool open_Lid = false;
    bool set_Box = false;

    void resetStage() override;
    virtual void PushStart() = 0;

protected:
    // Curtains, the lid, the pit and the start button.
    void bindCommon();
    // What the stage does once the crowbar has taken the lid off / the cardboard covers the pit.
    virtual void afterLidOpened() = 0;
    virtual void afterBoxSet() {}

private:
    void dropOnLid();
    void dropOnPit();
};

}  // namespace th
