/*
 * Joins a button, its label, tint and star into one entry of the stage select. Clicks are passed
 * on through the component's own stream, which the panel subscribes to, and setBtn() shows the
 * state the panel has worked out.
 */
#include "game/flow/stage_select_btn_ctrl.h"

#include "engine/scene/type_builder.h"

namespace th {

ENG_REGISTER(StageSelectBtnCtrl)
void StageSelectBtnCtrl::describe(eng::TypeBuilder<StageSelectBtnCtrl>& t) {
    t.field("thisBtn", &StageSelectBtnCtrl::thisBtn, "the button");
    t.field("buttonImg", &StageSelectBtnCtrl::buttonImg, "tinted by usability");
    t.field("numText", &StageSelectBtnCtrl::numText, "the label, shown when usable");
    t.field("star", &StageSelectBtnCtrl::star, "shown when the stage is complete");
    t.field("activeCol", &StageSelectBtnCtrl::activeCol, "tint of a usable button");
    t.field("deactiveCol", &StageSelectBtnCtrl::deactiveCol, "tint of a locked button");
}

void StageSelectBtnCtrl::awake() {
    // The engine delivers taps only to an interactable button.
    if (eng::Button* b = thisBtn.get()) b->onClick().subscribe(this, [this](const eng::Unit&) { onClickSbj.onNext({}); });
}

// The star follows isComplete alone, so a caller must not pass true for a locked stage unless a
// star should show there. Widgets that are not set are skipped.
void StageSelectBtnCtrl::setBtn(bool isActive, bool isComplete) {
    if (eng::Button* b = thisBtn.get()) b->interactable = isActive;
    if (eng::Text* t = numText.get()) t->gameObject()->setActive(isActive);
    if (eng::Image* img = buttonImg.get()) img->color = isActive ? activeCol : deactiveCol;
    if (eng::GameObject* s = star.get()) s->setActive(isComplete);
}

}  // namespace th
