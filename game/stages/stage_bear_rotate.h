#pragma once
// Scene position 49: toy bears hide a brick and a grenade; the boy can hold only one, and only the grenade wins.
#include "game/stages/brick_stage_base.h"

namespace th {

class StageBearRotate : public BrickStageBase {
    ENG_TYPE(StageBearRotate, BrickStageBase)
public:
    static constexpr int ID_RENGA = 7;
    static constexpr int ID_HANDBOMB = 111;

    eng::Ref<RoomObjBtnCtrl> handBomb_item;
    bool hasHandbomb = false;
    eng::Ref<eng::Image> handBombImage;
    eng::ObjRef bearColFirst;

    void start() override;
    void resetStage() override;
    void PushStart() override;
    void PushBearColFirst();

private:
    // The boy takes what was dropped into his hands; the play starts by itself when the switch says so.
    void hold(eng::Ref<eng::Image>& inHands);
};

}  // namespace th
