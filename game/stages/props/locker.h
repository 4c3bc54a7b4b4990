#pragma once
// Locker opened and closed by scene buttons: [0] the closed door, [1] the open one.
#include <vector>

#include "engine/scene/component.h"
#include "engine/time/routine.h"
#include "engine/ui/widgets.h"
#include "game/core/room_obj_btn_ctrl.h"

namespace th {

class Locker : public eng::Component {
    ENG_TYPE(Locker, eng::Component)
public:
    std::vector<eng::ObjRef> LockerDoorObj;
    void LockerOpen();
    void LockerClose();
};

}  // namespace th
