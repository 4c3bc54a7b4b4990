#pragma once
// Box that opens once on a tap and stays open.
#include <vector>

#include "engine/scene/component.h"
#include "engine/time/routine.h"
#include "engine/ui/widgets.h"
#include "game/core/room_obj_btn_ctrl.h"

namespace th {

class BoxRS : public eng::Component {
    ENG_TYPE(BoxRS, eng::Component)
public:
    eng::Ref<RoomObjBtnCtrl> box_close;
    eng::ObjRef box_open;
    void start() override;

private:
    bool clickable_ = true;  // the closed box's button is switched off once opened
};

}  // namespace th
