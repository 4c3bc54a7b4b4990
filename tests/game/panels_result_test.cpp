// The result panels and the panels around a play: skip from the game-over panel, the review
// request, the all-clear panel, interstitial counting after game overs, the menu, the tutorial.
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/ui/widgets.h"
#include "game/core/panels/clear_panel_ctrl.h"
#include "game/services/firebase_manager.h"
#include "tests/game/support/ad_world.h"

namespace th {
namespace {

using test::AdWorld;

// Plays stages to their end in an AdWorld and checks which panel, ad and saved key follows. A
// typical test sets the ad pacing or a remote flag first, ends a play with gameOverAt or clearAt,
// then taps buttons by scene path and lets time run. The order matters, because the pacing and
// flags are consulted while the play ends. Results are read from three places: panel visibility,
// the saved preferences and the log.
constexpr const char* kGameOver = "Panel/SafeArea/GameOverPanel";
constexpr const char* kClear = "Panel/SafeArea/ClearPanel";

// Closes the interstitial if the game over brought one up and does nothing otherwise, so the skip
// tests go on from the same state in both cases.
void closeInterstitial(AdWorld& w) {
    if (w.interstitialShown()) w.g.tap("Ads/InterstitialAd/CloseBtn");
}

// Follows the whole skip path: the skip button opens a check panel and takes the rectangle ad
// away, and OK closes that panel and starts the rewarded video. STAGE3_Clear must stay 0 until the
// video has run its length and been closed. After that the clear panel replaces the game-over
// panel.
TEST(GameOverPanel, SkipWithAGrantedVideoClearsTheStage) {
    AdWorld w;
    w.gameOverAt(3);
    closeInterstitial(w);
    w.g.tap(std::string(kGameOver) + "/Window/SkipBtn");
    ASSERT_TRUE(w.g.shown("Panel/SafeArea/SkipCheckPanel"));
    EXPECT_FALSE(w.mrecShown());
    w.g.tap("Panel/SafeArea/SkipCheckPanel/Window/OkBtn");
    EXPECT_FALSE(w.g.shown("Panel/SafeArea/SkipCheckPanel"));
    ASSERT_TRUE(w.rewardedShown());
    EXPECT_EQ(w.g.prefs().getInt("STAGE3_Clear", 0), 0) << "nothing before the reward";
    // The extra 0.2 s puts the close tap safely past the end of the video; a tap before the end
    // would count as closing early, as in the next test.
    w.run(mutableAdSettings().videoSeconds + 0.2f);
    w.g.tap("Ads/RewardedAd/CloseBtn");
    w.g.step(2);
    EXPECT_EQ(w.g.prefs().getInt("STAGE3_Clear", 0), 1);
    EXPECT_TRUE(w.g.shown(kClear));
    EXPECT_FALSE(w.g.shown(kGameOver));
}

// The video is closed after half a second, so no reward is granted. The three seconds that follow
// leave time for a late reward to show itself before the key is checked.
TEST(GameOverPanel, AVideoClosedEarlyLeavesTheStageAsItIs) {
    AdWorld w;
    w.gameOverAt(3);
    closeInterstitial(w);
    w.g.tap(std::string(kGameOver) + "/Window/SkipBtn");
    w.g.tap("Panel/SafeArea/SkipCheckPanel/Window/OkBtn");
    w.run(0.5f);
    w.g.tap("Ads/RewardedAd/CloseBtn");
    w.run(3);
    EXPECT_EQ(w.g.prefs().getInt("STAGE3_Clear", 0), 0);
    EXPECT_TRUE(w.g.shown(kGameOver));
}

// The comparison is strict: with first_inste_go at 3, a game over at position 3 adds nothing and
// one at position 4 adds 1. The showAd call is logged and the rectangle appears in both cases, so
// just the counting depends on the position.
TEST(GameOverPanel, CountsTowardAnInterstitialOnlyPastFirstInsteGo) {
    struct Case {
        int position;
        int counted;
    } cases[] = {{3, 0}, {4, 1}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.position);
        AdWorld w;
        FirebaseManager::Instance()->first_inste_go = 3;
        w.ads()->crntInsteInterval = 0;  // no interstitial due, so the count stays visible
        w.gameOverAt(c.position);
        EXPECT_EQ(w.ads()->crntCount, c.counted);
        EXPECT_TRUE(w.g.logged("AdManager showAd called."));
        EXPECT_TRUE(w.mrecShown());
    }
}

// With the flag off no offer appears and the row ends there. With it on, the game over is already
// in force while the offer is up, and the Japanese world shows the Japanese button. The decline
// button comes late: it is absent after 0.3 s and present after another second. Tapping it removes
// the offer, and the rectangle ad is then visible.
TEST(GameOverPanel, TheSkipOfferComesOnlyWithTheRemoteFlagAndItsDeclineAfterASecond) {
    for (bool flag : {false, true}) {
        SCOPED_TRACE(flag);
        AdWorld w("ja");
        FirebaseManager::Instance()->showSkipPanel = flag;
        w.ads()->TestNoInsteFlag = true;
        w.gameOverAt(3);
        std::string offer = std::string(kGameOver) + "/SkipPanel";
        EXPECT_EQ(w.g.shown(offer), flag);
        if (!flag) continue;
        EXPECT_TRUE(w.g.shown(offer + "/Window/SkipBtn/BtnJP"));
        EXPECT_TRUE(w.sm->gameOverFlag);
        w.g.step();
        w.run(0.3f);
        EXPECT_FALSE(w.g.shown(offer + "/Window/NoThanks"));
        w.run(1);
        ASSERT_TRUE(w.g.shown(offer + "/Window/NoThanks"));
        w.g.tap(offer + "/Window/NoThanks");
        EXPECT_FALSE(w.g.shown(offer));
        EXPECT_TRUE(w.mrecShown());
    }
}

// Position 14 itself counts, 13 does not. Showing the review stores REVIEWED as 1, and that key
// stops the next one: after a review at 14, the clear at 15 in the same world brings none. The
// rectangle ad stays hidden while the review is up.
TEST(ClearPanel, TheReviewComesFromPositionFourteenOncePerInstallation) {
    struct Case {
        int position;
        bool review;
    } cases[] = {{13, false}, {14, true}, {30, true}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.position);
        AdWorld w;
        w.ads()->crntInsteInterval = 0;  // no interstitial due
        w.clearAt(c.position);
        w.run(2);
        EXPECT_EQ(w.g.shown(std::string(kClear) + "/ReviewPanel"), c.review);
        EXPECT_EQ(w.g.prefs().getInt("REVIEWED", 0), c.review ? 1 : 0);
        EXPECT_EQ(w.mrecShown(), !c.review) << "no rectangle over the review";
        if (!c.review) continue;
        w.g.tap(std::string(kClear) + "/ReviewPanel/Window/CloseBtn");
        w.clearAt(c.position + 1);
        w.run(2);
        EXPECT_FALSE(w.g.shown(std::string(kClear) + "/ReviewPanel")) << "once per installation";
    }
}

// Position 14 would qualify for a review, but here the pacing is left alone and an interstitial
// comes up instead. REVIEWED must not be written in that case, or the installation would lose its
// one review without having seen it.
TEST(ClearPanel, NoReviewOnAClearThatBringsAnInterstitial) {
    AdWorld w;
    w.clearAt(14);
    EXPECT_TRUE(w.interstitialShown());
    w.run(2);
    EXPECT_FALSE(w.g.shown(std::string(kClear) + "/ReviewPanel"));
    EXPECT_FALSE(w.g.prefs().hasKey("REVIEWED"));
}

// Position 63 is the last of the 64. The back button replaces the next button there on every
// clear, first or later, while the all-clear panel also needs the first clear. The rectangle ad
// gives way to the all-clear panel and is shown in the other two rows.
TEST(ClearPanel, TheAllClearPanelFollowsOnlyTheFirstClearOfTheLastPosition) {
    struct Case {
        int position;
        bool firstClear;
        bool allClear;
    } cases[] = {{63, true, true}, {63, false, false}, {62, true, false}};
    for (auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.position) + (c.firstClear ? " first" : " later"));
        AdWorld w;
        w.ads()->TestNoInsteFlag = true;
        // Positions 62 and 63 are past the review threshold, so the review is marked as done
        // beforehand; otherwise it would come up and hide the rectangle ad that is checked below.
        w.g.prefs().setInt("REVIEWED", 1);
        w.clearAt(c.position, c.firstClear);
        bool last = c.position == 63;
        EXPECT_EQ(w.g.shown(std::string(kClear) + "/Window/NextBtn"), !last);
        EXPECT_EQ(w.g.shown(std::string(kClear) + "/Window/BackBtn"), last);
        w.run(1.5f);
        EXPECT_EQ(w.g.shown("Panel/SafeArea/AllClearPanel"), c.allClear);
        EXPECT_EQ(w.mrecShown(), !c.allClear);
    }
}

// Calls the two panel setters directly instead of ending a play. The clear panel gets false as its
// last argument and keeps the badge hidden; the game-over panel gets true and shows it.
TEST(ClearPanel, TheBadgeShowsOnlyWhenAsked) {
    AdWorld w;
    w.sm->startStage(2);
    w.sm->setClearPanel(true, true, false);
    EXPECT_FALSE(w.g.shown(std::string(kClear) + "/Window/CompleteWrap"));
    w.sm->setGameOverPanel(true, true);
    EXPECT_TRUE(w.g.shown(std::string(kGameOver) + "/Window/CompleteWrap"));
}

// An interval of 0 is what other tests here use to keep an interstitial from coming due. Going
// back to the stage select from the menu shows one even so.
TEST(MenuPanel, BackToTheSelectShowsAnInterstitialWhateverThePacing) {
    AdWorld w;
    w.sm->startStage(0);
    w.ads()->crntInsteInterval = 0;
    w.g.tap("GameUI/child/MenuBtn");
    ASSERT_TRUE(w.g.shown("Panel/SafeArea/MenuPanel"));
    w.g.tap("Panel/SafeArea/MenuPanel/Window/StageSelectBtn");
    EXPECT_TRUE(w.interstitialShown());
    EXPECT_FALSE(w.g.shown("Panel/SafeArea/MenuPanel"));
}

TEST(MenuPanel, TheSoundButtonTogglesTheIconWithoutAButtonSound) {
    AdWorld w;
    w.sm->startStage(1);
    w.g.tap("GameUI/child/MenuBtn");
    auto* icon = w.g.find("Panel/SafeArea/MenuPanel/Window/SoundBtn/Icon")->getComponent<eng::Image>();
    EXPECT_EQ(icon->sprite, "sound_on");
    // Opening the menu was a button tap too, so its events are dropped here to leave just those of
    // the sound button.
    w.g.clearEvents();
    w.g.tap("Panel/SafeArea/MenuPanel/Window/SoundBtn");
    EXPECT_EQ(icon->sprite, "sound_off");
    for (auto& id : w.g.soundIds()) EXPECT_NE(id, "btn");
}

// The hand is switched off before the tap so that finding it active afterwards proves that OK
// turned it on. It is looked up by path and may be absent, in which case the checks on it are left
// out.
TEST(TutorialPanel, OkFinishesItOnceAndShowsTheHand) {
    AdWorld w("en", AdFill::Fill, /*newPlayer=*/true);
    ASSERT_TRUE(w.g.shown("Panel/SafeArea/TutorialPanel"));
    eng::GameObject* hand = w.g.find(test::stagePath("RengaStage/room0/RengaTuto"));
    if (hand) hand->setActive(false);
    w.g.tap("Panel/SafeArea/TutorialPanel/Window/OkBtn");
    EXPECT_FALSE(w.g.shown("Panel/SafeArea/TutorialPanel"));
    EXPECT_EQ(w.g.prefs().getInt("TUTORIAL_DONE", 0), 1);
    EXPECT_EQ(w.g.prefs().getInt("logFirstFinishTutorial", 0), 1);
    EXPECT_TRUE(w.g.logged("はじめてTuto見終わった"));
    if (hand) {
        EXPECT_TRUE(hand->activeSelf());
    }
}

// Each press writes the key of its own page: after the first, logFirstFinishTutorialNext0 is 1
// while Next1 is still 0. The half second after each tap lets the page change before it is
// checked. The second press reaches the last page, where the next button disappears.
TEST(TutorialPanel, NextSendsThePageEventsOnTheFirstTwoPressesOnly) {
    AdWorld w("en", AdFill::Fill, true);
    const std::string next = "Panel/SafeArea/TutorialPanel/Window/NextBtn";
    w.g.tap(next);
    w.run(0.5f);
    EXPECT_EQ(w.g.prefs().getInt("logFirstFinishTutorialNext0", 0), 1);
    EXPECT_EQ(w.g.prefs().getInt("logFirstFinishTutorialNext1", 0), 0);
    EXPECT_TRUE(w.g.shown("Panel/SafeArea/TutorialPanel/Window/Page1"));
    w.g.tap(next);
    w.run(0.5f);
    EXPECT_EQ(w.g.prefs().getInt("logFirstFinishTutorialNext1", 0), 1);
    EXPECT_TRUE(w.g.shown("Panel/SafeArea/TutorialPanel/Window/Page2"));
    EXPECT_FALSE(w.g.shown(next)) << "the last page has no next";
    int logged = 0;
    // The comparisons bind before the addition, so a matching line adds 1 and any other adds 0.
    // The total of 2 means that each press logged one event and neither logged twice.
    for (auto& l : w.g.logs()) logged += l == "はじめてのNEXT0" || l == "はじめてのNEXT1";
    EXPECT_EQ(logged, 2);
    // Again goes back to the first page, writes the tutorial as done and shows the close button.
    w.g.tap("Panel/SafeArea/TutorialPanel/Window/AgainBtn");
    w.run(0.5f);
    EXPECT_TRUE(w.g.shown("Panel/SafeArea/TutorialPanel/Window/Page0"));
    EXPECT_EQ(w.g.prefs().getInt("TUTORIAL_DONE", 0), 1);
    EXPECT_TRUE(w.g.shown("Panel/SafeArea/TutorialPanel/Bg/CloseBtn"));
}

}  // namespace
}  // namespace th
