#pragma once
// Two-door cupboard tapped through room-object buttons (their click streams).
#include "engine/anim/animator.h"
#include "engine/scene/component.h"
#include "engine/ui/widgets.h"
#include "game/core/room_obj_btn_ctrl.h"

namespace th {

class Closet_RS : public eng::Component {
    ENG_TYPE(Closet_RS, eng::Component)
public:
    eng::ObjRef closet_up, closet_bottom;
    eng::Ref<RoomObjBtnCtrl> closet_up_col, closet_bottom_col;
    void start() override;
};

}  // namespace th
