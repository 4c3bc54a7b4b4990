#pragma once
// What the lotion and glue stages share: items picked up from the rooms, a puddle put on a floor
// spot by its placing animation, the start button, and objects that slide aside and back.
#include <string>

#include "engine/anim/animator.h"
#include "engine/ui/widgets.h"
#include "game/core/room_obj_btn_ctrl.h"
#include "game/core/stage_base.h"

namespace th {

class FloorTrapStageBase : public StageBase {
    ENG_TYPE(FloorTrapStageBase, StageBase)
public:
    eng::Ref<RoomObjBtnCtrl> startBtn;
    eng::Ref<eng::Animator> animator;  // placing and outcome animations

    virtual void PushStart() = 0;
    // To the room on the right (for an animation event or a scene button).
    void ChangeNextRoom();

protected:
    // Hides the start button with the automatic start; its tap plays "btn" and starts.
    void bindStartBtn();
    // Fires the placing trigger and uses up the dragged item.
    void place(const std::string& trigger);
    // Slides the object along its local x by `dx` over a second; `moving` is set until it stops.
    void slide(const eng::Ref<RoomObjBtnCtrl>& target, float dx, bool& moving);
    // Runs PushStart after `ms` milliseconds (0: on the next timer tick).
    void startAfter(double ms);
    // Under the build switch the in-stage UI hides and PushStart runs `ms` later.
    void startSoon(double ms);
};

}  // namespace th
