/*
 * Toggles a notice by switching its own object's active flag; start wires closeBtn to hidePanel,
 * and opening plays the same "btn" sound as closing by the button.
 */
#include "game/core/panels/no_get_item_panel_ctrl.h"

#include "game/core/panels/panel_base.h"
#include "engine//scene/type_builder.h"
#include "game/presentation/audio_manager.h"

namespace th {

ENG_REGISTER(NoGetItemPanelCtrl)
void NoGetItemPanelCtrl::describe(eng::TypeBuilder<NoGetItemPanelCtrl>& t) {
    t.field("closeBtn", &NoGetItemPanelCtrl::closeBtn, "closes the notice");
    t.method("showPanel", &NoGetItemPanelCtrl::showPanel);
    t.method("hidePanel", &NoGetItemPanelCtrl::hidePanel);
}

void NoGetItemPanelCtrl::start() {
    // Expects a single call: a second one would subscribe closeBtn again.
    onButtonTap(this, closeBtn, [this] {
        hidePanel();
    });
}

void NoGetItemPanelCtrl::showPanel() {
    playSound("btn");
    gameObject()->setActive(true);
}

void NoGetItemPanelCtrl::hidePanel() { gameObject()->setActive(false); }

}  // namespace th
