#pragma once
// Two-door cupboard whose lower door shows or hides what sits behind it.
#include "engine/anim/animator.h"
#include "engine/scene/component.h"
#include "engine/ui/widgets.h"
#include "game/core/room_obj_btn_ctrl.h"

namespace th {

class ClosetTarantula : public eng::Component {
    ENG_TYPE(ClosetTarantula, eng::Component)
public:
    eng::Ref<eng::Image> closet_up, closet_bottom;
    eng::Ref<eng::Image> closet_item;  // may be unset
    void start() override;
};

}  // namespace th
