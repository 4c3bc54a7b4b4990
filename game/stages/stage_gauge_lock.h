#pragma once
// Stage 15: light the tall candle and walk between the rooms until it burns down; the shape of the
// burnt candle gives the gauge lock's levels, the cupboard behind the lock holds the lotion.
#include "game/puzzles/gauge_lock_panel_ctrl.h"
#include "game/stages/lotion_puzzle_stage_base.h"

namespace th {

class StageGaugeLock : public LotionPuzzleStageBase {
    ENG_TYPE(StageGaugeLock, LotionPuzzleStageBase)
public:
    eng::Ref<RoomObjBtnCtrl> lighter_item, lotion_item, candleLong;
    eng::ObjRef candleFire, candleShort;
    eng::Ref<eng::Button> passLockCollision, nextRoomButton;
    int NumberOfMovesToRightRoom = 0;
    eng::Ref<GaugeLockPanelCtrl> passLockPanelCtrl;

    void start() override;
    void candleShorten();

protected:
    double startDelayMs() const override { return 0; }
};

}  // namespace th
