#pragma once
// What the brick stages share: the boy, the start button, the brick, and giving the brick to the
// boy (he takes it in his hands and hops).
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/ui/widgets.h"
#include "game/core/room_obj_btn_ctrl.h"
#include "game/core/stage_base.h"

namespace th {

class BrickStageBase : public StageBase {
    ENG_TYPE(BrickStageBase, StageBase)
public:
    eng::Ref<RoomObjBtnCtrl> boy, startBtn, renga_item;
    bool hasRenga = false;
    eng::Ref<eng::Animator> animator;
    eng::Ref<eng::Image> boyImage;
    std::vector<std::string> boySprite;
    eng::Ref<eng::Image> rengaImage;

    void resetStage() override;
    virtual void PushStart() = 0;
    void ShowStartBtn();

protected:
    // Sets hasRenga; the boy takes sprite 0 and hops; the brick shows in his hands and hops;
    // the dragged item is used up.
    void giveBrickToBoy();
    // A drop of any item on the boy (logged) gives him the brick and plays "setitem"; then the
    // stage's start rule `then` runs.
    void bindBrickToBoy(std::function<void()> then);
    // Under the build switch the start button stays hidden; its tap plays "btn" and pushes start.
    void bindStartBtn();
    // Under the build switch the in-stage UI hides and PushStart runs `ms` later.
    void startSoon(double ms);
};

}  // namespace th
