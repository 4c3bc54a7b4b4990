#pragma once
// Stage 26: the code is on the robber's clothes; the boy needs the brick tied to the rope.
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "game/core/room_obj_btn_ctrl.h"
#include "game/stages/code_clue_stage_base.h"

namespace th {

class StageRobberHint : public CodeClueStageBase {
    ENG_TYPE(StageRobberHint, CodeClueStageBase)
public:
    static constexpr int ID_RENGA = 7, ID_ROPE = 33;

    eng::Ref<RoomObjBtnCtrl> boy, startBtn, renga_item, rope_item;
    eng::ObjRef musubime, himo_long, renga_musubi;
    eng::Ref<PassLockPanelCtrl> passLockPanelCtrl;
    eng::Ref<eng::Animator> animator;
    eng::Ref<eng::Image> boyImage;
    std::vector<std::string> boySprite;
    eng::Ref<eng::Image> rengaImage;
    bool hasRenga = false, hasRope = false, getRope = false, himo_set = false;

    void start() override;
    void resetStage() override;
    void PushStart() override;

protected:
    PassLockPanelCtrl* lockPanel() override { return passLockPanelCtrl.get(); }
};

}  // namespace th
