/*
 * Imitates an ad SDK with scheduled loads and panels in the scene. A full-screen unit goes from
 * load through a delayed finishLoad to ready, then show hands it to its panel, whose callbacks
 * raise the reward and the close. Outcomes are emitted as driver events first and then raised on
 * the unit's own subjects. Whether a load succeeds is decided when it finishes, from the ad
 * settings and the network state at that moment.
 */
#include "game/services/ads/stand_in_ad_network.h"

#include "engine/platform/platform.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "engine/time/scheduler.h"
#include "game/core/shown.h"
#include "game/services/ad_settings.h"

namespace th {

ENG_REGISTER(StandInAdNetwork)
void StandInAdNetwork::describe(eng::TypeBuilder<StandInAdNetwork>& t) {
    t.field("bannerView", &StandInAdNetwork::bannerView, "the banner placeholder at the bottom");
    t.field("mrecView", &StandInAdNetwork::mrecView, "the medium rectangle placeholder, centred");
    t.field("interstitialView", &StandInAdNetwork::interstitialView, "full-screen interstitial placeholder");
    t.field("rewardedView", &StandInAdNetwork::rewardedView, "full-screen rewarded video placeholder");
}

StandInAdNetwork* StandInAdNetwork::instance() {
    // The component may be asked for before its awake has run, so a search of the current world
    // fills the reference; it stays empty when none is found.
    if (StandInAdNetwork* live = instance_.get()) return live;
    eng::World* w = eng::World::current();
    StandInAdNetwork* found = w ? w->findFirst<StandInAdNetwork>(true) : nullptr;
    instance_.set(found);
    return found;
}

void StandInAdNetwork::awake() {
    if (!instance_.get()) instance_.set(this);
}

void StandInAdNetwork::initializeSdk() {
    if (initializedFlag_) return;
    initializedFlag_ = true;
    // The flag is up at once but the event goes through the scheduler, so isInitialized can be
    // true before subscribers are told.
    world().scheduler().after(this, 0, [this] { initialized_.onNext({}); });
}

void StandInAdNetwork::emit(const std::string& format, const std::string& event) {
    world().platform().emit({{"type", "ad"}, {"format", format}, {"event", event}});
}

void StandInAdNetwork::createBanner(const std::string&) { bannerCreated_ = true; }

void StandInAdNetwork::showBanner() {
    if (!bannerCreated_ || isShown(bannerView)) return;
    setShown(bannerView, true);
    emit("banner", "shown");
}

void StandInAdNetwork::hideBanner() {
    if (!isShown(bannerView)) return;
    setShown(bannerView, false);
    emit("banner", "hidden");
}

void StandInAdNetwork::createMRec(const std::string&) { mrecCreated_ = true; }

void StandInAdNetwork::showMRec() {
    if (!mrecCreated_ || isShown(mrecView)) return;
    setShown(mrecView, true);
    emit("mrec", "shown");
}

void StandInAdNetwork::hideMRec() {
    if (!isShown(mrecView)) return;
    setShown(mrecView, false);
    emit("mrec", "hidden");
}

bool StandInAdNetwork::bannerShown() const { return isShown(bannerView); }
bool StandInAdNetwork::mrecShown() const { return isShown(mrecView); }

void StandInAdNetwork::load(FullscreenAdUnit& unit, const std::string& unitId) {
    unit.unitId = unitId;
    if (unit.loading || unit.ready) return;
    unit.loading = true;
    ++loads_;
    const AdSettings& s = adSettings();
    double seconds = s.fill == AdFill::Slow ? s.slowLatencySeconds : s.latencySeconds;
    // The scheduler takes milliseconds: slow fill at its default of 6 seconds waits 6000.
    world().scheduler().after(this, seconds * 1000, [this, &unit] { finishLoad(unit); });
}

void StandInAdNetwork::finishLoad(FullscreenAdUnit& unit) {
    // Cleared before any event, so a loadFailed handler can call load again at once.
    unit.loading = false;
    AdSettings& s = mutableAdSettings();
    bool fails = s.fill == AdFill::NoFill || !world().platform().internetReachable();
    // The count is shared by the units and spent only by loads that would have been filled: with
    // 2, two such loads fail and the third succeeds.
    if (!fails && s.loadFailures > 0) {
        --s.loadFailures;
        fails = true;
    }
    if (fails) {
        emit(unit.format, "load_failed");
        unit.loadFailed.onNext({});
        return;
    }
    unit.ready = true;
    emit(unit.format, "loaded");
    unit.loaded.onNext({});
}

AdPlaceholderPanel* StandInAdNetwork::viewFor(const FullscreenAdUnit& unit) const {
    // Units are told apart by address; both rewarded units play in the same view.
    return &unit == &inste_ ? interstitialView.get() : rewardedView.get();
}

void StandInAdNetwork::show(FullscreenAdUnit& unit) {
    AdPlaceholderPanel* view = viewFor(unit);
    if (!unit.ready || unit.showing || !view) {
        emit(unit.format, "display_failed");
        unit.displayFailed.onNext({});
        return;
    }
    // One load buys one showing; with ready already cleared, a handler of displayed can load the
    // next ad while this one plays.
    unit.ready = false;
    unit.showing = true;
    bool isReward = &unit != &inste_;
    const AdSettings& s = adSettings();
    emit(unit.format, "shown");
    unit.displayed.onNext({});
    view->play(
        isReward ? s.videoSeconds : s.interstitialSeconds,
        [this, &unit, isReward] {
            if (!isReward) return;
            emit(unit.format, "rewarded");
            unit.rewardReceived.onNext({});
        },
        [this, &unit] {
            unit.showing = false;
            emit(unit.format, "closed");
            unit.hidden.onNext({});
        });
}

}  // namespace th
