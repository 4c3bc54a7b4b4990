/*
 * Drives one hint button: setBtn sets its look from two independent flags, and taps are passed on
 * through onClickSbj for the owning list to handle. isActive decides tint and whether taps count,
 * while watched decides which label and mark are shown. The button does not know its own hint
 * number; the subscriber supplies that.
 */
#include "game/core/panels/get_hint_btn_ctrl.h"

#include "engine/scene/type_builder.h"
#include "game/core/shown.h"

namespace th {

ENG_REGISTER(GetHintBtnCtrl)
void GetHintBtnCtrl::describe(eng::TypeBuilder<GetHintBtnCtrl>& t) {
    t.field("thisBtn", &GetHintBtnCtrl::thisBtn, "the button; interactable when the hint may be opened");
    t.field("buttonImg", &GetHintBtnCtrl::buttonImg, "tinted activeCol or deactiveCol");
    t.field("adImg", &GetHintBtnCtrl::adImg, "\"watch a video\" mark, shown until the hint is read");
    t.field("hintText", &GetHintBtnCtrl::hintText, "label shown until the hint is read");
    t.field("hintTextCenter", &GetHintBtnCtrl::hintTextCenter, "label shown once the hint is read");
    t.field("activeCol", &GetHintBtnCtrl::activeCol, "tint while usable");
    t.field("deactiveCol", &GetHintBtnCtrl::deactiveCol, "tint while greyed");
    t.field("isWatched", &GetHintBtnCtrl::isWatched, "the hint behind this button has been read");
}

void GetHintBtnCtrl::start() { bindOnce(); }

void GetHintBtnCtrl::bindOnce() {
    // start and setBtn both come here, in either order, and one tap must emit one event.
    if (bound_) return;
    bound_ = true;
    if (auto* b = thisBtn.get())
        b->onClick().subscribe(this, [this](const eng::Unit&) {
            // Checked at tap time and not when binding, so a later setBtn that greys the button
            // also stops its events.
            if (auto* btn = thisBtn.get(); btn && btn->interactable) onClickSbj.onNext({});
        });
}

void GetHintBtnCtrl::setBtn(bool isActive, bool watched) {
    // The list may set the button up before the engine has started it, so binding cannot wait for
    // start.
    bindOnce();
    if (auto* b = thisBtn.get()) b->interactable = isActive;
    isWatched = watched;
    if (auto* img = buttonImg.get()) img->color = isActive ? activeCol : deactiveCol;
    // An unread hint shows the video mark and the side label, a read one only the centred label,
    // so the two labels are never on together.
    setShown(adImg, !watched);
    setShown(hintText, !watched);
    setShown(hintTextCenter, watched);
    // Undoes an earlier hideBtn, for instance when the previous stage had fewer hints.
    gameObject()->setActive(true);
}

void GetHintBtnCtrl::hideBtn() { gameObject()->setActive(false); }

}  // namespace th
