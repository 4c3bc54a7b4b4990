#pragma once
// Stage 24, the dark room: switch the light off and close both curtains, then pry the floor lid
// open; only in the dark does the robber miss the open pit. The cardboard is no help here.
#include "game/stages/pitfall_stage_base.h"

namespace th {

class StageDenki : public PitfallStageBase {
    ENG_TYPE(StageDenki, PitfallStageBase)
public:
    eng::Ref<RoomObjBtnCtrl> boy, Box_close, Box_open;
    eng::Ref<eng::Button> switchOn, switchOff;
    eng::ObjRef BlackDenki, BlackCurtainLeft, BlackCurtainRight, SwitchLight;

    // Lights off and both curtains closed.
    bool blind() const;

    void start() override;
    void PushStart() override;

protected:
    void afterLidOpened() override;
};

}  // namespace th
