#pragma once
// Cool box whose doors are set open or closed by scene buttons (entry 0 shown means open).
#include <vector>

#include "engine/scene/component.h"
#include "engine/ui/widgets.h"
#include "game/core/room_obj_btn_ctrl.h"

namespace th {

class CoolerBox : public eng::Component {
    ENG_TYPE(CoolerBox, eng::Component)
public:
    std::vector<eng::ObjRef> TopDoor, BottomDoor;  // two objects each
    void PushTopDoor(bool open);
    void PushBottomDoor(bool open);
};

}  // namespace th
