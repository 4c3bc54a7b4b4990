#pragma once
// Stage 22: the stun gun under the sofa cushion and a box the scissors cut open; the boy needs both,
// hiding under the cardboard with the stun gun ready.
#include "engine/anim/animator.h"
#include "engine/ui/widgets.h"
#include "game/core/over_ray_manager.h"
#include "game/stages/arming_stage_base.h"

namespace th {

class StageCardboard : public ArmingStageBase {
    ENG_TYPE(StageCardboard, ArmingStageBase)
public:
    static constexpr int ID_HASAMI = 30, ID_STUNGUN = 71, ID_BOX = 116;

    eng::Ref<RoomObjBtnCtrl> boy, hasami;
    eng::ObjRef stunGunObj;
    eng::Ref<RoomObjBtnCtrl> boxStunGunCol, boxClose, boxOpenItem, boxOpenCol;
    eng::Ref<eng::Image> boySitting, boyStunGunImage, boyNunoHoldImage, boyNunoBareImage, boyNunoKakureImage;
    eng::Ref<eng::Animator> animator;
    eng::Ref<OverRayManager> _overRayManager;  // kept for the scene; the stage does not use it
    bool hasStunGun = false, hasNunoBlue = false;

    void PushStart() override;
    // Meant for an animation event.
    void PlayTanseSe();

protected:
    void bindStage() override;

private:
    void changeBoyImage(int itemID);
};

}  // namespace th
