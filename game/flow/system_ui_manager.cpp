/*
 * Carries the player between the title, the stage select and a stage under a fading cover. Each
 * goto method stops the transition in progress and starts a coroutine that fades out, makes the
 * change while the cover is opaque, and fades back in. Stage starts asked for through
 * ExTypeGotoStage() pass the extra-block gate first. cFade and fadeTween_ hold the running
 * coroutine and tween, and isLoaded, set by the scene-loaded event, tells the coroutines when to
 * go on.
 */
#include "game/flow/system_ui_manager.h"

#include "engine/anim/tween.h"
#include "engine/scene/scene_manager.h"
#include "engine/time/scheduler.h"
#include "game/core/stage_manager.h"
#include "game/flow/ex_alert_panel_ctrl.h"
#include "game/flow/stage_select_panel_ctrl.h"
#include "game/services/max_ad_manager.h"

namespace th {

ENG_REGISTER(SystemUIManager)
void SystemUIManager::describe(eng::TypeBuilder<SystemUIManager>& t) {
    t.field("stageSelectPanel", &SystemUIManager::stageSelectPanel, "the stage select panel");
    t.field("exAlertPanel", &SystemUIManager::exAlertPanel, "notice: the EX block is locked");
    t.field("sxAlertPanel", &SystemUIManager::sxAlertPanel, "notice: the SX block is locked");
    t.field("zxAlertPanel", &SystemUIManager::zxAlertPanel, "notice: the ZX block is locked");
    t.field("fadePanel", &SystemUIManager::fadePanel, "full-screen cover of the fades");
    t.field("fadeTime", &SystemUIManager::fadeTime, "seconds of each fade half");
    t.field("isLoaded", &SystemUIManager::isLoaded, "a scene has finished loading");
    t.method("startStage", &SystemUIManager::startStage);
    t.method("gotoStageWithFade", &SystemUIManager::gotoStageWithFade);
    t.method("gotoSelectWithFade", &SystemUIManager::gotoSelectWithFade);
    t.method("gotoTitleWithFade", &SystemUIManager::gotoTitleWithFade);
    t.method("ExTypeGotoStage", &SystemUIManager::ExTypeGotoStageWithAlert);
    t.method("ShowExAlertPanel", &SystemUIManager::ShowExAlertPanel);
}

void SystemUIManager::Init() { gameObject()->dontDestroyOnLoad = true; }

void SystemUIManager::start() {
    world().scenes().sceneLoaded().subscribe(this, [this](const std::string&) { OnSceneLoaded(); });
}

void SystemUIManager::OnSceneLoaded() {
    world().log("OnSceneLoaded");
    isLoaded = true;
}

// Asks the scheduler as well, so an id left over from a routine that no longer runs does not count
// as a transition.
bool SystemUIManager::inTransition() const { return cFade && world().scheduler().isRunning(cFade); }

void SystemUIManager::startStage(int stageID) {
    if (auto* sm = StageManager::Instance()) sm->startStage(stageID);
    else world().log("SystemUIManager.startStage: no StageManager in the scene");
    if (auto* ads = MAXAdManager::Instance()) ads->invoke("HideBanner");
    if (auto* panel = stageSelectPanel.get()) panel->hidePanel();
}

// A new transition stops the one in progress where it stands.
void SystemUIManager::stopTransition() {
    // The coroutine and the tween run in separate systems, so both have to be stopped; a tween
    // left alive would go on changing the alpha against the next fade.
    if (cFade) world().scheduler().stop(cFade);
    cFade = 0;
    if (fadeTween_) world().tweens().kill(fadeTween_);
    fadeTween_ = 0;
}

void SystemUIManager::fadeOutBegin() {
    eng::CanvasGroup* cover = fadePanel.get();
    if (!cover) return;
    // Starts from clear even if a stopped transition left the cover partly opaque. The cover then
    // blocks taps until fadeInEnd().
    cover->alpha = 0;
    cover->gameObject()->setActive(true);
    cover->blocksRaycasts = true;
    fadeTween_ = world().tweens().play(eng::fadeTo(cover->gameObject(), 1, fadeTime, eng::Ease::OutCubic));
}

void SystemUIManager::fadeInBegin() {
    eng::CanvasGroup* cover = fadePanel.get();
    if (!cover) return;
    // The mirror of the fade-out curve: halfway through either one the alpha is 0.875, so the
    // screen stays dark around the change.
    fadeTween_ = world().tweens().play(eng::fadeTo(cover->gameObject(), 0, fadeTime, eng::Ease::InCubic));
}

void SystemUIManager::fadeInEnd() {
    // Forgets the tween and sets the end state outright, so the result does not depend on the
    // tween's last step landing exactly on 0.
    fadeTween_ = 0;
    eng::CanvasGroup* cover = fadePanel.get();
    if (!cover) return;
    cover->gameObject()->setActive(false);
    cover->blocksRaycasts = false;
    cover->alpha = 0;
}

void SystemUIManager::gotoStageWithFade(int stageID) {
    isLoaded = false;
    stopTransition();
    cFade = world().scheduler().start(this, stageRoutine(stageID));
}

// Waiting for the load also waits out any load still queued by a transition that was stopped, so
// the stage starts on the controller of the last load.
eng::Routine SystemUIManager::stageRoutine(int stageID) {
    fadeOutBegin();
    co_await eng::WaitSeconds{fadeTime};
    // Cleared again because an earlier load may have finished during the fade-out; its event would
    // otherwise end the wait below too soon.
    isLoaded = false;
    world().scenes().loadScene("Main");
    co_await eng::WaitUntil{[this] { return isLoaded && !world().scenes().busy(); }};
    // Called after the load, so StageManager::Instance() is looked up in the new scene, and before
    // the fade-in, so the set-up stays hidden.
    startStage(stageID);
    fadeInBegin();
    co_await eng::WaitSeconds{fadeTime};
    fadeInEnd();
    cFade = 0;
}

// No scene is loaded here: the panel opens over the scene that is already there, so isLoaded is
// left alone.
void SystemUIManager::gotoSelectWithFade() {
    stopTransition();
    cFade = world().scheduler().start(this, selectRoutine());
}

eng::Routine SystemUIManager::selectRoutine() {
    fadeOutBegin();
    co_await eng::WaitSeconds{fadeTime};
    if (auto* panel = stageSelectPanel.get()) panel->showPanel();
    if (auto* ads = MAXAdManager::Instance()) ads->ShowBanner();
    fadeInBegin();
    co_await eng::WaitSeconds{fadeTime};
    fadeInEnd();
    cFade = 0;
}

void SystemUIManager::gotoTitleWithFade() {
    isLoaded = false;
    stopTransition();
    cFade = world().scheduler().start(this, titleRoutine());
}

eng::Routine SystemUIManager::titleRoutine() {
    fadeOutBegin();
    co_await eng::WaitSeconds{fadeTime};
    isLoaded = false;
    world().scenes().loadScene("Title");
    // The panel survives the load together with this controller, so it must be hidden by hand or
    // it would still be there over the title.
    if (auto* panel = stageSelectPanel.get()) panel->hidePanel();
    co_await eng::WaitUntil{[this] { return isLoaded && !world().scenes().busy(); }};
    fadeInBegin();
    co_await eng::WaitSeconds{fadeTime};
    fadeInEnd();
    cFade = 0;
}

ExGate SystemUIManager::gateFor(int stageID) const {
    StageManager* sm = StageManager::Instance();
    // Without a stage manager the test answers false, so no run of positions counts as complete.
    return exGateFor(StageManager::exType, stageID, [sm](int n) { return sm && sm->CanChalengeExStage(n); });
}

ExGate SystemUIManager::ExTypeGotoStage(int stageID, bool withAlart) {
    // For a refused stage, withAlart chooses between the notice, which leaves the player where
    // they are, and a fade to the stage select. An allowed stage ignores it.
    ExGate gate = gateFor(stageID);
    if (gate.allowed) {
        gotoStageWithFade(stageID);
    } else if (gate.notice == ExNotice::None) {
        // An unknown scheme: nothing happens.
    } else if (withAlart) {
        ShowExAlertPanel(static_cast<int>(gate.notice));
    } else {
        gotoSelectWithFade();
    }
    return gate;
}

void SystemUIManager::ShowExAlertPanel(int alartType) {
    ExAlertPanelCtrl* panel = nullptr;
    // The cases match the values of ExNotice: EX is 0, SX is 1 and ZX is 2. Other numbers are
    // ignored, while a known notice without a panel is logged.
    switch (alartType) {
        case 0: panel = exAlertPanel.get(); break;
        case 1: panel = sxAlertPanel.get(); break;
        case 2: panel = zxAlertPanel.get(); break;
        default: return;
    }
    if (panel) panel->showPanel();
    else world().log("SystemUIManager: no notice panel " + std::to_string(alartType));
}

}  // namespace th
