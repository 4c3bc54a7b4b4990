/*
 * Offers to skip the stage in exchange for a rewarded video. showPanel makes sure the buttons are
 * wired, and both buttons end in hidePanel, which also clears a raised gameOverFlag. The skip
 * itself is left to the reward callback.
 */
#include "game/core/panels/skip_check_panel_ctrl.h"

#include "engine/scene/type_builder.h"
#include "game/core/stage_manager.h"
#include "game/presentation/audio_manager.h"
#include "game/services/max_ad_manager.h"

namespace th {

ENG_REGISTER(SkipCheckPanelCtrl)
void SkipCheckPanelCtrl::describe(eng::TypeBuilder<SkipCheckPanelCtrl>& t) {
    t.field("closeBtn", &SkipCheckPanelCtrl::closeBtn, "closes the question");
    t.field("okBtn", &SkipCheckPanelCtrl::okBtn, "skips the stage for a rewarded video");
    t.method("showPanel", &SkipCheckPanelCtrl::showPanel);
    t.method("hidePanel", &SkipCheckPanelCtrl::hidePanel);
}

void SkipCheckPanelCtrl::start() {
    if (bound_) return;
    bound_ = true;
    onButtonTap(this, closeBtn, [this] {
        hidePanel();
    });
    onButtonTap(this, okBtn, [this] {
        if (auto* ads = MAXAdManager::Instance())
            ads->ShowRewardedAd([] {
                // Looked up when the reward arrives; the callback captures nothing, so it does not
                // depend on this panel still existing.
                if (auto* sm = StageManager::Instance()) sm->skipStage();
            });
        hidePanel();
    });
}

void SkipCheckPanelCtrl::showPanel() {
    start();
    PanelBase::showPanel();
}

void SkipCheckPanelCtrl::hidePanel() {
    PanelBase::hidePanel();
    StageManager* sm = StageManager::Instance();
    // With the flag up, closing also brings the rectangle ad back; otherwise the panel just hides.
    if (sm && sm->gameOverFlag) {
        if (auto* ads = MAXAdManager::Instance()) ads->ShowRectangle();
        sm->gameOverFlag = false;
    }
}

}  // namespace th
