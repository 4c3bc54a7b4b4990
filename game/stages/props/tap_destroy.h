#pragma once
// Removes its own object when a scene button calls DestroyMe.
#include <vector>

#include "engine/scene/component.h"
#include "engine/time/routine.h"
#include "engine/ui/widgets.h"
#include "game/core/room_obj_btn_ctrl.h"

namespace th {

class TapDestroy : public eng::Component {
    ENG_TYPE(TapDestroy, eng::Component)
public:
    void DestroyMe();
};

}  // namespace th
