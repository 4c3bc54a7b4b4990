/*
 * Runs the stage-clear panel: it binds the buttons once, picks next or back by the stage's
 * position, and decides what else this showing brings. That decision is made in showPanel and
 * carried in withRectangle to showAd, which runs later and reads it. The flag is dropped when the
 * all-clear panel or the review request is going to appear, so the rectangle ad does not share the
 * screen with them.
 */
#include "game/core/panels/clear_panel_ctrl.h"

#include "engine/scene/type_builder.h"
#include "engine/store/pref_store.h"
#include "engine/time/scheduler.h"
#include "game/core/panels/all_clear_panel_ctrl.h"
#include "game/core/panels/result_panel_support.h"
#include "game/core/progress_keys.h"
#include "game/core/shown.h"
#include "game/core/stage_manager.h"
#include "game/flow/system_ui_manager.h"
#include "game/presentation/audio_manager.h"
#include "game/services/max_ad_manager.h"

namespace th {

namespace {
// Compared with crntStageID, so a clear at 13 does not ask for a review and one at 14 can.
constexpr int kFirstReviewPosition = 14;
}  // namespace

ENG_REGISTER(ClearPanelCtrl)
void ClearPanelCtrl::describe(eng::TypeBuilder<ClearPanelCtrl>& t) {
    t.field("stageSelectBtn", &ClearPanelCtrl::stageSelectBtn, "back to the stage select");
    t.field("retryBtn", &ClearPanelCtrl::retryBtn, "plays the stage again");
    t.field("nextBtn", &ClearPanelCtrl::nextBtn, "the next stage");
    t.field("backBtn", &ClearPanelCtrl::backBtn, "back to the stage select, shown on the last stage");
    t.field("completeWrap", &ClearPanelCtrl::completeWrap, "\"complete\" badge");
    t.field("reviewPanel", &ClearPanelCtrl::reviewPanel, "the review request (ReviewPanelCtrl)");
    t.field("withRectangle", &ClearPanelCtrl::withRectangle, "the rectangle ad may come with this showing");
    t.method("hidePanel", &ClearPanelCtrl::hidePanel);
    t.method("CheckReview", &ClearPanelCtrl::CheckReview);
    t.method("showAllClearPanel", &ClearPanelCtrl::showAllClearPanel);
    t.method("ShowReview", &ClearPanelCtrl::ShowReview);
    t.method("showAd", &ClearPanelCtrl::showAd);
}

void ClearPanelCtrl::start() {
    // showPanel calls start on every showing; without this guard the handlers would pile up and
    // one tap would run several times.
    if (bound_) return;
    bound_ = true;
    auto toSelect = [] {
        if (auto* sm = StageManager::Instance()) sm->ChangeDragNum();
        if (auto* flow = SystemUIManager::Instance()) flow->gotoSelectWithFade();
    };
    bindResultButton(this, stageSelectBtn, toSelect);
    bindResultButton(this, backBtn, toSelect);
    bindResultButton(this, retryBtn, [this] {
        // Hiding first also takes the rectangle ad down before the fade to the same stage begins.
        hidePanel();
        StageManager* sm = StageManager::Instance();
        if (auto* flow = SystemUIManager::Instance(); flow && sm) flow->gotoStageWithFade(sm->crntStageID);
    });
    bindResultButton(this, nextBtn, [] {
        StageManager* sm = StageManager::Instance();
        SystemUIManager* flow = SystemUIManager::Instance();
        if (!sm || !flow) return;
        // The last stage has no crntStageID + 1 to go to. showPanel hides this button there, and
        // this check covers the case on its own.
        if (sm->IsLastStage()) flow->gotoSelectWithFade();
        else flow->ExTypeGotoStage(sm->crntStageID + 1, false);
    });
}

void ClearPanelCtrl::setPanel(bool isOn, bool isClearFirstTime, bool isCompFirstTime) {
    if (isOn) showPanel(isClearFirstTime);
    else hidePanel();
    // Runs for hiding as well as showing, so the badge always matches the latest call. It is set
    // after showPanel because that method knows nothing about it.
    setShown(completeWrap, isCompFirstTime);
}

void ClearPanelCtrl::showPanel(bool isClearFirstTime) {
    start();
    // Reset on every showing, since an earlier one may have cleared it. It has to come before the
    // branches below, which can clear it again.
    withRectangle = true;
    StageManager* sm = StageManager::Instance();
    // Without a StageManager the position is 0, which reaches only the log line; the branch below
    // tests sm itself.
    int position = sm ? sm->crntStageID : 0;
    if (isClearFirstTime) world().log("isClearFirstTime stage" + std::to_string(position));
    if (sm && sm->IsLastStage()) {
        setShown(nextBtn, false);
        setShown(backBtn, true);
        if (isClearFirstTime) {
            // Cleared now and not in the delayed call, so a showAd that runs during the wait
            // already leaves the rectangle out.
            withRectangle = false;
            world().scheduler().after(this, 2000, [this] { showAllClearPanel(); });
        }
    } else {
        setShown(nextBtn, true);
        setShown(backBtn, false);
        // The review is considered only off the last stage, so it cannot compete with the
        // all-clear panel.
        CheckReview();
    }
    PanelBase::showPanel();
    playAppear(this, "appear");
    playSound("clear");
    playSound("boyglad");
}

// Schedules the review request if no interstitial is due on the next count, none was asked for
// before and the stage is far enough along. Each early return leaves withRectangle as showPanel
// set it.
void ClearPanelCtrl::CheckReview() {
    MAXAdManager* ads = MAXAdManager::Instance();
    // This showing counts toward an interstitial once it is up: ask whether that count brings one.
    if (ads && ads->CanShowInsteOnNextCount()) return;
    eng::PrefStore& prefs = world().prefs();
    if (prefs.getInt(kReviewed, 0) != 0) return;
    StageManager* sm = StageManager::Instance();
    if (!sm || sm->crntStageID < kFirstReviewPosition) return;
    withRectangle = false;
    // Stored before the request is visible, so it is scheduled once even if the player leaves
    // during the delay.
    prefs.setInt(kReviewed, 1);
    prefs.save();
    world().scheduler().after(this, 2000, [this] { ShowReview(); });
}

void ClearPanelCtrl::showAllClearPanel() {
    StageManager* sm = StageManager::Instance();
    // The panel belongs to StageManager, so a missing manager and an unset reference both end in
    // the log line.
    if (AllClearPanelCtrl* p = sm ? sm->allClearPanel.get() : nullptr) p->showPanel();
    else world().log("ClearPanelCtrl: no all-clear panel to show");
}

void ClearPanelCtrl::ShowReview() { setShown(reviewPanel, true); }

void ClearPanelCtrl::showAd() {
    MAXAdManager* ads = MAXAdManager::Instance();
    if (!ads) return;
    ads->ShowBanner();
    if (withRectangle) ads->ShowRectangle();
    // This is the count that CheckReview asked about in advance. Counting elsewhere between the
    // two calls would make that answer stale.
    ads->AddInsteCount();
}

void ClearPanelCtrl::hidePanel() {
    // The rectangle is not part of the panel's own object tree, so it has to be taken down
    // explicitly.
    hideRectangleAd();
    PanelBase::hidePanel();
}

}  // namespace th
