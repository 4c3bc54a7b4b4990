#pragma once
// Scene position 1, the first pitfall: take the crowbar, pry the lid open, and the robber falls in.
// A key opens the toy chest's padlock on the side.
#include "game/stages/pitfall_stage_base.h"

namespace th {

class StagePreOtoshiana : public PitfallStageBase {
    ENG_TYPE(StagePreOtoshiana, PitfallStageBase)
public:
    eng::Ref<RoomObjBtnCtrl> keyItem, keyLock;
    eng::ObjRef dummyStartBtn;
    eng::Ref<eng::Animator> preOtoshianaTutoAnm;

    void start() override;
    void PushStart() override;
    void FinishDragging();

protected:
    void afterLidOpened() override;
};

}  // namespace th
