#pragma once
// The rewarded video ad unit: keeps one loaded, plays it on request (or shows the no-stock notice),
// and hands the reward to the facade. A failed load is retried after a doubling wait, counted down
// by the frame update.
#include "engine/scene/component.h"

namespace th {

class MAXRewardManager : public eng::Component {
    ENG_TYPE(MAXRewardManager, eng::Component)
public:
    std::string rewardedAdUnitId;  // from the settings; never logged
    int retryAttempt = 0;
    double retryWait = -1;

    void InitializeRewardedAds();
    void LoadRewardedAd();
    void ShowRewardedAd();
    void update() override;

private:
    void OnRewardedAdLoadedEvent();
    void OnRewardedAdLoadFailedEvent();
    void OnRewardedAdFailedToDisplayEvent();
    void OnRewardedAdHiddenEvent();
    void OnRewardedAdReceivedRewardEvent();
};

}  // namespace th
