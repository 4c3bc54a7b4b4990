#pragma once
// The interstitial ad unit: keeps one loaded, shows it on request and reports its close to the
// facade so the interval runs from then. A failed load is retried after a doubling wait, counted
// down by the frame update.
#include "engine/scene/component.h"

namespace th {

class MAXInsteManager : public eng::Component {
    ENG_TYPE(MAXInsteManager, eng::Component)
public:
    std::string interstitialAdUnitId;  // from the settings; never logged
    int retryAttempt = 0;
    bool IsDisplayed = false;
    double retryWait = -1;  // seconds until the next load after a failure; < 0 none waiting

    void InitializeInterstitialAds();
    void LoadInterstitial();
    void ShowInterstitial();
    void update() override;

private:
    void OnInterstitialLoadedEvent();
    void OnInterstitialLoadFailedEvent();
    void InterstitialFailedToDisplayEvent();
    void OnInterstitialHiddenEvent();
};

}  // namespace th
