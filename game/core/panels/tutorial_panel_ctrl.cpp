/*
 * Runs the tutorial pages and records progress through them in the preferences. Next taps turn
 * pages and mark the first two steps. OK and again both count as finishing and share one sequence:
 * show the hand if kTutorialDone is unset, log the finish once, then store and save the flag. OK
 * then hides the panel, while again replays the pages and reveals closeBtn.
 */
#include "game/core/panels/tutorial_panel_ctrl.h"

#include "engine/scene/type_builder.h"
#include "engine/store/pref_store.h"
#include "game/core/panels/first_stage_hand.h"
#include "game/core/progress_keys.h"
#include "game/presentation/audio_manager.h"
#include "game/services/firebase_manager.h"
#include "game/services/game_analytics_manager.h"

namespace th {

namespace {
// These repeat the strings of kLogFirstFinishTutorialNext0, kLogFirstFinishTutorialNext1 and
// kLogFirstFinishTutorial in progress_keys.h; change both together, or the two sets of names will
// point at different keys.
constexpr const char* kNext0 = "logFirstFinishTutorialNext0";
constexpr const char* kNext1 = "logFirstFinishTutorialNext1";
constexpr const char* kFinished = "logFirstFinishTutorial";
}  // namespace

ENG_REGISTER(TutorialPanelCtrl)
void TutorialPanelCtrl::describe(eng::TypeBuilder<TutorialPanelCtrl>& t) {
    t.field("tutoAnim", &TutorialPanelCtrl::tutoAnim, "the tutorial pages (triggers next, again)");
    t.fires("tutoAnim", {"next", "again"});
    t.field("againBtn", &TutorialPanelCtrl::againBtn, "replays the pages");
    t.field("okBtn", &TutorialPanelCtrl::okBtn, "finishes the tutorial");
    t.field("closeBtn", &TutorialPanelCtrl::closeBtn, "closes the panel");
    t.field("nextBtn", &TutorialPanelCtrl::nextBtn, "next page");
    t.field("okBtnCenter", &TutorialPanelCtrl::okBtnCenter, "centred finish button of the short tutorial");
    t.field("rengaTuto", &TutorialPanelCtrl::rengaTuto, "the first stage's hand pointer");
    t.field("nextNum", &TutorialPanelCtrl::nextNum, "0 until the first next, then 1");
    t.method("showPanel", &TutorialPanelCtrl::showPanel);
    t.method("PushOK", &TutorialPanelCtrl::PushOK);
}

void TutorialPanelCtrl::start() {
    if (bound_) return;
    bound_ = true;
    // A hand set in the scene is kept; the search runs only when the reference does not resolve.
    if (!rengaTuto.get()) rengaTuto = eng::ObjRef(findFirstStageHand(world()));
    if (auto* fb = FirebaseManager::Instance(); fb && fb->isShortTuto)
        if (auto* b = okBtnCenter.get()) b->gameObject()->setActive(true);
    // Plain binding instead of onButtonTap, because the push methods play "btn" themselves and it
    // would otherwise sound twice.
    auto bind = [this](const eng::Ref<eng::Button>& btn, std::function<void()> action) {
        if (auto* b = btn.get()) b->onClick().subscribe(this, [action](const eng::Unit&) { action(); });
    };
    bind(nextBtn, [this] { pushNext(); });
    bind(againBtn, [this] { pushAgain(); });
    bind(okBtn, [this] { PushOK(); });
    bind(okBtnCenter, [this] { PushOK(); });
    bind(closeBtn, [this] {
        playSound("btn");
        hidePanel();
    });
}

void TutorialPanelCtrl::showPanel() {
    PanelBase::showPanel();
    start();
}

void TutorialPanelCtrl::pushNext() {
    playSound("btn");
    if (auto* a = tutoAnim.get()) a->setTrigger("next");
    eng::PrefStore& prefs = world().prefs();
    // Tested before the block below, which raises nextNum from 0 to 1; swapped, the first tap
    // would log both steps. On fresh preferences the first tap stores kNext0, the second kNext1,
    // and a third just turns the page.
    if (nextNum == 1 && prefs.getInt(kNext1, 0) == 0) {
        world().log("はじめてのNEXT1");
        prefs.setInt(kNext1, 1);
        if (auto* ga = GameAnalyticsManager::Instance()) ga->logFirstFinishTutorialNext1();
    }
    if (nextNum == 0) {
        nextNum = 1;
        if (prefs.getInt(kNext0, 0) == 0) {
            world().log("はじめてのNEXT0");
            prefs.setInt(kNext0, 1);
            if (auto* ga = GameAnalyticsManager::Instance()) ga->logFirstFinishTutorialNext0();
        }
    }
}

void TutorialPanelCtrl::pushAgain() {
    playSound("btn");
    eng::PrefStore& prefs = world().prefs();
    // Read before the flag is written below, so the hand appears for a first finish and not for a
    // later one.
    if (prefs.getInt(kTutorialDone, 0) == 0)
        if (eng::GameObject* hand = rengaTuto.get()) hand->setActive(true);
    logFinished();
    prefs.setInt(kTutorialDone, 1);
    prefs.save();
    if (auto* a = tutoAnim.get()) a->setTrigger("again");
    if (auto* b = closeBtn.get()) b->gameObject()->setActive(true);
}

void TutorialPanelCtrl::PushOK() {
    playSound("btn");
    eng::PrefStore& prefs = world().prefs();
    if (prefs.getInt(kTutorialDone, 0) == 0)
        if (eng::GameObject* hand = rengaTuto.get()) hand->setActive(true);
    // Comes before save so that the kFinished flag it sets is saved along with kTutorialDone.
    logFinished();
    prefs.setInt(kTutorialDone, 1);
    prefs.save();
    hidePanel();
}

void TutorialPanelCtrl::logFinished() {
    eng::PrefStore& prefs = world().prefs();
    if (prefs.getInt(kFinished, 0) != 0) return;
    world().log("はじめてTuto見終わった");
    // Set before the managers are looked up: with neither present, the finish still counts as
    // logged.
    prefs.setInt(kFinished, 1);
    if (auto* ga = GameAnalyticsManager::Instance()) ga->logFirstFinishTutorial();
    if (auto* fb = FirebaseManager::Instance()) fb->logFirstFinishTutorial();
}

}  // namespace th
