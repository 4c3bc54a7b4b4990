#include "game/core/room_obj_btn_ctrl.h"

#include "engine/scene/type_builder.h"
#include "game/core/stage_manager.h"

namespace th {

ENG_REGISTER(RoomObjBtnCtrl)
void RoomObjBtnCtrl::describe(eng::TypeBuilder<RoomObjBtnCtrl>& t) {
    t.field("objName", &RoomObjBtnCtrl::objName, "scene label (no behaviour)");
    t.field("interactable", &RoomObjBtnCtrl::interactable, "takes taps and drops");
}

// With an item chosen in the bar, the tap delivers it here instead of being a tap.
void RoomObjBtnCtrl::onPointerClick(const eng::PointerEvent& e) {
    if (!interactable) return;
    if (StageManager* sm = StageManager::Instance(); sm && sm->useSelectedItemOn(*this, e)) return;
    onClickSbj.onNext(eng::Unit{});
}

void RoomObjBtnCtrl::onDrop(const eng::PointerEvent&) {
    if (interactable) onDropItemSbj.onNext(eng::Unit{});
}

}  // namespace th
