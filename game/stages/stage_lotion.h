#pragma once
// Scene position 10: the lotion hides behind the television; pour it under the window and put the
// television back, or the robber sees it has moved.
#include "game/stages/floor_trap_stage_base.h"

namespace th {

class StageLotion : public FloorTrapStageBase {
    ENG_TYPE(StageLotion, FloorTrapStageBase)
public:
    eng::Ref<RoomObjBtnCtrl> TVset, lotion, boy, lotionPool;
    eng::Ref<eng::Image> ItemImage;  // the lotion's picture; its parent is the lotion
    bool lotion_set = false;
    bool tv_aside = false;
    bool tv_moving = false;

    void start() override;
    void resetStage() override;
    void PushStart() override;
    void lotionSet();
    void FinishLotionSet();
};

}  // namespace th
