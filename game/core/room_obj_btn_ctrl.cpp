#include "game/core/room_obj_btn_ctrl.h"

#include "engine/scene/type_builder.h"

namespace th {

ENG_REGISTER(RoomObjBtnCtrl)
void RoomObjBtnCtrl::describe(eng::TypeBuilder<RoomObjBtnCtrl>& t) {
    t.field("objName", &RoomObjBtnCtrl::objName, "scene label (no behaviour)");
}

void RoomObjBtnCtrl::onPointerClick(const eng::PointerEvent&) { onClickSbj.onNext(eng::Unit{}); }

void RoomObjBtnCtrl::onDrop(const eng::PointerEvent&) { onDropItemSbj.onNext(eng::Unit{}); }

}  // namespace th
