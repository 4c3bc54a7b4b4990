#pragma once
// Two-door cupboard whose lower door is tapped through a separate collision button.
#include "engine/anim/animator.h"
#include "engine/scene/component.h"
#include "engine/ui/widgets.h"
#include "game/core/room_obj_btn_ctrl.h"

namespace th {

class ClosetTokai : public eng::Component {
    ENG_TYPE(ClosetTokai, eng::Component)
public:
    eng::Ref<eng::Image> closet_up, closet_bottom;
    eng::Ref<eng::Button> closetBottomCollision;
    void start() override;
};

}  // namespace th
