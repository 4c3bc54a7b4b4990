#pragma once
// Scene position 13: pry the lid open and cover the pit with the cardboard from the box, or the
// robber sees the hole.
#include "game/stages/pitfall_stage_base.h"

namespace th {

class StageOtoshiana : public PitfallStageBase {
    ENG_TYPE(StageOtoshiana, PitfallStageBase)
public:
    eng::Ref<RoomObjBtnCtrl> Box_close, Box_open;

    void start() override;
    void PushStart() override;

protected:
    void afterLidOpened() override;
    void afterBoxSet() override;
};

}  // namespace th
