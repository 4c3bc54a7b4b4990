/*
 * Puts one hint text on the panel and shows it; OK asks StageManager to show the hint list again
 * and then hides this panel.
 */
#include "game/core/panels/hint_panel_ctrl.h"

#include "engine/scene/type_builder.h"
#include "game/core/stage_manager.h"
#include "game/presentation/audio_manager.h"

namespace th {

ENG_REGISTER(HintPanelCtrl)
void HintPanelCtrl::describe(eng::TypeBuilder<HintPanelCtrl>& t) {
    t.field("hintText", &HintPanelCtrl::hintText, "the hint shown");
    t.field("okBtn", &HintPanelCtrl::okBtn, "back to the hint list");
}

void HintPanelCtrl::start() {
    if (bound_) return;
    bound_ = true;
    onButtonTap(this, okBtn, [this] {
        if (auto* sm = StageManager::Instance()) sm->ShowHintListPanel();
        hidePanel();
    });
}

void HintPanelCtrl::showPanel(const std::string& hint) {
    // Binds OK even when the panel is shown before the engine has started it.
    start();
    // Set before the panel appears, so the previous hint is not seen.
    if (auto* t = hintText.get()) t->text = hint;
    PanelBase::showPanel();
}

}  // namespace th
