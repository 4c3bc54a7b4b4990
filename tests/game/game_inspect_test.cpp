// What the headless driver reads of the game and how it starts a play.
#include <gtest/gtest.h>

#include "game/core/game_inspect.h"
#include "game/core/stage_manager.h"
#include "game/services/firebase_manager.h"
#include "tests/game/support/ad_world.h"
#include "tests/game/support/main_scene.h"

namespace th {
namespace {

using test::GameWorld;

TEST(GameInspect, CurrentStageAndInventory) {
    GameWorld g;
    StageManager* sm = test::loadMain(g);
    EXPECT_FALSE(currentStage());
    // Puts the stage at scene position 4 into play position 1, so the two numbers differ and a
    // mix-up of play and scenePos would show below.
    test::applyOrder(sm, test::orderPlacing(4, 1));
    std::string error;
    ASSERT_TRUE(startPlay(1, error)) << error;
    sm = StageManager::Instance();  // the start reloaded the main scene
    auto info = currentStage();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->play, 1);
    EXPECT_EQ(info->scenePos, 4);
    EXPECT_EQ(info->name, "StunGunTanaStage");
    EXPECT_EQ(info->path, "StageListWrap/StunGunTanaStage");
    // The room is a zero-based index and rooms is a count, so a stage with a single room reads 0
    // of 1.
    EXPECT_EQ(info->room, 0);
    EXPECT_EQ(info->rooms, 1);
    sm->addItem(7);
    sm->addItem(33);
    EXPECT_EQ(inventory(), (std::vector<int>{7, 33}));
    EXPECT_EQ(itemSlotPaths().front(), "GameUI/child/ItemBar/ItemBtn0");
}

TEST(GameInspect, StartPlaySaysWhyItCannot) {
    {
        // The inner block ends this world, in which no scene was loaded, before the second one is
        // built.
        GameWorld g;
        std::string error;
        EXPECT_FALSE(startPlay(0, error));
        EXPECT_EQ(error, "no stage controller: the main scene is not loaded");
        EXPECT_TRUE(stageEntries().empty());
    }
    GameWorld g;
    test::loadMain(g);
    std::string error;
    // Play positions are zero-based, so 64 is the first one past the end and 63, started below, is
    // the last.
    EXPECT_FALSE(startPlay(64, error));
    EXPECT_EQ(error, "no play position 64 (there are 64 stages, 0 to 63)");
    EXPECT_TRUE(startPlay(63, error));
    EXPECT_EQ(currentStage()->name, "TabascoStage");
}

TEST(GameInspect, StartingFromTheStageSelectClosesIt) {
    GameWorld g;
    // Written before the scene loads: with the tutorial marked as done, Main comes up with the
    // stage select panel open.
    g.prefs().setInt("TUTORIAL_DONE", 1);
    g.loadScene("Main");
    ASSERT_TRUE(g.shown("SystemUI/SafeArea/StageSelectPanel"));
    std::string error;
    ASSERT_TRUE(startPlay(2, error));
    EXPECT_FALSE(g.shown("SystemUI/SafeArea/StageSelectPanel"));
    EXPECT_TRUE(g.shown("StageListWrap/PrelotionStage"));
}

// A start while a result panel and its ads are up, one row per what covers the stage: the start
// closes them as a player would before the next stage shows.
constexpr const char* kGameOver = "Panel/SafeArea/GameOverPanel";
constexpr const char* kClear = "Panel/SafeArea/ClearPanel";

// The name becomes part of the test's name, and cover is a plain function pointer, so a row's
// lambda cannot capture anything and works through the AdWorld it is given.
struct CoveredRow {
    const char* name;
    void (*cover)(test::AdWorld& w);
};

const CoveredRow kCovered[] = {
    {"ClearWithInterstitial", [](test::AdWorld& w) { w.clearAt(14); }},
    {"ClearWithRectangle",
     [](test::AdWorld& w) {
         w.ads()->crntInsteInterval = 0;  // no interstitial due
         w.clearAt(5);
     }},
    {"GameOverWithRectangle",
     [](test::AdWorld& w) {
         // As in the clear row above, this keeps the interstitial away so that the rectangle is
         // what covers the panel.
         w.ads()->crntInsteInterval = 0;
         w.gameOverAt(3);
     }},
    {"GameOverWithInterstitial", [](test::AdWorld& w) { w.gameOverAt(3); }},
};

class StartOverAds : public ::testing::TestWithParam<CoveredRow> {};

TEST_P(StartOverAds, TheNextStageShowsWithNothingOverIt) {
    test::AdWorld w;
    w.g.prefs().setInt("TUTORIAL_DONE", 1);
    FirebaseManager::Instance()->first_inste_go = 0;
    GetParam().cover(w);
    // Guards the row itself: with no ad up, the checks for hidden ads after the start would pass
    // without testing anything.
    ASSERT_TRUE(w.interstitialShown() || w.mrecShown()) << "the row covers nothing";
    std::string error;
    ASSERT_TRUE(startPlay(7, error)) << error;
    // Lets time pass after the start, so an ad that came up late would be caught as well.
    w.run(1);
    EXPECT_FALSE(w.interstitialShown());
    EXPECT_FALSE(w.mrecShown());
    EXPECT_FALSE(w.g.shown(kClear));
    EXPECT_FALSE(w.g.shown(kGameOver));
    ASSERT_TRUE(currentStage());
    EXPECT_EQ(currentStage()->play, 7);
}

// The generator turns row names into test names, which googletest requires to be unique and made
// of letters, digits or underscores; a row name with a space would be rejected.
INSTANTIATE_TEST_SUITE_P(EachCover, StartOverAds, ::testing::ValuesIn(kCovered),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace th
