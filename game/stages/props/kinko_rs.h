#pragma once
// Safe opened and closed by scene buttons.
#include <vector>

#include "engine/scene/component.h"
#include "engine/time/routine.h"
#include "engine/ui/widgets.h"
#include "game/core/room_obj_btn_ctrl.h"

namespace th {

class KinkoRS : public eng::Component {
    ENG_TYPE(KinkoRS, eng::Component)
public:
    eng::ObjRef OpenObj;
    void PushCloseObj();
    void PushOpenObj();
};

}  // namespace th
