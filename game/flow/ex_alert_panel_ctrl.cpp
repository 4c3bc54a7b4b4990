/*
 * Connects the close button to a hidePanel that adds a click sound to the base panel's closing;
 * the scene can call the same method by its registered name.
 */
#include "game/flow/ex_alert_panel_ctrl.h"

#include "engine/scene/type_builder.h"
#include "game/presentation/audio_manager.h"

namespace th {

ENG_REGISTER(ExAlertPanelCtrl)
void ExAlertPanelCtrl::describe(eng::TypeBuilder<ExAlertPanelCtrl>& t) {
    t.field("alertText", &ExAlertPanelCtrl::alertText, "the notice text");
    t.field("closeBtn", &ExAlertPanelCtrl::closeBtn, "closes the notice");
    t.method("hidePanel", &ExAlertPanelCtrl::hidePanel);
}

void ExAlertPanelCtrl::start() {
    if (eng::Button* b = closeBtn.get()) b->onClick().subscribe(this, [this](const eng::Unit&) { hidePanel(); });
}

void ExAlertPanelCtrl::hidePanel() {
    playSound("btn");
    // The qualifier is needed: a plain hidePanel() would call this method again without end.
    PanelBase::hidePanel();
}

}  // namespace th
