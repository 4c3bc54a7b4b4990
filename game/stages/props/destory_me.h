#pragma once
// Removes its own object 1.5 s after it starts (a short-lived effect).
#include <vector>

#include "engine/scene/component.h"
#include "engine/time/routine.h"
#include "engine/ui/widgets.h"
#include "game/core/room_obj_btn_ctrl.h"

namespace th {

class DestoryMe : public eng::Component {
    ENG_TYPE(DestoryMe, eng::Component)
public:
    void start() override;
};

}  // namespace th
