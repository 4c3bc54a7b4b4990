/*
 * Runs the game-over panel: it binds the buttons once, plays the appearance and sounds, and
 * afterwards offers ads and a stage skip through showAd and ShowSkipPanel. Values held by
 * FirebaseManager decide whether the skip offer appears and from which stage a game over counts
 * toward an interstitial. Opening the hint list or skip check from here leaves gameOverFlag set on
 * StageManager, which tells the hint list where the player came from.
 */
#include "game/core/panels/game_over_panel_ctrl.h"

#include "engine/scene/type_builder.h"
#include "game/core/panels/result_panel_support.h"
#include "game/core/panels/skip_panel_ctrl.h"
#include "game/core/stage_manager.h"
#include "game/flow/system_ui_manager.h"
#include "game/presentation/audio_manager.h"
#include "game/services/firebase_manager.h"
#include "game/services/max_ad_manager.h"

namespace th {

ENG_REGISTER(GameOverPanelCtrl)
void GameOverPanelCtrl::describe(eng::TypeBuilder<GameOverPanelCtrl>& t) {
    t.field("stageSelectBtn", &GameOverPanelCtrl::stageSelectBtn, "back to the stage select");
    t.field("retryBtn", &GameOverPanelCtrl::retryBtn, "plays the stage again");
    t.field("hintBtn", &GameOverPanelCtrl::hintBtn, "opens the hint list");
    t.field("skipBtn", &GameOverPanelCtrl::skipBtn, "opens the skip check panel");
    t.field("completeWrap", &GameOverPanelCtrl::completeWrap, "\"complete\" badge");
    t.field("skipPanelCtrl", &GameOverPanelCtrl::skipPanelCtrl, "the skip offer shown over the panel");
    t.method("showPanel", &GameOverPanelCtrl::showPanel);
    t.method("hidePanel", &GameOverPanelCtrl::hidePanel);
    t.method("ShowSkipPanel", &GameOverPanelCtrl::ShowSkipPanel);
    t.method("showAd", &GameOverPanelCtrl::showAd);
}

void GameOverPanelCtrl::start() {
    // Both showPanel and the engine can call start; the guard keeps one handler per button.
    if (bound_) return;
    bound_ = true;
    bindResultButton(this, stageSelectBtn, [] {
        if (auto* sm = StageManager::Instance()) sm->ChangeDragNum();
        if (auto* flow = SystemUIManager::Instance()) flow->gotoSelectWithFade();
    });
    bindResultButton(this, retryBtn, [this] {
        // Takes the rectangle ad down along with the panel before the stage is loaded again.
        hidePanel();
        StageManager* sm = StageManager::Instance();
        if (auto* flow = SystemUIManager::Instance(); flow && sm) flow->gotoStageWithFade(sm->crntStageID);
    });
    bindResultButton(this, hintBtn, [] {
        if (auto* sm = StageManager::Instance()) {
            sm->ShowHintListPanel();
            // HintListPanelCtrl::hidePanel reads this flag when the list closes: it asks for the
            // rectangle ad again, because this panel is still underneath, and then clears the
            // flag.
            sm->gameOverFlag = true;
        }
    });
    bindResultButton(this, skipBtn, [] {
        if (auto* sm = StageManager::Instance()) {
            sm->ShowSkipCheckPanel();
            sm->gameOverFlag = true;
        }
    });
}

void GameOverPanelCtrl::setPanel(bool isOn, bool isComplete) {
    if (isOn) showPanel();
    else hidePanel();
    // Applied when hiding too, so a badge from an earlier result does not stay on.
    if (eng::GameObject* badge = completeWrap.get()) badge->setActive(isComplete);
}

void GameOverPanelCtrl::showPanel() {
    // Binding here makes the buttons work on the first showing, even if the panel was inactive
    // until now.
    start();
    PanelBase::showPanel();
    playAppear(this, "appear");
    playSound("gameover");
    playSound("boysad");
}

// Asks for both ads at once, then counts this game over only past a configured stage.
void GameOverPanelCtrl::showAd() {
    world().log("AdManager showAd called.");
    MAXAdManager* ads = MAXAdManager::Instance();
    if (!ads) return;
    ads->ShowBanner();
    ads->ShowRectangle();
    FirebaseManager* fb = FirebaseManager::Instance();
    StageManager* sm = StageManager::Instance();
    int firstInsteGo = fb ? fb->first_inste_go : 0;
    // The comparison is strict: with first_inste_go at 5, a game over on stage 5 does not count
    // and one on stage 6 does. Without a FirebaseManager the threshold is 0, so stages from 1 up
    // count.
    if (sm && firstInsteGo < sm->crntStageID) ads->AddInsteCount();
}

void GameOverPanelCtrl::ShowSkipPanel() {
    FirebaseManager* fb = FirebaseManager::Instance();
    // The offer needs an explicit yes from FirebaseManager; if the service is absent, no skip
    // panel appears.
    if (!fb || !fb->showSkipPanel) return;
    if (auto* p = skipPanelCtrl.get()) p->showPanel();
}

void GameOverPanelCtrl::hidePanel() {
    // Hiding the panel object alone would leave the rectangle ad on screen.
    hideRectangleAd();
    PanelBase::hidePanel();
}

}  // namespace th
