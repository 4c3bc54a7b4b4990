#pragma once
// Vase that swings to the other side on each tap.
#include <vector>

#include "engine/scene/component.h"
#include "engine/time/routine.h"
#include "engine/ui/widgets.h"
#include "game/core/room_obj_btn_ctrl.h"

namespace th {

class Kabin : public eng::Component {
    ENG_TYPE(Kabin, eng::Component)
public:
    bool RightFlag = false;
    void TapMe();
};

}  // namespace th
