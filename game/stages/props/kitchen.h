#pragma once
// Kitchen whose doors open and close by index from scene buttons.
#include <vector>

#include "engine/scene/component.h"
#include "engine/ui/widgets.h"
#include "game/core/room_obj_btn_ctrl.h"

namespace th {

class Kitchen : public eng::Component {
    ENG_TYPE(Kitchen, eng::Component)
public:
    std::vector<eng::ObjRef> DoorObj, CloseDoorObj;  // same length
    void PushCloseDoor(int key);
    void PushOpenDoor(int key);
};

}  // namespace th
