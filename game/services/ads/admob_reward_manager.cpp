#include "game/services/ads/admob_reward_manager.h"

#include "engine/platform/platform.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "engine/time/scheduler.h"
#include "game/services/ad_settings.h"
#include "game/services/ads/stand_in_ad_network.h"

namespace th {

namespace {

bool hexDigits32(const std::string& s) {
    if (s.size() != 32) return false;
    for (char c : s)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

}  // namespace

ENG_REGISTER(AdmobRewardManager)
void AdmobRewardManager::describe(eng::TypeBuilder<AdmobRewardManager>& t) {
    t.field("Android_UnitID", &AdmobRewardManager::Android_UnitID, "rewarded unit (Android); empty: the setting");
    t.field("ios_UnitID", &AdmobRewardManager::ios_UnitID, "rewarded unit (iOS); empty: the setting");
    t.method("RequestRewardBasedVideo", &AdmobRewardManager::RequestRewardBasedVideo);
}
ENG_REGISTER(BannerManager)
void BannerManager::describe(eng::TypeBuilder<BannerManager>&) {}
ENG_REGISTER(InsteManager)
void InsteManager::describe(eng::TypeBuilder<InsteManager>&) {}
ENG_REGISTER(RectangleManager)
void RectangleManager::describe(eng::TypeBuilder<RectangleManager>&) {}

void AdmobRewardManager::awake() {
    // The first instance wins: a copy brought in by a later scene destroys its own object and
    // leaves the live one's identifiers and handler alone.
    if (AdmobRewardManager* live = instance_.get(); live && live != this) {
        world().destroy(gameObject());
        return;
    }
    instance_.set(this);
    gameObject()->dontDestroyOnLoad = true;
    if (Android_UnitID.empty()) Android_UnitID = adSettings().legacyRewardedAndroidId;
    if (ios_UnitID.empty()) ios_UnitID = adSettings().legacyRewardedIosId;
}

void AdmobRewardManager::start() {
    // A duplicate that awake has marked for destruction may still reach start, and must not
    // request a load.
    if (gameObject()->pendingDestroy) return;
    RequestRewardBasedVideo();
}

void AdmobRewardManager::RequestRewardBasedVideo() {
    StandInAdNetwork* net = StandInAdNetwork::instance();
    if (!net) {
        world().log("[AdmobRewardManager] no ad network; no video is loaded");
        return;
    }
    adUnitId = Android_UnitID;
    adRequest.testDevices = {"SIMULATOR"};
    const std::string& device = adSettings().testDeviceId;
    if (hexDigits32(device)) adRequest.testDevices.push_back(device);
    else if (!device.empty()) world().log("[AdmobRewardManager] \"adTestDeviceId\" is not 32 hexadecimal digits; it is left out");
    FullscreenAdUnit& unit = net->legacyRewarded();
    // The flag is static because later instances share these subscriptions; subscribing on each
    // request would multiply the reloads and the reward calls.
    if (!rewardBasedEventHandlersSet) {
        // The network's unit outlives scenes; the handlers find the live instance when they run.
        unit.loadFailed.subscribe([](const eng::Unit&) {
            if (AdmobRewardManager* m = instance()) m->world().scheduler().start(m, m->reconnect());
        });
        unit.rewardReceived.subscribe([](const eng::Unit&) {
            AdmobRewardManager* m = instance();
            if (!m) return;
            if (m->rewardedHandler) m->rewardedHandler();
            m->world().scheduler().start(m, m->reconnect());
        });
        unit.hidden.subscribe([](const eng::Unit&) {
            AdmobRewardManager* m = instance();
            StandInAdNetwork* n = StandInAdNetwork::instance();
            // The reconnect after the reward may already have loaded the next video while this one
            // was still open; a load still under way makes load itself drop the request.
            if (m && n && !n->isReady(n->legacyRewarded())) n->load(n->legacyRewarded(), m->adUnitId);
        });
        rewardBasedEventHandlersSet = true;
    }
    net->load(unit, adUnitId);
}

void AdmobRewardManager::Show(std::function<void()> handler) {
    StandInAdNetwork* net = StandInAdNetwork::instance();
    if (!net || !net->isReady(net->legacyRewarded())) return;
    rewardedHandler = std::move(handler);
    net->show(net->legacyRewarded());
}

eng::Routine AdmobRewardManager::reconnect() {
    while (true) {
        // The wait comes first, so even online a failed load is retried after a second and not
        // from inside its own failure event.
        co_await eng::WaitSeconds{1};
        if (world().platform().internetReachable()) {
            RequestRewardBasedVideo();
            co_return;
        }
    }
}

}  // namespace th
