#pragma once
// Cooler whose doors are toggled by scene buttons.
#include <vector>

#include "engine/scene/component.h"
#include "engine/ui/widgets.h"
#include "game/core/room_obj_btn_ctrl.h"

namespace th {

class CoolerRS : public eng::Component {
    ENG_TYPE(CoolerRS, eng::Component)
public:
    eng::ObjRef BottomDoor, TopDoorClose, TopDoorOpen;
    void PushTopCol();
    void PushBottomCol();
};

}  // namespace th
