/*
 * Drives the rewarded unit through its events: a close or a failed display loads the next ad,
 * while a failed load waits in retryWait until update() starts another. The reward travels
 * separately, from the network's reward event to MAXAdManager. InitializeRewardedAds() must run
 * first, since it sets the unit id and the handlers.
 */
#include "game/services/max_reward_manager.h"

#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "game/core/stage_manager.h"
#include "game/services/ad_retry.h"
#include "game/services/ad_settings.h"
#include "game/services/ads/stand_in_ad_network.h"
#include "game/services/max_ad_manager.h"

namespace th {

ENG_REGISTER(MAXRewardManager)
void MAXRewardManager::describe(eng::TypeBuilder<MAXRewardManager>& t) {
    t.field("retryAttempt", &MAXRewardManager::retryAttempt, "failed loads in a row");
}

void MAXRewardManager::InitializeRewardedAds() {
    rewardedAdUnitId = adSettings().rewardedAdUnitId;
    world().log("InitializeRewardedAds!");
    auto* net = StandInAdNetwork::instance();
    if (!net) return;
    FullscreenAdUnit& unit = net->rewarded();
    // Subscribed ahead of the first load, so that a result reported during the call still reaches
    // its handler.
    unit.loaded.subscribe(this, [this](const eng::Unit&) { OnRewardedAdLoadedEvent(); });
    unit.loadFailed.subscribe(this, [this](const eng::Unit&) { OnRewardedAdLoadFailedEvent(); });
    unit.displayFailed.subscribe(this, [this](const eng::Unit&) { OnRewardedAdFailedToDisplayEvent(); });
    unit.displayed.subscribe(this, [](const eng::Unit&) {});
    unit.clicked.subscribe(this, [](const eng::Unit&) {});
    unit.hidden.subscribe(this, [this](const eng::Unit&) { OnRewardedAdHiddenEvent(); });
    unit.rewardReceived.subscribe(this, [this](const eng::Unit&) { OnRewardedAdReceivedRewardEvent(); });
    LoadRewardedAd();
}

void MAXRewardManager::LoadRewardedAd() {
    if (auto* net = StandInAdNetwork::instance()) net->load(net->rewarded(), rewardedAdUnitId);
}

void MAXRewardManager::ShowRewardedAd() {
    auto* net = StandInAdNetwork::instance();
    if (net && net->isReady(net->rewarded())) {
        net->show(net->rewarded());
        world().log("広告表示！");
        return;
    }
    // Reached both without a network and with an ad that is not ready, so the player gets an
    // answer to the tap either way.
    if (auto* sm = StageManager::Instance()) sm->showNoZaikoPanel();
    world().log("読み込めてません！");
}

void MAXRewardManager::update() {
    if (retryWait < 0) return;
    retryWait -= world().clock().unscaledDeltaTime;
    if (retryWait > 0) return;
    // Set to idle before loading; a failure reported during the call may already store the next
    // wait here.
    retryWait = -1;
    LoadRewardedAd();
}

void MAXRewardManager::OnRewardedAdLoadedEvent() { retryAttempt = 0; }

void MAXRewardManager::OnRewardedAdLoadFailedEvent() {
    ++retryAttempt;
    retryWait = adRetryDelaySeconds(retryAttempt);
}

void MAXRewardManager::OnRewardedAdFailedToDisplayEvent() { LoadRewardedAd(); }

// Closing grants nothing: an ad closed without a reward event only leads to the next load.
void MAXRewardManager::OnRewardedAdHiddenEvent() { LoadRewardedAd(); }

void MAXRewardManager::OnRewardedAdReceivedRewardEvent() {
    if (auto* ads = MAXAdManager::Instance()) ads->OnRewarded();
}

}  // namespace th
