/*
 * Keeps a cycle going on the network's interstitial unit: a load makes an ad ready, a request
 * shows it, and its close or a failed display starts the next load. A failed load goes through
 * retryWait instead, which update() counts down before loading again. Without a network object no
 * event is subscribed and no ad is loaded or shown.
 */
#include "game/services/max_inste_manager.h"

#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "game/services/ad_retry.h"
#include "game/services/ad_settings.h"
#include "game/services/ads/stand_in_ad_network.h"
#include "game/services/firebase_manager.h"
#include "game/services/max_ad_manager.h"

namespace th {

ENG_REGISTER(MAXInsteManager)
void MAXInsteManager::describe(eng::TypeBuilder<MAXInsteManager>& t) {
    t.field("retryAttempt", &MAXInsteManager::retryAttempt, "failed loads in a row");
    t.field("IsDisplayed", &MAXInsteManager::IsDisplayed, "an interstitial is on screen");
}

void MAXInsteManager::InitializeInterstitialAds() {
    interstitialAdUnitId = adSettings().interstitialAdUnitId;
    world().log("InitializeInterstitialAds!");
    auto* net = StandInAdNetwork::instance();
    if (!net) return;
    FullscreenAdUnit& unit = net->interstitial();
    // The handlers are in place before the first load, so its result is caught even if it is
    // reported during the call.
    unit.loaded.subscribe(this, [this](const eng::Unit&) { OnInterstitialLoadedEvent(); });
    unit.loadFailed.subscribe(this, [this](const eng::Unit&) { OnInterstitialLoadFailedEvent(); });
    unit.displayFailed.subscribe(this, [this](const eng::Unit&) { InterstitialFailedToDisplayEvent(); });
    unit.hidden.subscribe(this, [this](const eng::Unit&) { OnInterstitialHiddenEvent(); });
    LoadInterstitial();
}

void MAXInsteManager::LoadInterstitial() {
    IsDisplayed = false;
    if (auto* net = StandInAdNetwork::instance()) net->load(net->interstitial(), interstitialAdUnitId);
}

void MAXInsteManager::ShowInterstitial() {
    auto* net = StandInAdNetwork::instance();
    // No load is started from here; the next ad comes from the load and retry cycle.
    if (!net || !net->isReady(net->interstitial())) {
        world().log("読み込めてません！");
        return;
    }
    net->show(net->interstitial());
    IsDisplayed = true;
    if (auto* fb = FirebaseManager::Instance()) fb->logInterImp();
}

void MAXInsteManager::update() {
    if (retryWait < 0) return;
    retryWait -= world().clock().unscaledDeltaTime;
    if (retryWait > 0) return;
    // Cleared before the load, because a failure reported during that call sets a new wait, which
    // clearing afterwards would wipe out.
    retryWait = -1;
    LoadInterstitial();
}

void MAXInsteManager::OnInterstitialLoadedEvent() { retryAttempt = 0; }

void MAXInsteManager::OnInterstitialLoadFailedEvent() {
    ++retryAttempt;
    // The count is raised first, so the first failure asks for the delay of attempt 1.
    retryWait = adRetryDelaySeconds(retryAttempt);
}

void MAXInsteManager::InterstitialFailedToDisplayEvent() { LoadInterstitial(); }

void MAXInsteManager::OnInterstitialHiddenEvent() {
    LoadInterstitial();
    if (auto* ads = MAXAdManager::Instance()) ads->crntInsteInterval = 0;
}

}  // namespace th
