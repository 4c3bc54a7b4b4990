#pragma once
// The main scene with the ad facade and its stand-in network, for tests of ads, hints and the
// result panels: ad settings reset per test, the driver's ad events recorded, and short cuts to
// the facade, the network and the panels.
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "game/core/stage_manager.h"
#include "game/services/ad_settings.h"
#include "game/services/ads/stand_in_ad_network.h"
#include "game/services/max_ad_manager.h"
#include "tests/game/support/main_scene.h"

namespace th::test {

class AdWorld {
public:
    explicit AdWorld(const std::string& language = "en", AdFill fill = AdFill::Fill, bool newPlayer = false)
        : g(language) {
        resetAdSettings();
        AdSettings& s = mutableAdSettings();
        s.fill = fill;
        s.videoSeconds = 2;
        s.interstitialSeconds = 1;
        auto previous = g.platform().eventSink;
        g.platform().eventSink = [this, previous](const nlohmann::json& e) {
            if (e.value("type", "") == "ad") adEvents.push_back(e.value("format", "") + ":" + e.value("event", ""));
            if (previous) previous(e);
        };
        sm = loadMain(g, newPlayer);
        g.step(3);  // the ads start and the first loads come in
    }
    ~AdWorld() { resetAdSettings(); }

    MAXAdManager* ads() const { return MAXAdManager::Instance(); }
    StandInAdNetwork* net() const { return StandInAdNetwork::instance(); }
    // Runs frames for `seconds` of game time.
    void run(float seconds) { g.step(static_cast<int>(seconds * 60.0f + 0.5f)); }
    bool interstitialShown() const { return g.shown("Ads/InterstitialAd"); }
    bool rewardedShown() const { return g.shown("Ads/RewardedAd"); }
    bool mrecShown() const { return g.shown("Ads/MRecAd"); }
    int count(const std::string& adEvent) const {
        int n = 0;
        for (auto& e : adEvents) n += e == adEvent;
        return n;
    }
    // A play at `position` ending in the clear or game-over panel, run until its ads are asked for.
    void clearAt(int position, bool firstTime = false) {
        sm->startStage(position);
        sm->setClearPanel(true, firstTime, false);
        run(1);
    }
    void gameOverAt(int position) {
        sm->startStage(position);
        sm->setGameOverPanel(true, false);
        run(1);
    }

    GameWorld g;
    StageManager* sm = nullptr;
    std::vector<std::string> adEvents;
};

}  // namespace th::test
