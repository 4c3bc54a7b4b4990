/*
 * Forwards ad requests to whichever unit components are assigned and keeps the state that paces
 * them. start either runs LoadAd, which initialises the units, or shows the offline notice. From
 * then on update advances the interstitial timer and the reachability timer, and AddInsteCount
 * combines the first of these with its own count to decide on an interstitial. A rewarded video
 * takes two steps: ShowRewardedAd stores the callback and OnRewarded later runs it.
 */
#include "game/services/max_ad_manager.h"

#include "engine/platform/platform.h"
#include "game/core/panels/no_internet_pnl_ctrl.h"
#include "game/core/stage_manager.h"
#include "game/services/ad_settings.h"
#include "game/services/ads/stand_in_ad_network.h"
#include "game/services/firebase_manager.h"
#include "game/services/max_banner_manager.h"
#include "game/services/max_inste_manager.h"
#include "game/services/max_rectan_manager.h"
#include "game/services/max_reward_manager.h"

namespace th {

ENG_REGISTER(MAXAdManager)
void MAXAdManager::describe(eng::TypeBuilder<MAXAdManager>& t) {
    t.field("doInitialize", &MAXAdManager::doInitialize, "LoadAd sets the SDK key and starts the SDK");
    t.field("bannerManager", &MAXAdManager::bannerManager, "banner unit");
    t.field("rectanManager", &MAXAdManager::rectanManager, "medium rectangle unit");
    t.field("insteManager", &MAXAdManager::insteManager, "interstitial unit");
    t.field("rewardManager", &MAXAdManager::rewardManager, "rewarded video unit");
    t.field("insteCount", &MAXAdManager::insteCount, "counted results needed before an interstitial");
    t.field("crntCount", &MAXAdManager::crntCount, "results counted since the last paced interstitial");
    t.field("insteInterval", &MAXAdManager::insteInterval, "seconds at least between interstitials (remote ad_interval)");
    t.field("crntInsteInterval", &MAXAdManager::crntInsteInterval, "seconds counted toward insteInterval");
    t.field("internetInterval", &MAXAdManager::internetInterval, "seconds between reachability checks; 0 every frame");
    t.field("crntInternetInterval", &MAXAdManager::crntInternetInterval, "seconds since the last reachability check");
    t.field("noInternetPnl", &MAXAdManager::noInternetPnl, "notice shown while the device is offline");
    t.field("TestNoInsteFlag", &MAXAdManager::TestNoInsteFlag, "test switch: no interstitial is ever shown");
    t.field("LoadIsDone", &MAXAdManager::LoadIsDone, "LoadAd has run");
    t.method("LoadAd", &MAXAdManager::LoadAd);
    t.method("ShowBanner", &MAXAdManager::ShowBanner);
    t.method("HideBanner", &MAXAdManager::HideBanner);
    t.method("ShowRectangle", &MAXAdManager::ShowRectangle);
    t.method("HideRectangle", &MAXAdManager::HideRectangle);
    t.method("AddInsteCount", &MAXAdManager::AddInsteCount);
    t.method("ShowInterstitial", &MAXAdManager::ShowInterstitial);
    t.method("resetInsteTimer", &MAXAdManager::resetInsteTimer);
    t.method("OnApplicationFocus", &MAXAdManager::OnApplicationFocus);
}

void MAXAdManager::Init() { gameObject()->dontDestroyOnLoad = true; }

void MAXAdManager::start() {
    if (!CheckInternet()) showNoInternet();
    else LoadAd();
    // Starts as already elapsed, so the first interstitial does not wait for the interval unless
    // insteInterval is raised later. Starting from 0 would hold it back 20 seconds with the
    // default.
    crntInsteInterval = insteInterval;
}

void MAXAdManager::LoadAd() {
    auto* net = StandInAdNetwork::instance();
    // With doInitialize off only the key and the SDK start are skipped; the units below are still
    // initialised.
    if (doInitialize && net) {
        net->setSdkKey(adSettings().sdkKey);
        net->initializeSdk();
    }
    if (net) net->sdkInitialized().subscribe(this, [](const eng::Unit&) {});
    if (auto* b = bannerManager.get()) b->InitializeBannerAds();
    if (auto* r = rectanManager.get()) r->InitializeMRecAds();
    if (auto* i = insteManager.get()) i->InitializeInterstitialAds();
    if (auto* r = rewardManager.get()) r->InitializeRewardedAds();
    LoadIsDone = true;
}

void MAXAdManager::update() {
    float dt = world().clock().deltaTime;
    // Counting stops at the interval and resumes when resetInsteTimer sets it back to 0 or
    // insteInterval grows.
    if (crntInsteInterval < insteInterval) crntInsteInterval += dt;
    crntInternetInterval += dt;
    if (crntInternetInterval >= internetInterval) {
        if (!CheckInternet()) showNoInternet();
        // Set to 0 rather than reduced by the interval, so the excess is dropped: with an interval
        // of 5, a check at 5.02 still leaves a full 5 seconds to the next.
        crntInternetInterval = 0;
    }
}

void MAXAdManager::showNoInternet() {
    // The check may run every frame, so isShown keeps a long offline spell from opening the notice
    // again and again.
    if (auto* p = noInternetPnl.get(); p && !p->isShown()) p->showPnl();
}

// Static, so it asks the current world instead of the component's own; having no world counts as
// offline.
bool MAXAdManager::CheckInternet() {
    eng::World* w = eng::World::current();
    return w && w->platform().internetReachable();
}

void MAXAdManager::ShowBanner() {
    world().log("[MAX] ShowBanner called.");
    if (auto* b = bannerManager.get()) b->ShowBanner();
}

void MAXAdManager::HideBanner() {
    world().log("[MAX] HideBanner called.");
    if (auto* b = bannerManager.get()) b->HideBanner();
}

void MAXAdManager::ShowRectangle() {
    world().log("[MAX] ShowRectangle called.");
    if (auto* r = rectanManager.get()) r->ShowRectangle();
}

void MAXAdManager::HideRectangle() {
    world().log("[MAX] HideRectangle called.");
    if (auto* r = rectanManager.get()) r->HideRectangle();
}

bool MAXAdManager::CanShowInste() const {
    StageManager* sm = StageManager::Instance();
    // Without a StageManager the position is 0, which the last condition refuses, just as it
    // refuses the first play position.
    int position = sm ? sm->CrntStageID() : 0;
    return crntCount >= insteCount && crntInsteInterval >= insteInterval && position > 0;
}

// Must stay in step with CanShowInste and with AddInsteCount, which counts before it tests. With
// insteCount 3 and crntCount 2 this is true (2 + 1 >= 3) while CanShowInste is still false.
bool MAXAdManager::CanShowInsteOnNextCount() const {
    StageManager* sm = StageManager::Instance();
    int position = sm ? sm->CrntStageID() : 0;
    return crntCount + 1 >= insteCount && crntInsteInterval >= insteInterval && position > 0;
}

// The count is cleared only when an interstitial is due. With insteCount 1 and 10 of 20 seconds
// elapsed, the result stays counted, and the first result after the interval brings the
// interstitial. The timer is not touched here; resetInsteTimer does that.
void MAXAdManager::AddInsteCount() {
    ++crntCount;
    if (!CanShowInste()) return;
    ShowInterstitial();
    crntCount = 0;
}

// Checks neither count nor interval, so a direct call bypasses the pacing and leaves crntCount as
// it is.
void MAXAdManager::ShowInterstitial() {
    world().log("[MAX] ShowInterstitial called.");
    if (TestNoInsteFlag) return;
    if (auto* i = insteManager.get()) i->ShowInterstitial();
}

void MAXAdManager::ShowRewardedAd(std::function<void()> onReward) {
    world().log("[MAX] ShowRewardedAd called.");
    // Stored before the video is requested, so it is in place whenever OnRewarded comes. A
    // callback still waiting from an earlier request is replaced without being run.
    callback = std::move(onReward);
    if (auto* r = rewardManager.get()) r->ShowRewardedAd();
}

void MAXAdManager::OnRewarded() {
    world().log("[MAX] OnRewarded called.");
    if (auto* fb = FirebaseManager::Instance()) fb->logRewardImp();
    // The callback is moved out and the member cleared before the call. It can therefore request
    // another rewarded video without its new callback being wiped, and a second OnRewarded finds
    // nothing to run.
    if (auto run = std::move(callback)) {
        callback = nullptr;
        run();
    }
}

void MAXAdManager::OnApplicationFocus(bool hasFocus) {
    world().log(std::string("OnApplicationFocus:") + (hasFocus ? "True" : "False"));
    if (hasFocus) return;
    // Losing focus while an interstitial is displayed is what gets logged as a click on it.
    if (auto* i = insteManager.get(); i && i->IsDisplayed)
        if (auto* fb = FirebaseManager::Instance()) fb->logInterClick();
}

}  // namespace th
