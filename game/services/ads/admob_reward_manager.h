#pragma once
// The rewarded video of the older ad arrangement: one instance for the run, which loads a video
// whenever it is placed in a scene (through the stand-in network's own unit for it) and offers
// `Show` with a reward handler. Failed loads and rewards retry once a second while the device has
// no network. Nothing in the current game calls `Show`.
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/time/routine.h"
#include "game/core/live_ref.h"

namespace th {

struct AdRequest {
    std::vector<std::string> testDevices;
};

class AdmobRewardManager : public eng::Component, public Tracked {
    ENG_TYPE(AdmobRewardManager, eng::Component)
public:
    static AdmobRewardManager* instance() { return instance_.get(); }
    static inline bool rewardBasedEventHandlersSet = false;
    std::string Android_UnitID, ios_UnitID;  // from the settings when the scene leaves them empty
    std::string adUnitId;
    AdRequest adRequest;
    std::function<void()> rewardedHandler;

    void awake() override;
    void start() override;
    // Shows the loaded video and keeps `handler` for its reward; with nothing loaded, does nothing.
    void Show(std::function<void()> handler);
    void RequestRewardBasedVideo();
    // A new run of the app in the same process (tests).
    static void resetRun() { rewardBasedEventHandlersSet = false; }

private:
    eng::Routine reconnect();
    static inline LiveRef<AdmobRewardManager> instance_;
};

// Empty components of the older arrangement, kept so that scenes referring to them load.
class BannerManager : public eng::Component {
    ENG_TYPE(BannerManager, eng::Component)
};
class InsteManager : public eng::Component {
    ENG_TYPE(InsteManager, eng::Component)
};
class RectangleManager : public eng::Component {
    ENG_TYPE(RectangleManager, eng::Component)
};

}  // namespace th
