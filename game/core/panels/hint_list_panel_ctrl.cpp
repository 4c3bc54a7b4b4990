/*
 * Shows one button per hint of the current stage and decides what a tap costs. showPanel stores
 * the read marks, updateGetHintBtns turns them into button states, and onHintBtn opens a read hint
 * directly or an unread one after a rewarded ad. The hint text itself is opened through AdManager,
 * with the button's index as the hint number. Closing the list also brings the rectangle ad back
 * if the list was opened from the game-over panel.
 */
#include "game/core/panels/hint_list_panel_ctrl.h"

#include "engine/scene/type_builder.h"
#include "game/core/panels/get_hint_btn_ctrl.h"
#include "game/core/stage_manager.h"
#include "game/presentation/audio_manager.h"
#include "game/services/ad_manager.h"
#include "game/services/max_ad_manager.h"

namespace th {

ENG_REGISTER(HintListPanelCtrl)
void HintListPanelCtrl::describe(eng::TypeBuilder<HintListPanelCtrl>& t) {
    t.field("closeBtn", &HintListPanelCtrl::closeBtn, "closes the list");
    t.field("skipBtn", &HintListPanelCtrl::skipBtn, "opens the skip check panel");
    t.field("getHintBtns", &HintListPanelCtrl::getHintBtns, "one button per hint, in hint order (three)");
    t.method("hidePanel", &HintListPanelCtrl::hidePanel);
    t.method("updateGetHintBtns", &HintListPanelCtrl::updateGetHintBtns);
}

void HintListPanelCtrl::start() {
    if (bound_) return;
    bound_ = true;
    onButtonTap(this, closeBtn, [this] {
        hidePanel();
    });
    onButtonTap(this, skipBtn, [] {
        if (auto* sm = StageManager::Instance()) sm->ShowSkipCheckPanel();
    });
    for (size_t i = 0; i < getHintBtns.size(); ++i)
        if (auto* btn = getHintBtns[i].get())
            btn->OnClick().subscribe(this, [this, i](const eng::Unit&) { onHintBtn(static_cast<int>(i)); });
}

void HintListPanelCtrl::onHintBtn(int i) {
    GetHintBtnCtrl* btn = getHintBtns[static_cast<size_t>(i)].get();
    if (!btn) return;
    if (btn->isWatched) {
        // A hint already read needs no ad, so it still opens when the ad service is absent.
        if (auto* ad = AdManager::Instance()) ad->ShowHintPanel(i);
        return;
    }
    auto* ads = MAXAdManager::Instance();
    if (!ads) {
        world().log("HintListPanelCtrl: no ad service; the hint stays locked");
        return;
    }
    // The callback holds only the index and looks AdManager up when it runs, so it does not rely
    // on this panel still being there.
    ads->ShowRewardedAd([i] {
        if (auto* ad = AdManager::Instance()) ad->ShowHintPanel(i);
    });
}

void HintListPanelCtrl::showPanel(const std::vector<bool>& hintFlag) {
    start();  // bind before the first showing: a panel that starts inactive has not started yet
    crntHintFlag = hintFlag;
    // Uses the marks stored just above, and runs before the panel appears so that no outdated
    // button states are seen.
    updateGetHintBtns();
    PanelBase::showPanel();
}

void HintListPanelCtrl::hidePanel() {
    PanelBase::hidePanel();
    StageManager* sm = StageManager::Instance();
    if (sm && sm->gameOverFlag) {
        if (auto* ads = MAXAdManager::Instance()) ads->ShowRectangle();
        // Cleared after one use, so closing a list opened later from the menu does not bring up
        // the rectangle.
        sm->gameOverFlag = false;
    }
}

void HintListPanelCtrl::updateGetHintBtns() {
    for (size_t i = 0; i < getHintBtns.size(); ++i) {
        GetHintBtnCtrl* btn = getHintBtns[i].get();
        if (!btn) continue;
        // With marks {true, false, false}, button 0 is usable and read, button 1 usable and
        // unread, and button 2 greyed. With only two marks, button 2 is hidden.
        if (i >= crntHintFlag.size()) btn->hideBtn();
        else if (i == 0) btn->setBtn(true, crntHintFlag[0]);
        else btn->setBtn(crntHintFlag[i - 1], crntHintFlag[i]);
    }
}

}  // namespace th
