#pragma once
// The code-locked shelf of the jar stage: its upper door catches taps only once the code lock opens; opening it shows the brick and makes it takeable.
#include <vector>

#include "engine/scene/component.h"
#include "engine/time/routine.h"
#include "engine/ui/widgets.h"
#include "game/core/room_obj_btn_ctrl.h"

namespace th {

class ClosetTubo : public eng::Component {
    ENG_TYPE(ClosetTubo, eng::Component)
public:
    eng::Ref<eng::Image> closet_up, closet_bottom, closet_item, closetItemCollision;
    void start() override;
};

}  // namespace th
