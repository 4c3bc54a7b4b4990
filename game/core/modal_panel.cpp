/*
 * Covers the stage UI while the panel is enabled and uncovers it on disable, with covering_
 * recording whether a cover is outstanding.
 */
#include "game/core/modal_panel.h"

#include "engine/scene/type_builder.h"
#include "game/core/game_ui_ctrl.h"

namespace th {

ENG_REGISTER(ModalPanel)
void ModalPanel::describe(eng::TypeBuilder<ModalPanel>&) {}

void ModalPanel::onEnable() {
    if (covering_) return;
    if (GameUICtrl* ui = GameUICtrl::instance()) {
        ui->cover(true);
        // Set only once a GameUICtrl has been asked, so onDisable does not release a cover this
        // panel never made.
        covering_ = true;
    }
}

void ModalPanel::onDisable() {
    if (!covering_) return;
    covering_ = false;
    if (GameUICtrl* ui = GameUICtrl::instance()) ui->cover(false);
}

}  // namespace th
