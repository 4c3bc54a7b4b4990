#pragma once
// Kitchen unit whose door swaps its open and closed drawings and may hide the hot sauce behind it.
#include <vector>

#include "engine/scene/component.h"
#include "engine/ui/widgets.h"
#include "game/core/room_obj_btn_ctrl.h"

namespace th {

class KitchenSetDanro : public eng::Component {
    ENG_TYPE(KitchenSetDanro, eng::Component)
public:
    eng::Ref<eng::Button> fire_collision, water_collision, door_collision;
    eng::Ref<eng::Image> fire, water, door_open, door_close;
    eng::ObjRef tabasco;  // may be unset
    void start() override;
};

}  // namespace th
