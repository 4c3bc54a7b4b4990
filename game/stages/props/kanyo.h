#pragma once
// Foliage plant that sways on a tap and falls over on the tap numbered FallNum.
#include <vector>

#include "engine/scene/component.h"
#include "engine/time/routine.h"
#include "engine/ui/widgets.h"
#include "game/core/room_obj_btn_ctrl.h"

namespace th {

class Kanyo : public eng::Component {
    ENG_TYPE(Kanyo, eng::Component)
public:
    int FallNum = 3;
    int TapNum = 1;
    void Yurashi();
};

}  // namespace th
