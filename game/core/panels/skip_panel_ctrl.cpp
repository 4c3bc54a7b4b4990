/*
 * Offers a stage skip for a rewarded video and reveals the decline element a second later.
 * showPanel activates the object, runs the one-time setup in start and schedules the reveal;
 * hidePanel brings the rectangle ad back and resets the decline element. The skip itself is left
 * to the reward callback, which looks up StageManager at that moment.
 */
#include "game/core/panels/skip_panel_ctrl.h"

#include "engine/scene/type_builder.h"
#include "engine/time/scheduler.h"
#include "game/core/stage_manager.h"
#include "game/presentation/audio_manager.h"
#include "game/presentation/language.h"
#include "game/services/max_ad_manager.h"

namespace th {

ENG_REGISTER(SkipPanelCtrl)
void SkipPanelCtrl::describe(eng::TypeBuilder<SkipPanelCtrl>& t) {
    t.field("skipBtn", &SkipPanelCtrl::skipBtn, "skips the stage for a rewarded video");
    t.field("BtnJP", &SkipPanelCtrl::BtnJP, "shown for Japanese");
    t.field("NoThanksObj", &SkipPanelCtrl::NoThanksObj, "the decline element, revealed after a second");
    t.method("showPanel", &SkipPanelCtrl::showPanel);
    t.method("hidePanel", &SkipPanelCtrl::hidePanel);
    t.method("ShowNoThanks", &SkipPanelCtrl::ShowNoThanks);
}

// The first showing: set up once.
void SkipPanelCtrl::start() {
    if (started_) return;
    started_ = true;
    // In other languages BtnJP keeps the state the scene gave it.
    if (currentSystemLanguage() == SystemLanguage::Japanese)
        if (eng::GameObject* jp = BtnJP.get()) jp->setActive(true);
    if (auto* ads = MAXAdManager::Instance()) ads->HideRectangle();
    if (auto* sm = StageManager::Instance()) sm->gameOverFlag = true;
    onButtonTap(this, skipBtn, [this] {
        if (auto* ads = MAXAdManager::Instance())
            ads->ShowRewardedAd([] {
                if (auto* sm = StageManager::Instance()) sm->skipStage();
            });
        // Runs after the request whether or not a reward was given.
        hidePanel();
    });
}

void SkipPanelCtrl::showPanel() {
    PanelBase::showPanel();
    // Called directly so that the setup is done at once; started_ makes a later start call a
    // no-op.
    start();
    world().scheduler().after(this, 1000, [this] {
        if (gameObject()->activeSelf()) ShowNoThanks();  // not when declined or skipped meanwhile
    });
}

void SkipPanelCtrl::ShowNoThanks() {
    if (eng::GameObject* o = NoThanksObj.get()) o->setActive(true);
}

void SkipPanelCtrl::hidePanel() {
    if (auto* ads = MAXAdManager::Instance()) ads->ShowRectangle();
    PanelBase::hidePanel();
    // Hidden again so that the next offer starts without it.
    if (eng::GameObject* o = NoThanksObj.get()) o->setActive(false);
}

void SkipPanelCtrl::setPanel(bool isOn, bool) {
    if (isOn) showPanel();
    else hidePanel();
}

}  // namespace th
