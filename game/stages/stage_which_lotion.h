#pragma once
// Scene position 27: four circles for the lotion and a floor lid the crowbar opens; the lotion in
// the lower circle sends the robber sliding into the open pit.
#include "game/stages/floor_trap_stage_base.h"

namespace th {

class StageWhichLotion : public FloorTrapStageBase {
    ENG_TYPE(StageWhichLotion, FloorTrapStageBase)
public:
    static constexpr int ID_LOTION = 15;

    eng::Ref<RoomObjBtnCtrl> bag, bar, lotionPool, lotionPoolLow, lotionPoolRight, lotionPoolLeft, lid;
    bool lotion_set = false;
    bool lotion_set_low = false;
    bool lid_open = false;
    bool lotion_any_set = false;

    void start() override;
    void resetStage() override;
    void PushStart() override;
    void LotionSet();
    void LotionSetLow();
    void LotionSetRight();
    void LotionSetLeft();
    void FinishLotionSet();

private:
    bool bagTaken_ = false;  // the bag gives its lotion once
    // With the automatic start: once the lotion is down and the lid is open, start.
    void startWhenReady();
};

}  // namespace th
