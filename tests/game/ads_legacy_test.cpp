// The older ad components: the rewarded-video manager loads a video when placed, one instance
// lasts the run, `Show` plays only a loaded video and runs the reward handler it was given; the
// empty components let scenes that name them load.
#include <gtest/gtest.h>

#include "game/services/ads/admob_reward_manager.h"
#include "tests/game/support/ad_world.h"

namespace th {
namespace {

nlohmann::json sceneWith(const std::string& name, const std::vector<std::string>& types) {
    nlohmann::json comps = nlohmann::json::array();
    for (auto& t : types) comps.push_back({{"type", t}});
    return {{"scene", name}, {"objects", {{{"name", name}, {"components", comps}}}}};
}

TEST(AdmobReward, LoadsWhenPlacedShowsOnlyWhatIsLoadedAndOneInstanceLasts) {
    test::AdWorld w;
    w.g.addScene(sceneWith("Older", {"AdmobRewardManager", "BannerManager", "InsteManager", "RectangleManager"}));
    w.run(0.5f);
    AdmobRewardManager* first = AdmobRewardManager::instance();
    ASSERT_TRUE(first);
    EXPECT_TRUE(w.net()->isReady(w.net()->legacyRewarded()));

    int rewards = 0;
    first->Show([&] { ++rewards; });
    EXPECT_TRUE(w.rewardedShown());
    w.run(3);  // the stand-in video runs to its end
    w.g.tap("Ads/RewardedAd/CloseBtn");
    w.run(2);  // a reward starts the reconnect routine, which loads the next one a second later
    EXPECT_EQ(rewards, 1);
    EXPECT_TRUE(w.net()->isReady(w.net()->legacyRewarded()));

    // A second one in a later scene gives way; the first keeps its subscriptions.
    w.g.addScene(sceneWith("Later", {"AdmobRewardManager"}));
    w.run(0.2f);
    EXPECT_EQ(AdmobRewardManager::instance(), first);
    EXPECT_FALSE(w.g.find("Later"));
}

TEST(AdmobReward, ShowWithNothingLoadedNeitherShowsNorKeepsTheHandler) {
    test::AdWorld w("en", AdFill::NoFill);
    w.g.addScene(sceneWith("Older", {"AdmobRewardManager"}));
    w.run(0.5f);
    AdmobRewardManager* m = AdmobRewardManager::instance();
    ASSERT_TRUE(m);
    m->Show([] {});
    EXPECT_FALSE(w.rewardedShown());
    EXPECT_FALSE(m->rewardedHandler);
}

}  // namespace
}  // namespace th
