#pragma once
// Kitchen unit: the fire and the tap water switch their drawing on a tap; the cupboard door opens and closes.
#include <vector>

#include "engine/scene/component.h"
#include "engine/ui/widgets.h"
#include "game/core/room_obj_btn_ctrl.h"

namespace th {

class KitchenSet : public eng::Component {
    ENG_TYPE(KitchenSet, eng::Component)
public:
    eng::Ref<eng::Button> fire_collision, water_collision, door_collision;
    eng::Ref<eng::Image> fire, water;
    eng::ObjRef door_open;
    void start() override;

protected:
    virtual bool ownsFire() const { return true; }
};

}  // namespace th
