#pragma once
// Stage 45: draw a chalk outline on the floor, add ketchup, and lay the boy in it: the robber takes
// him for dead. Ketchup squirted at the robber instead ends the play.
#include "game/stages/floor_trap_stage_base.h"

namespace th {

class StageDead : public FloorTrapStageBase {
    ENG_TYPE(StageDead, FloorTrapStageBase)
public:
    eng::Ref<RoomObjBtnCtrl> chalkWhite, ketchup, chalkCollider, boySittingCol;
    eng::ObjRef chalkYuka, ketchupYuka, boyYuka, boySit, boy_hasKetchapp;

    void start() override;
    void PushStart() override;
    void BoyLayYuka();
};

}  // namespace th
