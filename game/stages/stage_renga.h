#pragma once
// Scene position 0 and its tutorial: open the cupboard, take the brick, give it to the boy.
#include "game/stages/brick_stage_base.h"

namespace th {

class StageRenga : public BrickStageBase {
    ENG_TYPE(StageRenga, BrickStageBase)
public:
    eng::Ref<RoomObjBtnCtrl> closet_up, closet_bottom;
    eng::ObjRef dummyStartBtn;
    eng::Ref<eng::Animator> rengaTutoAnm;

    void start() override;
    void PushStart() override;
};

}  // namespace th
