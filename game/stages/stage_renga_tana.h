#pragma once
// The brick in a two-door cupboard; the start button shows once the boy holds the brick.
// Built and playable, though it holds no place in the stage list.
#include "game/stages/brick_stage_base.h"

namespace th {

class StageRengaTana : public BrickStageBase {
    ENG_TYPE(StageRengaTana, BrickStageBase)
public:
    eng::Ref<RoomObjBtnCtrl> closet_up, closet_bottom;

    void start() override;
    void PushStart() override;
};

}  // namespace th
