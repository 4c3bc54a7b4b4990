#pragma once
// Rain: once 0.2 s have passed, a drop falls every frame at a random place and size and is gone 0.5 s later.
#include <vector>

#include "engine/scene/component.h"
#include "engine/time/routine.h"
#include "engine/ui/widgets.h"
#include "game/core/room_obj_btn_ctrl.h"

namespace th {

class AmeManager : public eng::Component {
    ENG_TYPE(AmeManager, eng::Component)
public:
    eng::ObjRef TsubuPre;      // the rain-drop template
    eng::ObjRef AmeTsubuWrap;  // parent of the drops
    float AmeDelta = 0;        // seconds since the rain started
    void update() override;
    eng::Routine CreateAme();
};

}  // namespace th
