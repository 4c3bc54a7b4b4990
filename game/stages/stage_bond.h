#pragma once
// Scene position 8: glue under the window holds the robber, but only while the brick stays in the
// middle of the floor.
#include "game/stages/floor_trap_stage_base.h"

namespace th {

class StageBond : public FloorTrapStageBase {
    ENG_TYPE(StageBond, FloorTrapStageBase)
public:
    // This stage's brick has its own item ID.
    static constexpr int ID_RENGA = 39;

    eng::Ref<RoomObjBtnCtrl> bond, renga, boy, bondPool, floorCollider;
    eng::Ref<eng::Image> bondpoolImage;  // the glue puddle, drawn once placed
    bool bond_set = false;
    bool renga_get = false;
    bool renga_moving = false;

    void start() override;
    void resetStage() override;
    void PushStart() override;
    void BondSet();
    void FinishBondSet();
};

}  // namespace th
