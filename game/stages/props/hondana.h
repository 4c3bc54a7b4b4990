#pragma once
// Bookshelf: each of two books falls over once when tapped.
#include <vector>

#include "engine/scene/component.h"
#include "engine/time/routine.h"
#include "engine/ui/widgets.h"
#include "game/core/room_obj_btn_ctrl.h"

namespace th {

class hondana : public eng::Component {
    ENG_TYPE(hondana, eng::Component)
public:
    eng::Ref<eng::Button> hon_up, hon_middle;
    eng::ObjRef hon_tower1, hon_tower2;
    void start() override;
};

}  // namespace th
