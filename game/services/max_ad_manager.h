#pragma once
// The ad facade: the game's one entry point for ads. Starts the network and the four ad units,
// shows and hides the banner and the medium rectangle, paces interstitials by a count and a
// minimum interval, hands the reward of a rewarded video to whoever asked last, and shows the
// no-internet notice when the device is offline.
#include <functional>

#include "engine/ui/widgets.h"
#include "game/core/singleton_component.h"

namespace th {

class MAXBannerManager;
class MAXRectanManager;
class MAXInsteManager;
class MAXRewardManager;
class NoInternetPnlCtrl;

class MAXAdManager : public SingletonComponent<MAXAdManager> {
    ENG_TYPE(MAXAdManager, SingletonComponent<MAXAdManager>)
public:
    bool doInitialize = true;
    eng::Ref<MAXBannerManager> bannerManager;
    eng::Ref<MAXRectanManager> rectanManager;
    eng::Ref<MAXInsteManager> insteManager;
    eng::Ref<MAXRewardManager> rewardManager;
    int insteCount = 1;
    int crntCount = 0;
    float insteInterval = 20;
    float crntInsteInterval = 0;
    float internetInterval = 0;
    float crntInternetInterval = 0;
    eng::Ref<NoInternetPnlCtrl> noInternetPnl;
    bool TestNoInsteFlag = false;
    bool LoadIsDone = false;
    std::function<void()> callback;

    void Init() override;
    void start() override;
    void update() override;

    void LoadAd();
    void ShowBanner();
    void HideBanner();
    void ShowRectangle();
    void HideRectangle();
    void AddInsteCount();
    void ShowInterstitial();
    void resetInsteTimer() { crntInsteInterval = 0; }
    void ShowRewardedAd(std::function<void()> onReward);
    bool CanShowInste() const;
    // Whether counting one more result now would bring an interstitial (the review request keeps
    // out of the way of such a result).
    bool CanShowInsteOnNextCount() const;
    static bool CheckInternet();
    // Reward received from the rewarded unit: runs the stored callback once.
    void OnRewarded();
    // The app lost (false) or regained (true) focus.
    void OnApplicationFocus(bool hasFocus);

private:
    void showNoInternet();
};

}  // namespace th
