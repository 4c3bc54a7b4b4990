// Progress records: clears, endings, completion, the ending-count table, the extra-stage test and
// the completion rate.
#include <gtest/gtest.h>

#include <numeric>

#include "game/core/ending_counts.h"
#include "game/core/progress_keys.h"
#include "game/core/stage_base.h"
#include "game/core/stage_manager.h"
#include "game/services/firebase_manager.h"
#include "tests/game/support/main_scene.h"

namespace th {
namespace {

using test::GameWorld;
using test::loadMain;

// Checks how the results of plays are saved and what is derived from them. Clears and endings are
// stored as preferences whose names carry the play position. The completion keys they lead to are
// what the extra-stage test and the completion rate read. Tests that need earlier progress write
// those keys straight into the preferences before loading the main scene, then start a stage and
// report its result through the StageManager or the stage itself.
TEST(ProgressKeys, NamesFollowThePlayPosition) {
    EXPECT_EQ(clearKey(0), "STAGE0_Clear");
    EXPECT_EQ(completeKey(12), "STAGE12_Complete");
    EXPECT_EQ(gameOverKey(5, 3), "STAGE5_GAMEOVER_3");
}

// The total and the list of zeros guard the table against a slip in a single entry. The tests
// below rely on some of these values: 4, 5 and 51 have no endings, so a clear alone completes such
// a stage.
TEST(EndingCounts, SeventyThreeEndingsAndThirteenStagesWithout) {
    EXPECT_EQ(std::accumulate(kStageGameOverCount.begin(), kStageGameOverCount.end(), 0), 73);
    std::vector<int> none;
    for (int i = 0; i < 64; ++i)
        if (kStageGameOverCount[i] == 0) none.push_back(i);
    EXPECT_EQ(none, (std::vector<int>{0, 1, 2, 4, 5, 11, 14, 15, 29, 33, 45, 47, 51}));
    EXPECT_EQ(kStageGameOverCount[59], 4);
    EXPECT_EQ(kStageGameOverCount[63], 3);
}

// A clear at position p raises the unlock to p + 1, but never past 63 and never below what is
// stored: 5 gives 6, 63 stays 63, and a replay of 0 with 10 stored leaves 10. A stage without
// endings is marked complete by the same call; one with endings, such as position 3, is not.
TEST(SaveClearData, RecordsTheClearAndUnlocksTheNextPosition) {
    struct Case {
        const char* name;
        int playOkBefore;
        bool clearedBefore;
        int position;
        bool firstTime;
        int playOkAfter;
        bool completeAfter;  // the stage has no endings
    } cases[] = {
        {"first clear of position 5", 0, false, 5, true, 6, true},
        {"the last position unlocks no further", 0, false, 63, true, 63, false},
        {"a replay never lowers the unlock", 10, true, 0, false, 10, true},
        {"a stage with endings is not complete by a clear", 0, false, 3, true, 4, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameWorld g;
        // A zero in the table means that the key is not written at all, as on a new installation.
        if (c.playOkBefore) g.prefs().setInt("PLAY_OK_STAGE", c.playOkBefore);
        if (c.clearedBefore) g.prefs().setInt(clearKey(c.position), 1);
        StageManager* sm = loadMain(g);
        sm->startStage(c.position);
        // Both output variables start with the opposite of the expected value, so the test fails
        // if saveClearData leaves either of them unset.
        bool first = !c.firstTime, comp = true;
        sm->saveClearData(first, comp);
        EXPECT_EQ(first, c.firstTime);
        EXPECT_FALSE(comp);
        EXPECT_EQ(g.prefs().getInt(clearKey(c.position)), 1);
        EXPECT_EQ(g.prefs().getInt("PLAY_OK_STAGE"), c.playOkAfter);
        // The unlock is logged just when it changes; in the replay row 10 stays 10 and no line may
        // appear.
        EXPECT_EQ(g.logged("nextStageID:" + std::to_string(c.playOkAfter)), c.playOkAfter != c.playOkBefore);
        EXPECT_EQ(g.prefs().hasKey(completeKey(c.position)), c.completeAfter);
    }
}

// The completion key is deleted between two clears to show that a later clear writes it again.
// Neither output reports this: the second clear is not a first one, and comp stays false.
TEST(SaveClearData, AStageWithoutEndingsIsMarkedCompleteAtEveryClear) {
    GameWorld g;
    StageManager* sm = loadMain(g);
    sm->startStage(4);
    bool first, comp;
    sm->saveClearData(first, comp);
    g.prefs().deleteKey(completeKey(4));
    sm->saveClearData(first, comp);
    EXPECT_FALSE(first);
    EXPECT_FALSE(comp);
    EXPECT_EQ(g.prefs().getInt(completeKey(4)), 1);
}

// The return value is true just for the call that supplies the last missing ending. Seeing ending
// 0 again afterwards returns false, although the stage stays complete.
TEST(SaveGameOverData, CompleteOnceEveryEndingIsSeen) {
    GameWorld g;
    StageManager* sm = loadMain(g);
    sm->startStage(12);  // two endings
    ASSERT_EQ(sm->GetStageGameOverCount(12), 2);
    struct Step {
        int ending;
        bool becameComplete;
    } steps[] = {{0, false}, {1, true}, {0, false}};
    for (auto& s : steps) {
        SCOPED_TRACE(s.ending);
        EXPECT_EQ(sm->saveGameOverData(s.ending), s.becameComplete);
        EXPECT_TRUE(g.logged("stage:12 gameOver:" + std::to_string(s.ending) + " called"));
        EXPECT_EQ(g.prefs().getInt(gameOverKey(12, s.ending)), 1);
    }
    EXPECT_TRUE(g.logged("stage:12 completed!"));
    EXPECT_TRUE(sm->GetCompleteFlag(12));
}

// Position 3 has one ending, number 0, so number 1 lies past its count: its key is written, but
// the stage does not become complete. A stage without endings writes no key for number 0, and -1
// writes none in any row.
TEST(SaveGameOverData, EndingNumbersOutsideTheCount) {
    struct Case {
        const char* name;
        int position, ending;
        bool complete;
        const char* key;  // written, or null
    } cases[] = {
        {"-1 on a stage without endings records and completes nothing", 4, -1, false, nullptr},
        {"0 on a stage without endings records and completes nothing", 4, 0, false, nullptr},
        {"-1 on a stage with an ending completes nothing", 3, -1, false, nullptr},
        {"an ending past the count is recorded but never counted", 3, 1, false, "STAGE3_GAMEOVER_1"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameWorld g;
        StageManager* sm = loadMain(g);
        sm->startStage(c.position);
        EXPECT_EQ(sm->saveGameOverData(c.ending), c.complete);
        EXPECT_EQ(sm->GetCompleteFlag(c.position), c.complete);
        if (c.key) {
            EXPECT_EQ(g.prefs().getInt(c.key), 1);
        }
        EXPECT_FALSE(g.prefs().hasKey(gameOverKey(c.position, -1)));
        if (sm->GetStageGameOverCount(c.position) == 0) EXPECT_FALSE(g.prefs().hasKey(gameOverKey(c.position, 0)));
    }
}

// The fireplace-brick stage counts no ending: with the start button, a start before the brick plays
// the miss, whose game over leaves no ending and no completion behind.
TEST(SaveGameOverData, AnEarlyStartOnAStageWithoutEndingsRecordsNothing) {
    GameWorld g("en", test::Stages::AsAuthored);
    StageManager* sm = loadMain(g);
    ASSERT_TRUE(sm && FirebaseManager::Instance());
    FirebaseManager::Instance()->hideStartBtn = false;
    sm = loadMain(g);  // the switch is read when the stages start
    sm->startStage(51);
    g.step(2);
    g.tap("StageListWrap/RengaDanroStage/room0/startBtn");
    // Runs 480 frames, eight seconds at 60 frames a second, to let the miss play through to its
    // game over.
    g.step(60 * 8);
    EXPECT_TRUE(g.logged("stage:51 gameOver:0 called"));
    EXPECT_TRUE(g.logged("stage:51 has no endings; game over 0 is not recorded"));
    EXPECT_FALSE(g.prefs().hasKey(gameOverKey(51, 0)));
    EXPECT_FALSE(g.prefs().hasKey(completeKey(51)));
    EXPECT_FALSE(g.prefs().hasKey(clearKey(51)));
}

// The count belongs to the stage, not to the position it is played at. Position 1 has none at
// first; once the order places stage 3 there, the lookup returns the count of stage 3. Position 64
// is past the end and gives 0, with a log line naming index -1.
TEST(EndingCountLookup, FollowsTheRemoteOrder) {
    GameWorld g;
    StageManager* sm = loadMain(g);
    EXPECT_EQ(sm->GetStageGameOverCount(1), 0);
    test::applyOrder(sm, test::orderPlacing(3, 1));
    EXPECT_EQ(sm->GetStageGameOverCount(1), kStageGameOverCount[3]);
    EXPECT_EQ(sm->GetStageGameOverCount(64), 0);
    EXPECT_TRUE(g.logged("GetStageGameOverCount: no ending count for stage index -1"));
}

// For a number n, positions 0 to n - 1 must all be complete. With 20, records for 0 to 18 are one
// short and adding 19 opens it. Completing later positions does not make up for a gap: with 20
// missing, the records up to 39 do not open 40. For 0 nothing is required.
TEST(ExtraStages, OpenOnlyWhenEveryEarlierPositionIsComplete) {
    struct Case {
        const char* name;
        std::vector<int> complete;
        int num;
        bool open;
    } cases[] = {
        {"nothing needed", {}, 0, true},
        {"0 to 18 of 20", [] { std::vector<int> v(19); std::iota(v.begin(), v.end(), 0); return v; }(), 20, false},
        {"0 to 19 of 20", [] { std::vector<int> v(20); std::iota(v.begin(), v.end(), 0); return v; }(), 20, true},
        {"one gap in 40", [] {
             std::vector<int> v(40);
             std::iota(v.begin(), v.end(), 0);
             v.erase(v.begin() + 20);
             return v;
         }(),
         40, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameWorld g;
        for (int n : c.complete) g.prefs().setInt(completeKey(n), 1);
        StageManager* sm = loadMain(g);
        EXPECT_EQ(sm->CanChalengeExStage(c.num), c.open);
    }
}

// One stage is worth 100 / 64 = 1.5625 percent. The exact rate is logged, and the rounded one is
// shown. Halves go to the even neighbour: 8 stages give 12.5 and show 12, 24 give 37.5 and show
// 38, and 40 give 62.5 and show 62. Rounding halves up would show 13 and 63 instead.
TEST(CompletionRate, RoundsHalvesToEven) {
    struct Case {
        int complete;
        const char* logged;
        int shown;
    } cases[] = {{0, "rate:0", 0},     {1, "rate:1.5625", 2}, {8, "rate:12.5", 12}, {16, "rate:25", 25},
                 {24, "rate:37.5", 38}, {40, "rate:62.5", 62}, {63, "rate:98.4375", 98}, {64, "rate:100", 100}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.complete);
        GameWorld g;
        for (int n = 0; n < c.complete; ++n) g.prefs().setInt(completeKey(n), 1);
        g.prefs().setInt(completeKey(64), 1);  // beyond the title's 64 positions: not counted
        CompleteRate r = GetCompleteRate(g.world());
        EXPECT_EQ(r.shown, c.shown);
        EXPECT_TRUE(g.logged(c.logged));
    }
}

// Ends the play through the stage rather than through saveClearData, so it covers the way from the
// stage to the panel and the record.
TEST(EndingAPlay, ClearShowsThePanelAndCountsTheFirstClear) {
    GameWorld g;
    StageManager* sm = loadMain(g);
    sm->startStage(5);
    sm->crntStage->stageClear();
    EXPECT_TRUE(g.shown("Panel/SafeArea/ClearPanel"));
    EXPECT_TRUE(g.logged("初めてこのステージクリアしました"));
    // Without this the line logged by the first clear would still be found after the second.
    g.clearEvents();
    sm->crntStage->stageClear();
    EXPECT_FALSE(g.logged("初めてこのステージクリアしました"));
}

// Position 3 has a single ending, so this one game over both shows the panel and completes the
// stage.
TEST(EndingAPlay, GameOverShowsItsPanel) {
    GameWorld g;
    StageManager* sm = loadMain(g);
    sm->startStage(3);
    sm->crntStage->gameOver(0);
    EXPECT_TRUE(g.shown("Panel/SafeArea/GameOverPanel"));
    EXPECT_TRUE(sm->GetCompleteFlag(3));
}

// The completion keys run up to position 119 and stop there, well past the 64 stages of the scene.
TEST(DebugHelpers, UnlockAndCompleteEverything) {
    GameWorld g;
    StageManager* sm = loadMain(g);
    sm->CanPlayAllStages();
    EXPECT_EQ(g.prefs().getInt("TUTORIAL_DONE"), 1);
    EXPECT_EQ(g.prefs().getInt("PLAY_OK_STAGE"), 121);
    sm->Complete20Stages();
    EXPECT_TRUE(g.prefs().hasKey(completeKey(0)));
    EXPECT_TRUE(g.prefs().hasKey(completeKey(119)));
    EXPECT_FALSE(g.prefs().hasKey(completeKey(120)));
}

}  // namespace
}  // namespace th
