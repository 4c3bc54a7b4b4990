#pragma once
// Two-door cupboard: the door pictures flip on a tap; the item behind the upper door can be tapped only while that door is open.
#include "engine/anim/animator.h"
#include "engine/scene/component.h"
#include "engine/ui/widgets.h"
#include "game/core/room_obj_btn_ctrl.h"

namespace th {

class Closet : public eng::Component {
    ENG_TYPE(Closet, eng::Component)
public:
    eng::Ref<eng::Image> closet_up, closet_bottom, closet_item;
    void start() override;
};

}  // namespace th
