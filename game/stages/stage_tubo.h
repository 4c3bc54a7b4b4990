#pragma once
// Scene position 21: find the clue digits, open the code-locked shelf, take the brick out and give it to
// the boy; the second brick on the floor is a trap that sets the jar off.
#include "game/puzzles/pass_lock_panel_ctrl.h"
#include "game/stages/brick_stage_base.h"

namespace th {

class StageTubo : public BrickStageBase {
    ENG_TYPE(StageTubo, BrickStageBase)
public:
    static constexpr int ID_RENGA = 7;

    eng::Ref<eng::Button> rengaItemCollision, rengaTrapCollision;
    eng::Ref<RoomObjBtnCtrl> passLockCollision;
    eng::Ref<PassLockPanelCtrl> _passLockPanelCtrl;
    eng::Ref<eng::Button> hon_up, hon_middle;
    eng::ObjRef hon_tower1, hon_tower2;
    eng::Ref<eng::Button> kabin;
    eng::Ref<eng::Button> curtainLeft, curtainRight, curtainLeftOpen, curtainRightOpen;

    void start() override;
    void PushStart() override;

private:
};

}  // namespace th
