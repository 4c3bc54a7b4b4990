// Interstitial pacing through the result panels, the reward callback, load retries and the
// no-internet notice, against the stand-in ad network.
#include <gtest/gtest.h>

#include "game/core/panels/clear_panel_ctrl.h"
#include "game/services/max_inste_manager.h"
#include "game/services/max_reward_manager.h"
#include "tests/game/support/ad_world.h"

namespace th {
namespace {

using test::AdWorld;

// Positions count from zero, so clearAt(1) is a result at the second one. The count reads 0
// afterwards because reaching the ad step resets it.
TEST(InterstitialPacing, TheFirstResultOfTheSecondPositionShowsOne) {
    AdWorld w;
    w.clearAt(1);
    EXPECT_TRUE(w.interstitialShown());
    EXPECT_EQ(w.ads()->crntCount, 0);
    EXPECT_EQ(w.count("interstitial:shown"), 1);
}

// Eight results over 100 seconds of game time, so neither a growing count nor the passing of time
// brings an ad at position 0.
TEST(InterstitialPacing, NeverThroughTheCountAtPositionZero) {
    AdWorld w;
    for (int i = 0; i < 4; ++i) {
        w.clearAt(0);
        w.gameOverAt(0);
        w.run(25);
    }
    // The log count covers the whole run and would catch an ad that came and went;
    // interstitialShown() sees only the final state.
    EXPECT_EQ(w.count("interstitial:shown"), 0);
    EXPECT_FALSE(w.interstitialShown());
}

TEST(InterstitialPacing, NoneBeforeTheIntervalAfterOneClosedThenAtOnce) {
    AdWorld w;
    w.clearAt(1);
    ASSERT_TRUE(w.interstitialShown());
    w.run(0.5f);
    w.g.tap("Ads/InterstitialAd/CloseBtn");
    EXPECT_FALSE(w.interstitialShown());
    // Closing restarts the interval clock, so it reads under a second here.
    EXPECT_LT(w.ads()->crntInsteInterval, 1.0f);
    // Results keep counting but show nothing until the interval has run out since the close.
    for (int i = 0; i < 3; ++i) w.clearAt(2);
    EXPECT_EQ(w.count("interstitial:shown"), 1);
    // The count is held, not dropped, while the interval blocks: three results leave 3, and the
    // next result after the wait shows an ad at once and sets it back to 0.
    EXPECT_EQ(w.ads()->crntCount, 3);
    w.run(w.ads()->insteInterval);
    w.clearAt(2);
    EXPECT_EQ(w.count("interstitial:shown"), 2);
    EXPECT_EQ(w.ads()->crntCount, 0);
}

// The reset does not depend on an ad appearing: with nothing loaded the attempt is only logged,
// and counting starts over.
TEST(InterstitialPacing, TheCountResetsEvenWithoutAnAdLoaded) {
    AdWorld w("en", AdFill::NoFill);
    w.clearAt(1);
    EXPECT_FALSE(w.interstitialShown());
    EXPECT_EQ(w.ads()->crntCount, 0);
    EXPECT_TRUE(w.g.logged("読み込めてません！"));
}

// The flag has to be set before clearAt(1), which would otherwise show an ad. The direct call then
// covers the path that does not go through a result panel.
TEST(InterstitialPacing, TheTestSwitchSuppressesEveryInterstitial) {
    AdWorld w;
    w.ads()->TestNoInsteFlag = true;
    w.clearAt(1);
    w.ads()->ShowInterstitial();
    EXPECT_EQ(w.count("interstitial:shown"), 0);
}

TEST(RewardedVideo, OnlyTheLatestCallbackRunsAndOnlyOnce) {
    AdWorld w("en", AdFill::NoFill);
    int first = 0, second = 0;
    w.ads()->ShowRewardedAd([&] { ++first; });
    EXPECT_TRUE(w.g.shown("Panel/SafeArea/NoZaikoPanel"));
    EXPECT_FALSE(w.rewardedShown());
    // The network fills again; the next load brings a video.
    mutableAdSettings().fill = AdFill::Fill;
    // Changing the fill setting loads nothing by itself, so a load is requested here instead of
    // waiting for the retry timer.
    w.ads()->rewardManager->LoadRewardedAd();
    w.run(0.1f);
    w.ads()->ShowRewardedAd([&] { ++second; });
    ASSERT_TRUE(w.rewardedShown());
    // Runs just past the countdown. The reward is checked before the close button is tapped, so it
    // comes from the video ending, not from closing.
    w.run(mutableAdSettings().videoSeconds + 0.2f);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    w.g.tap("Ads/RewardedAd/CloseBtn");
    w.run(0.1f);
    w.ads()->OnRewarded();  // a stray second reward finds no callback
    EXPECT_EQ(second, 1);
}

TEST(RewardedVideo, ClosedBeforeTheCountdownEndsGivesNothing) {
    AdWorld w;
    int rewards = 0;
    w.ads()->ShowRewardedAd([&] { ++rewards; });
    ASSERT_TRUE(w.rewardedShown());
    w.run(0.5f);
    w.g.tap("Ads/RewardedAd/CloseBtn");
    // Waiting on after the close would expose a reward that arrives late.
    w.run(5);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(w.count("rewarded:closed"), 1);
    EXPECT_EQ(w.count("rewarded:rewarded"), 0);
    // A new video is loaded after the close.
    EXPECT_TRUE(w.net()->isReady(w.net()->rewarded()));
}

TEST(AdLoading, FailedLoadsRetryAfterADoublingWaitAndASuccessResetsIt) {
    resetAdSettings();
    AdWorld w("en", AdFill::NoFill);
    MAXInsteManager* inste = w.ads()->insteManager.get();
    ASSERT_TRUE(inste);
    // The first load has already failed by the time the world is built, so the counter starts at
    // 1.
    EXPECT_EQ(inste->retryAttempt, 1);
    // Each further attempt comes 2, 4, then 8 seconds (game time) after the failure before it.
    for (int attempt = 1; attempt <= 3; ++attempt) {
        int frames = 0;
        // The limit of 1200 frames, 20 seconds, makes a retry that never comes fail the checks
        // below instead of looping forever.
        while (inste->retryAttempt == attempt && frames < 60 * 20) {
            w.g.step();
            ++frames;
        }
        // The wait is two to the power of the attempt: for attempt 2, 1 << 2 gives 4 seconds, or
        // about 240 frames.
        double waited = frames / 60.0, expected = 1 << attempt;
        EXPECT_EQ(inste->retryAttempt, attempt + 1);
        EXPECT_NEAR(waited, expected, 0.1) << "attempt " << attempt;
    }
    mutableAdSettings().fill = AdFill::Fill;
    // Three more failures leave the counter at 4, so the pending wait is 16 seconds; 17 covers it.
    w.run(17);
    EXPECT_EQ(inste->retryAttempt, 0);
    EXPECT_TRUE(w.net()->isReady(w.net()->interstitial()));
}

TEST(AdLoading, SomeFirstLoadsFailThenTheAdsFill) {
    // Set before the facade starts: the first two loads fail.
    resetAdSettings();
    mutableAdSettings().loadFailures = 2;
    test::GameWorld g2;
    test::loadMain(g2);
    g2.step(3);
    // Confirms that a load really failed first; without this the later success would prove nothing
    // about retrying.
    EXPECT_FALSE(StandInAdNetwork::instance()->isReady(StandInAdNetwork::instance()->interstitial()));
    g2.step(60 * 5);  // retried after 2 s, then 4 s
    EXPECT_TRUE(StandInAdNetwork::instance()->isReady(StandInAdNetwork::instance()->interstitial()));
    EXPECT_TRUE(StandInAdNetwork::instance()->isReady(StandInAdNetwork::instance()->rewarded()));
}

TEST(NoInternet, OfflineShowsTheNoticeWhichClosesOnlyOnceOnlineAndThenStartsTheAds) {
    resetAdSettings();
    test::GameWorld g;
    g.platform().forcedOffline = true;
    test::loadMain(g);
    g.step(3);
    MAXAdManager* ads = MAXAdManager::Instance();
    ASSERT_TRUE(ads);
    EXPECT_TRUE(g.shown("Ads/NoInternetPanel"));
    EXPECT_FALSE(ads->LoadIsDone);
    g.tap("Ads/NoInternetPanel/Window/OkBtn");
    EXPECT_TRUE(g.shown("Ads/NoInternetPanel"));
    g.platform().forcedOffline = false;
    g.tap("Ads/NoInternetPanel/Window/OkBtn");
    EXPECT_FALSE(g.shown("Ads/NoInternetPanel"));
    EXPECT_TRUE(ads->LoadIsDone);
    g.step(3);
    EXPECT_TRUE(StandInAdNetwork::instance()->isReady(StandInAdNetwork::instance()->rewarded()));
    // Going offline again is found by the periodic check.
    g.platform().forcedOffline = true;
    // 70 frames is a little over a second, so the check has to come round within that time.
    g.step(70);
    EXPECT_TRUE(g.shown("Ads/NoInternetPanel"));
}

TEST(AdSettings, WrongTypesAreReportedByKeyAndKeepTheDefaults) {
    test::GameWorld g;
    // One wrong value of each kind: a number for a text, a number inside a nested object, an
    // unknown word and a negative count. The valid banner id beside the bad mrec entry must still
    // be taken.
    configureAds(g.world(), {{"adSdkKey", 7}, {"adUnits", {{"banner", "0123456789abcdef"}, {"mrec", 3}}},
                             {"ads", "sometimes"}, {"adLoadFailures", -2}});
    EXPECT_EQ(adSettings().sdkKey, "");
    EXPECT_EQ(adSettings().bannerAdUnitId, "0123456789abcdef");
    EXPECT_EQ(adSettings().mrecAdUnitId, "");
    EXPECT_EQ(adSettings().fill, AdFill::Fill);
    EXPECT_EQ(adSettings().loadFailures, 0);
    for (const char* key : {"adSdkKey", "adUnits.mrec", "ads", "adLoadFailures"})
        EXPECT_TRUE(g.logged(std::string("[Settings] \"") + key + "\"") || [&] {
            // Accepts the quoted key anywhere in a log line, so the wording around it may differ.
            // Nested keys are reported by dotted path, as in adUnits.mrec.
            for (auto& l : g.logs())
                if (l.find(std::string("\"") + key + "\"") != std::string::npos) return true;
            return false;
        }()) << key;
    for (auto& l : g.logs()) EXPECT_EQ(l.find("0123456789abcdef"), std::string::npos) << "an identifier was logged";
    // The settings outlive the world, so the banner id would otherwise carry over into later
    // tests.
    resetAdSettings();
}

}  // namespace
}  // namespace th
