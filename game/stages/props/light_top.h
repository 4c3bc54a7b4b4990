#pragma once
// Lamp top that bobs up and back down once when tapped, ignoring taps meanwhile.
#include <vector>

#include "engine/scene/component.h"
#include "engine/time/routine.h"
#include "engine/ui/widgets.h"
#include "game/core/room_obj_btn_ctrl.h"

namespace th {

class LightTop : public eng::Component {
    ENG_TYPE(LightTop, eng::Component)
public:
    eng::Ref<eng::Image> thisImg;  // own image, taken when the component starts
    void start() override;
    void PushMe();
    eng::Routine MoveMe();
};

}  // namespace th
