#pragma once
// Scene position 46: the cushion under the jar lets it fall softly; the boy wears the jar on his head and
// the bar opens the floor lid in front of the robber.
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/ui/widgets.h"
#include "game/core/room_obj_btn_ctrl.h"
#include "game/core/stage_base.h"

namespace th {

class StageTuboHead : public StageBase {
    ENG_TYPE(StageTuboHead, StageBase)
public:
    static constexpr int ID_CUSHION = 76;
    static constexpr int ID_BAR = 24;
    static constexpr int ID_TUBOBIG = 98;

    eng::Ref<RoomObjBtnCtrl> boy, startBtn, tuboCol, cushionItem, barItem, cushionSetCol, tuboItemGetCol, lid;
    eng::ObjRef cushionUnderTubo, boyTubo, boyTuboImage;
    eng::Ref<eng::Animator> animator;
    eng::Ref<eng::Image> boyImage;
    std::vector<std::string> boySprite;

    void start() override;
    void resetStage() override;
    void PushStart();
};

}  // namespace th
