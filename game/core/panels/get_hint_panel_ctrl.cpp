/*
 * Wires two buttons: one closes the panel, the other opens the hint list through StageManager and
 * then closes the panel.
 */
#include "game/core/panels/get_hint_panel_ctrl.h"

#include "engine/scene/type_builder.h"
#include "game/core/panels/get_hint_btn_ctrl.h"
#include "game/core/stage_manager.h"
#include "game/presentation/audio_manager.h"

namespace th {

ENG_REGISTER(GetHintPanelCtrl)
void GetHintPanelCtrl::describe(eng::TypeBuilder<GetHintPanelCtrl>& t) {
    t.field("getHintText", &GetHintPanelCtrl::getHintText, "the panel's text");
    t.field("closeBtn", &GetHintPanelCtrl::closeBtn, "closes the panel");
    t.field("getHintBtn", &GetHintPanelCtrl::getHintBtn, "opens the hint list");
    t.field("getHintBtns", &GetHintPanelCtrl::getHintBtns, "hint buttons; taps on them do nothing");
    t.method("updateHintBtns", &GetHintPanelCtrl::updateHintBtns);
}

void GetHintPanelCtrl::start() {
    // Keeps a repeated start from subscribing again, which would run each action twice per tap.
    if (bound_) return;
    bound_ = true;
    onButtonTap(this, closeBtn, [this] {
        hidePanel();
    });
    onButtonTap(this, getHintBtn, [this] {
        // Without a StageManager no list opens, yet the panel still closes, so the player is not
        // stuck in it.
        if (auto* sm = StageManager::Instance()) sm->ShowHintListPanel();
        hidePanel();
    });
}

}  // namespace th
