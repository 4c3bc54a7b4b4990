/*
 * Asks for a store rating; start wires both buttons once, and either tap hides the panel, OK going
 * on to open the store page for the platform's appId.
 */
#include "game/core/panels/review_panel_ctrl.h"

#include "engine/platform/platform.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "game/presentation/audio_manager.h"

namespace th {

ENG_REGISTER(ReviewPanelCtrl)
void ReviewPanelCtrl::describe(eng::TypeBuilder<ReviewPanelCtrl>& t) {
    t.field("okBtn", &ReviewPanelCtrl::okBtn, "opens the store page to rate the game");
    t.field("closeBtn", &ReviewPanelCtrl::closeBtn, "closes without rating");
}

void ReviewPanelCtrl::start() {
    // Without this, a second start would open the page twice per tap.
    if (bound_) return;
    bound_ = true;
    onButtonTap(this, okBtn, [this] {
        hidePanel();
        world().platform().openURL("market://details?id=" + world().platform().appId);
    });
    onButtonTap(this, closeBtn, [this] {
        hidePanel();
    });
}

}  // namespace th
