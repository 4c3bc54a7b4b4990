/*
 * Runs the stage select. start() wires the buttons once, and updateStageSelectBtns() reads the
 * stored progress and the stage flags again each time the panel is shown. A button's index in
 * stageSelBtns is its play position, which is used for the unlock test, the completion flags, the
 * label and the stage to start, so the order of that list matters.
 */
#include "game/flow/stage_select_panel_ctrl.h"

#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "engine/store/pref_store.h"
#include "game/core/progress_keys.h"
#include "game/core/stage_manager.h"
#include "game/flow/endings_panel_ctrl.h"
#include "game/flow/ex_gate.h"
#include "game/flow/stage_select_btn_ctrl.h"
#include "game/flow/system_ui_manager.h"
#include "game/presentation/audio_manager.h"

namespace th {

ENG_REGISTER(StageSelectPanelCtrl)
void StageSelectPanelCtrl::describe(eng::TypeBuilder<StageSelectPanelCtrl>& t) {
    t.field("stageSelBtns", &StageSelectPanelCtrl::stageSelBtns, "one button per play position, in order");
    t.field("backBtn", &StageSelectPanelCtrl::backBtn, "back to the title");
    t.field("exType", &StageSelectPanelCtrl::exType, "extra-stage scheme the buttons are labelled for");
    t.field("endingsCountText", &StageSelectPanelCtrl::endingsCountText, "\"n / 73 endings\"");
    t.field("endingsBtn", &StageSelectPanelCtrl::endingsBtn, "opens the endings collection");
    t.field("endingsPanel", &StageSelectPanelCtrl::endingsPanel, "the endings collection's card");
    t.method("showPanel", &StageSelectPanelCtrl::showPanel);
    t.method("updateStageSelectBtns", &StageSelectPanelCtrl::updateStageSelectBtns);
    // Bound to the form that takes an int; SetExType() drops values outside the known schemes.
    t.method("SetExType", &StageSelectPanelCtrl::SetExTypeByIndex);
}

void StageSelectPanelCtrl::start() {
    for (size_t i = 0; i < stageSelBtns.size(); ++i) {
        StageSelectBtnCtrl* btn = stageSelBtns[i].get();
        if (!btn) continue;
        // Copied into the callback, since the loop counter is gone by the time a tap arrives.
        int position = static_cast<int>(i);
        btn->OnClick().subscribe(this, [position](const eng::Unit&) {
            // Passing true makes a refused stage show its notice instead of fading back to this
            // panel.
            playSound("btn");
            if (auto* flow = SystemUIManager::Instance()) flow->ExTypeGotoStage(position, true);
        });
    }
    // The card of the stage played last (the first stage before any play).
    onButtonTap(this, endingsBtn, [this] {
        // The stored number counts from 1 and the cards from 0: a stored 5 opens card 4. The lower
        // limit keeps a stored 0 from asking for card -1.
        if (auto* card = endingsPanel.get()) card->showCard(std::max(0, world().prefs().getInt(kPrePlayNum, 1) - 1));
    });
    if (eng::Button* back = backBtn.get())
        back->onClick().subscribe(this, [](const eng::Unit&) {
            playSound("btn");
            if (auto* flow = SystemUIManager::Instance()) flow->gotoTitleWithFade();
        });
}

void StageSelectPanelCtrl::showPanel() {
    // Refreshed before the base class shows the panel, so old states are not displayed first.
    updateStageSelectBtns();
    PanelBase::showPanel();
}

void StageSelectPanelCtrl::updateStageSelectBtns() {
    int p = world().prefs().getInt(kPlayOkStage, 0);
    StageManager* sm = StageManager::Instance();
    for (size_t i = 0; i < stageSelBtns.size(); ++i) {
        StageSelectBtnCtrl* btn = stageSelBtns[i].get();
        if (!btn) continue;
        int n = static_cast<int>(i);
        // The stored value is the highest usable position, not a count: 3 makes positions 0 to 3
        // usable, and the default 0 leaves just the first.
        bool usable = n <= p;
        // Needs both flags as well as an unlocked position; without a stage manager no button gets
        // a star.
        bool complete = usable && sm && sm->GetCompleteFlag(n) && sm->GetClearFlag(n);
        btn->setBtn(usable, complete);
    }
    updateEndingsCount();
}

void StageSelectPanelCtrl::updateEndingsCount() {
    eng::Text* text = endingsCountText.get();
    EndingsPanelCtrl* card = endingsPanel.get();
    if (text && card) text->text = card->totalText();
}

void StageSelectPanelCtrl::SetExType(ExType type) {
    // Checked before anything is stored, so an unknown value leaves both exType and the labels as
    // they were.
    if (static_cast<int>(type) < 0 || static_cast<int>(type) >= kExTypeCount) return;  // unknown: untouched
    exType = type;
    for (size_t i = 0; i < stageSelBtns.size(); ++i) {
        StageSelectBtnCtrl* btn = stageSelBtns[i].get();
        eng::Text* text = btn ? btn->numText.get() : nullptr;
        if (!text) continue;
        ExLabel label = exLabelFor(type, static_cast<int>(i));
        text->text = label.text;
        if (label.extra) text->fontSize = kExFontSize;
    }
}

}  // namespace th
