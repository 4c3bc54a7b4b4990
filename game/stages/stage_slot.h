#pragma once
// Stage 36: a coin from the cupboard goes into the slot machine; three boy's marks on the centre
// line win, three lost plays (or starting without playing) miss.
#include "engine/time/routine.h"
#include "game/stages/floor_trap_stage_base.h"

namespace th {

class StageSlot : public FloorTrapStageBase {
    ENG_TYPE(StageSlot, FloorTrapStageBase)
public:
    eng::Ref<RoomObjBtnCtrl> boy, coinItem, slotMachine;
    eng::ObjRef slotGamePanel;
    eng::Ref<eng::Button> RightBtn;
    bool coin_in = false;  // the coin is in: the machine is being played

    void start() override;
    void resetStage() override;
    void PushStart() override;
    void ShowSlotPanel();
    eng::Routine SlotClear();
    eng::Routine SlotGameOver();

private:
    eng::Routine endPlay(const char* trigger);
};

}  // namespace th
