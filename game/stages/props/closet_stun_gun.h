#pragma once
// Cupboard whose upper door opens on a tap of the cupboard and closes on a tap of the open door.
#include "engine/anim/animator.h"
#include "engine/scene/component.h"
#include "engine/ui/widgets.h"
#include "game/core/room_obj_btn_ctrl.h"

namespace th {

class ClosetStunGun : public eng::Component {
    ENG_TYPE(ClosetStunGun, eng::Component)
public:
    eng::Ref<eng::Image> closetBase, closetUp, closetBottom;
    void start() override;
};

}  // namespace th
