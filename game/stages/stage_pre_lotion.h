#pragma once
// Scene position 2, the first lotion stage: open the cardboard box, take the lotion, pour it under
// the window, and the robber slips.
#include "game/stages/floor_trap_stage_base.h"

namespace th {

class StagePreLotion : public FloorTrapStageBase {
    ENG_TYPE(StagePreLotion, FloorTrapStageBase)
public:
    eng::Ref<RoomObjBtnCtrl> box, lotionItem, boy, lotionPool;
    eng::ObjRef boxOpen, PreLotionTuto, dummyStartBtn;
    bool lotion_get = false;
    bool lotion_set = false;

    void start() override;
    void resetStage() override;
    void PushStart() override;
    void lotionSet();
    void ShowStartBtn();
};

}  // namespace th
