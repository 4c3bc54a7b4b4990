#pragma once
// The gold-jar stage: open the floor lid with the bar before the robber comes in; two jars to tap
// and two keys to pick up. It has no place of its own in the stage list.
#include "engine/anim/animator.h"
#include "game/core/room_obj_btn_ctrl.h"
#include "game/core/stage_base.h"

namespace th {

class StageTuboGold : public StageBase {
    ENG_TYPE(StageTuboGold, StageBase)
public:
    static constexpr int ID_BAR = 24;
    static constexpr int ID_DANBORU = 21;
    static constexpr int ID_KEY = 70;
    static constexpr int ID_GOLDKEY = 109;

    eng::Ref<RoomObjBtnCtrl> boy, startBtn, Bar, Lid, Otoshiana, goldTuboTapCol, tuboTapCol, goldKeyItem, keyItem;
    eng::Ref<eng::Animator> animator;
    bool open_Lid = false;

    void start() override;
    void resetStage() override;
};

}  // namespace th
