#pragma once
// Stage 3: the air gun and the scope are in the backpack; the boy wins with the gun and its scope.
#include <string>

#include "engine/anim/animator.h"
#include "game/stages/arming_stage_base.h"

namespace th {

class StageScopeGun : public ArmingStageBase {
    ENG_TYPE(StageScopeGun, ArmingStageBase)
public:
    eng::Ref<RoomObjBtnCtrl> bag, boy;
    eng::Ref<RoomObjBtnCtrl> gun, scope;
    eng::ObjRef easyModeSet;
    eng::Ref<RoomObjBtnCtrl> easy_gun, easy_scope;
    int bagItemNum = 2;  // kept for the scene; no code reads it
    bool setGun = false;
    bool clear = false;
    eng::Ref<eng::Animator> stage0anim;
    std::string GunBoy, ScopeBoy;

    void resetStage() override;
    void PushStart() override;

protected:
    void bindStage() override;

private:
    // Takes one part of the gun; taking the second asks the get-item panel for the merge.
    void takePart(const eng::Ref<RoomObjBtnCtrl>& part, int itemID, const eng::Ref<RoomObjBtnCtrl>& other);
};

}  // namespace th
