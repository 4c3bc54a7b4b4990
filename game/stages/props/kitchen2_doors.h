#pragma once
// Kitchen unit whose double door opens on its closed picture and closes on its open one.
#include <vector>

#include "engine/scene/component.h"
#include "engine/ui/widgets.h"
#include "game/core/room_obj_btn_ctrl.h"

namespace th {

class Kitchen2Doors : public eng::Component {
    ENG_TYPE(Kitchen2Doors, eng::Component)
public:
    eng::Ref<eng::Button> fireBtn, waterBtn, doorSingleBtn, doorDoubleClose, doorDoubleOpen;
    eng::ObjRef fire, water, doorSingle;
    void start() override;
};

}  // namespace th
