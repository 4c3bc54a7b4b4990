#pragma once
// Stage 16: cut a piece of the white curtain with the scissors, put it over the boy, and turn the
// lights off behind the TV: a ghost in the dark scares the robber away; in the light he sees the boy.
#include "engine/core/math.h"
#include "game/core/over_ray_manager.h"
#include "game/stages/floor_trap_stage_base.h"

namespace th {

class StageGhost : public FloorTrapStageBase {
    ENG_TYPE(StageGhost, FloorTrapStageBase)
public:
    eng::Ref<RoomObjBtnCtrl> boy, Hasami, NunoItem, curtain_right_col, DenkiSwitch;
    eng::ObjRef Ghost, BlackDenki0, BlackDenki1;
    eng::Ref<eng::Button> TVMoveColButton;
    eng::Vec2 boyDefaultPos;                 // kept for the scene; the stage does not use it
    eng::Ref<OverRayManager> _overRayManager;  // kept for the scene; the stage does not use it

    void start() override;
    void PushStart() override;
    void DeactiveStartButtons();
};

}  // namespace th
