/*
 * Shows the congratulation panel and wires its OK button, which opens the store page, hides the
 * panel and fades to the stage select. Showing the panel also runs start, so the button is bound
 * even if the engine has not started the component yet.
 */
#include "game/core/panels/all_clear_panel_ctrl.h"

#include "engine/scene/type_builder.h"
#include "game/flow/system_ui_manager.h"
#include "game/presentation/audio_manager.h"
#include "game/services/ad_manager.h"

namespace th {

ENG_REGISTER(AllClearPanelCtrl)
void AllClearPanelCtrl::describe(eng::TypeBuilder<AllClearPanelCtrl>& t) {
    t.field("titleText", &AllClearPanelCtrl::titleText, "the congratulation text");
    t.field("okBtn", &AllClearPanelCtrl::okBtn, "store page, then back to the stage select");
    t.method("showPanel", &AllClearPanelCtrl::showPanel);
}

void AllClearPanelCtrl::start() {
    // A second subscription would open the store twice for one tap.
    if (bound_) return;
    bound_ = true;
    onButtonTap(this, okBtn, [this] {
        // Each manager is looked up separately, so a missing ad service does not keep the player
        // from leaving.
        if (auto* ad = AdManager::Instance()) ad->JumpToStoreURL();
        hidePanel();
        if (auto* flow = SystemUIManager::Instance()) flow->gotoSelectWithFade();
    });
}

void AllClearPanelCtrl::showPanel() {
    playSound("congratu");
    PanelBase::showPanel();
    start();
}

}  // namespace th
