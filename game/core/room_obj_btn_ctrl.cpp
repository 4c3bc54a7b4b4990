#include "game/core/room_obj_btn_ctrl.h"

#include "engine/anim/tween.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "engine/ui/widgets.h"
#include "game/core/game_ui_ctrl.h"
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
    endHop();
    if (StageManager* sm = StageManager::Instance(); sm && sm->useSelectedItemOn(*this, e)) return;
    if (onClickSbj.subscriberCount() == 0) hop();
    onClickSbj.onNext(eng::Unit{});
}

void RoomObjBtnCtrl::onDrop(const eng::PointerEvent&) {
    if (!interactable) return;
    endHop();
    onDropItemSbj.onNext(eng::Unit{});
}

// Only while the stage is played: once its outcome runs the in-stage UI is hidden and the outcome's
// clip may be moving this object.
void RoomObjBtnCtrl::hop() {
    if (gameObject()->getComponent<eng::Button>()) return;  // the button's tap is the behaviour
    GameUICtrl* ui = GameUICtrl::instance();
    if (!ui || !ui->child || !ui->child->activeSelf()) return;
    eng::GameObject* o = gameObject();
    hopHome_ = o->rect.anchoredPosition;
    hop_ = world().tweens().play(eng::jumpTo(o, hopHome_, kHopHeight, 1, kHopSeconds));
}

void RoomObjBtnCtrl::endHop() {
    if (!hop_) return;
    if (world().tweens().isPlaying(hop_)) {
        world().tweens().kill(hop_);
        gameObject()->rect.anchoredPosition = hopHome_;
    }
    hop_ = 0;
}

}  // namespace th
