#pragma once
// The ad network the facade talks to, standing in for the mediation SDK: banner and medium
// rectangle views, and an interstitial and a rewarded video unit that load (fill, no fill or slow,
// by the ad settings), report readiness and play as full-screen placeholders drawn by the game.
// Every view shown, closed or rewarded is also a driver event {"type":"ad",...}.
#include <string>

#include "engine/streams/stream.h"
#include "engine/ui/widgets.h"
#include "game/core/live_ref.h"
#include "game/services/ads/ad_placeholder_panel.h"

namespace th {

// One full-screen unit: load, ready, show, and the events of the SDK.
struct FullscreenAdUnit {
    explicit FullscreenAdUnit(std::string f) : format(std::move(f)) {}
    std::string format;  // "interstitial", "rewarded"
    std::string unitId;  // never logged
    bool ready = false;
    bool loading = false;
    bool showing = false;
    eng::Subject<eng::Unit> loaded, loadFailed, displayFailed, displayed, clicked, hidden, rewardReceived;
};

class StandInAdNetwork : public eng::Component, public Tracked {
    ENG_TYPE(StandInAdNetwork, eng::Component)
public:
    eng::ObjRef bannerView, mrecView;
    eng::Ref<AdPlaceholderPanel> interstitialView, rewardedView;

    static StandInAdNetwork* instance();
    void awake() override;

    // SDK set-up.
    void setSdkKey(const std::string& key) { sdkKey_ = key; }
    void initializeSdk();
    eng::Observable<eng::Unit> sdkInitialized() const { return initialized_.asObservable(); }
    bool isInitialized() const { return initializedFlag_; }

    // Banner at the bottom centre, medium rectangle centred.
    void createBanner(const std::string& unitId);
    void showBanner();
    void hideBanner();
    void createMRec(const std::string& unitId);
    void showMRec();
    void hideMRec();
    bool bannerShown() const;
    bool mrecShown() const;

    FullscreenAdUnit& interstitial() { return inste_; }
    FullscreenAdUnit& rewarded() { return reward_; }
    // The older rewarded-video component's own unit (it plays in the rewarded view).
    FullscreenAdUnit& legacyRewarded() { return legacyReward_; }
    void load(FullscreenAdUnit& unit, const std::string& unitId);
    bool isReady(const FullscreenAdUnit& unit) const { return unit.ready; }
    void show(FullscreenAdUnit& unit);
    int loadsRequested() const { return loads_; }

private:
    void finishLoad(FullscreenAdUnit& unit);
    void emit(const std::string& format, const std::string& event);
    AdPlaceholderPanel* viewFor(const FullscreenAdUnit& unit) const;
    std::string sdkKey_;  // never logged
    bool initializedFlag_ = false;
    bool bannerCreated_ = false, mrecCreated_ = false;
    eng::Subject<eng::Unit> initialized_;
    FullscreenAdUnit inste_{"interstitial"}, reward_{"rewarded"}, legacyReward_{"legacy_rewarded"};
    int loads_ = 0;
    static inline LiveRef<StandInAdNetwork> instance_;
};

}  // namespace th
