#pragma once
// Stage 31: two stands of colour bats; the iron rod stands behind the bats of each stand. The boy
// wins with the iron rod; a colour bat does him no good.
#include <vector>

#include "engine/anim/animator.h"
#include "game/stages/arming_stage_base.h"

namespace th {

class StageKanabou : public ArmingStageBase {
    ENG_TYPE(StageKanabou, ArmingStageBase)
public:
    static constexpr int ID_COLORBAT = 99, ID_KANABOU = 100;
    static constexpr size_t kMaxItems = 5;  // a tap takes nothing more once this many are held

    eng::ObjRef boy;
    eng::Ref<RoomObjBtnCtrl> boy_kamaeru, boy_sitting;
    eng::Ref<RoomObjBtnCtrl> bat_kamaeru, kanabou_kamaeru;
    eng::Ref<RoomObjBtnCtrl> BatCase, BatCaseLeft;
    std::vector<eng::ObjRef> Bats, BatsLeft;  // stand order; the last entry is the iron rod
    eng::ObjRef bat_furiage, bat_furioroshi, kanabou_furiage, kanabou_furioroshi;
    eng::Ref<eng::Animator> animator;

    // The inventory limit: false (with the no-get panel) when it is full.
    bool GetItemAndDisplayPanel(int itemID);
    void PushStart() override;

protected:
    void bindStage() override;

private:
    void bindStand(const eng::Ref<RoomObjBtnCtrl>& stand, std::vector<eng::ObjRef>& pieces);
    // Takes back what the boy holds ready and seats him again.
    void takeBack(const eng::Ref<RoomObjBtnCtrl>& held, int itemID);
};

}  // namespace th
