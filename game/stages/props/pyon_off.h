#pragma once
// Hops whenever its object is shown; the hop's last frame calls pyonOff, which stops it where it is.
#include <vector>

#include "engine/scene/component.h"
#include "engine/time/routine.h"
#include "engine/ui/widgets.h"
#include "game/core/room_obj_btn_ctrl.h"

namespace th {

class PyonOff : public eng::Component {
    ENG_TYPE(PyonOff, eng::Component)
public:
    void onEnable() override;
    void pyonOff();
};

}  // namespace th
