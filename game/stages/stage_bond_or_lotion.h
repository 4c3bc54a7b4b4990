#pragma once
// Scene position 19: glue and lotion are both offered for the spot under the window; only the glue
// holds the robber.
#include "game/stages/floor_trap_stage_base.h"

namespace th {

class StageBondOrLotion : public FloorTrapStageBase {
    ENG_TYPE(StageBondOrLotion, FloorTrapStageBase)
public:
    eng::Ref<RoomObjBtnCtrl> bond_item, lotion_item, bondPool;
    bool bond_set = false;
    bool lotion_set = false;

    void start() override;
    void resetStage() override;
    void PushStart() override;
    void BondSet();
    void LotionSet();
    void FinishBondSet();
    void FinishLotionSet();
};

}  // namespace th
