#pragma once
// Stage 32: the brick and the rope lie behind the TV, which moves once the key is taken; the rope
// tied to the boy with the brick at its end swings at the robber.
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/ui/widgets.h"
#include "game/core/room_obj_btn_ctrl.h"
#include "game/core/stage_base.h"

namespace th {

class StageTVUra : public StageBase {
    ENG_TYPE(StageTVUra, StageBase)
public:
    eng::Ref<RoomObjBtnCtrl> boy, startBtn;
    eng::Ref<RoomObjBtnCtrl> renga_item, himo_item, key_item;
    eng::ObjRef musubime, himo_long, renga_musubi;  // the knot, the long rope, the brick tied to it
    eng::Ref<eng::Button> TVMoveColButton;          // moves the TV; usable once the key is taken
    bool hasRenga = false, himo_set = false;
    eng::Ref<eng::Animator> animator;
    eng::Ref<eng::Image> boyImage, rengaImage;  // the boy; the brick in his hand
    std::vector<std::string> boySprite;

    void start() override;
    void resetStage() override;
    void PushStart();

private:
    void giveRenga();
    void giveHimo();
};

}  // namespace th
