#pragma once
// The left window: opens and closes with its animation; the closing clip clears the flag at its end.
#include <vector>

#include "engine/anim/animator.h"
#include "engine/scene/component.h"
#include "engine/time/routine.h"
#include "engine/ui/widgets.h"
#include "game/core/room_obj_btn_ctrl.h"

namespace th {

class Window : public eng::Component {
    ENG_TYPE(Window, eng::Component)
public:
    eng::Ref<eng::Animator> _animator;
    eng::Ref<eng::Button> leftWindow;
    bool isOpen = false;
    void start() override;
    void CloseFlag();
};

}  // namespace th
