#pragma once
// A pair of curtains that open and close on taps. In the sleep stage it tells the stage when both
// are shut.
#include "engine/scene/component.h"
#include "game/stages/stage_sleep.h"

namespace th {

class CurtainRS : public eng::Component {
    ENG_TYPE(CurtainRS, eng::Component)
public:
    eng::ObjRef LeftClose, LeftOpen, RightClose, RightOpen;
    bool isSleepStage = false;
    eng::Ref<StageSleep> SS;

    void TapLeft();
    void TapRight();
    void CheckClose();

private:
    // Opens a shut curtain, or shuts an open one (then checks both, in the sleep stage).
    void tap(const eng::ObjRef& closed, const eng::ObjRef& open);
};

}  // namespace th
