#pragma once
// Halo that turns by one degree every frame.
#include <vector>

#include "engine/scene/component.h"
#include "engine/time/routine.h"
#include "engine/ui/widgets.h"
#include "game/core/room_obj_btn_ctrl.h"

namespace th {

class GokouManager : public eng::Component {
    ENG_TYPE(GokouManager, eng::Component)
public:
    void update() override;
};

}  // namespace th
