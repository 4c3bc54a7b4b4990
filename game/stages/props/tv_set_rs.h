#pragma once
// TV stand whose cabinet door opens and closes at a tap.
#include "engine/scene/component.h"
#include "game/core/room_obj_btn_ctrl.h"

namespace th {

class TVSet_RS : public eng::Component {
    ENG_TYPE(TVSet_RS, eng::Component)
public:
    eng::ObjRef caster_open;              // the open cabinet door
    eng::Ref<RoomObjBtnCtrl> caster_col;  // the cabinet
    void start() override;
};

}  // namespace th
