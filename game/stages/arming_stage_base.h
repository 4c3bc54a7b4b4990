#pragma once
// What the arming stages share: the start button (hidden in hide-start mode), the start a drop on
// the boy makes by itself in that mode, and the reset line.
#include "game/core/room_obj_btn_ctrl.h"
#include "game/core/stage_base.h"

namespace th {

class ArmingStageBase : public StageBase {
    ENG_TYPE(ArmingStageBase, StageBase)
public:
    eng::Ref<RoomObjBtnCtrl> startBtn;

    void start() override;
    void resetStage() override;
    virtual void PushStart() = 0;

protected:
    // The stage's own taps and drops, bound after the start button.
    virtual void bindStage() = 0;
    // In hide-start mode: the in-stage UI goes and PushStart runs 300 ms later.
    void startOutcome();
};

}  // namespace th
