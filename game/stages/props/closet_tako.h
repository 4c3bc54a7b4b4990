#pragma once
// Two-door cupboard whose open doors are objects shown and hidden by their buttons.
#include "engine/anim/animator.h"
#include "engine/scene/component.h"
#include "engine/ui/widgets.h"
#include "game/core/room_obj_btn_ctrl.h"

namespace th {

class ClosetTako : public eng::Component {
    ENG_TYPE(ClosetTako, eng::Component)
public:
    eng::Ref<eng::Button> closetUpperBtn, closetLowerBtn;
    eng::ObjRef closetUpper, closetLower;
    void start() override;
};

}  // namespace th
