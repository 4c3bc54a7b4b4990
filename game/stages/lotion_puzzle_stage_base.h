#pragma once
// What the puzzle stages with a lotion trap share: a puzzle guards the lotion; poured on the floor
// under the window (or on the boy), its placing animation ends in FinishLotionSet, and the start
// fires "lotion_clear" when it lies there, "lotion_miss_laugh" when it does not.
#include "game/stages/floor_trap_stage_base.h"

namespace th {

class LotionPuzzleStageBase : public FloorTrapStageBase {
    ENG_TYPE(LotionPuzzleStageBase, FloorTrapStageBase)
public:
    eng::Ref<RoomObjBtnCtrl> boy, lotionPool;
    bool lotion_set = false;

    void resetStage() override;
    void PushStart() override;
    void lotionSet();
    void FinishLotionSet();

protected:
    // Drops on the boy and on the pool pour the lotion; with `lotionOnly` any other item is refused.
    void bindLotionDrops(bool lotionOnly);
    // How long after the placing animation the stage starts by itself.
    virtual double startDelayMs() const = 0;
};

}  // namespace th
