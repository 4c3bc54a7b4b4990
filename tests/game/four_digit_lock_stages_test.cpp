// The sleep stage as authored: the curtains that show their digits only while shut and put the boy
// to sleep when both are, and the four-symbol lock that reads the digits drawn for this play.
#include <gtest/gtest.h>

#include <set>

#include "engine/anim/animator.h"
#include "game/puzzles/four_pass_lock_panel_ctrl.h"
#include "game/stages/props/curtain_rs.h"
#include "game/stages/stage_sleep.h"
#include "tests/game/support/stage_play.h"

namespace th::test {
namespace {

// Relative to the stage root: the shown lambda puts w.stage in front of it, while w.tap takes it
// as it stands.
const char* kCurtains = "room0/curtains";

// An empty name stands for a missing Animator, so a comparison with a state name fails instead of
// dereferencing null.
std::string playing(StagePlay& w) {
    auto* a = w.component<eng::Animator>();
    return a ? a->currentState() : "";
}

// A null reference becomes "?", which keeps the positions aligned and cannot equal the decimal
// text the digits are compared with.
std::vector<std::string> curtainTexts(StageSleep& s) {
    std::vector<std::string> out;
    for (auto& t : s.CurtainNumText) out.push_back(t.get() ? t.get()->text : "?");
    return out;
}

TEST(SleepStage, EachCurtainShowsItsDigitsWhileShutAndShuttingBothPutsTheBoyToSleep) {
    StagePlay w("SleepStage", 50);
    ASSERT_NE(w.sm, nullptr);
    auto shown = [&](const char* rel) { return w.g.shown(w.stage + "/" + kCurtains + "/" + rel); };
    EXPECT_FALSE(shown("LeftClose/digits/circleText"));
    w.tap(std::string(kCurtains) + "/LeftOpen");
    EXPECT_TRUE(shown("LeftClose/digits/circleText"));
    EXPECT_TRUE(shown("LeftClose/digits/triangleText"));
    EXPECT_FALSE(shown("RightClose/digits/squareText"));
    w.tap(std::string(kCurtains) + "/LeftClose");  // drawn open again
    w.tap(std::string(kCurtains) + "/RightOpen");
    EXPECT_TRUE(shown("RightClose/digits/crossText"));
    EXPECT_EQ(playing(w), "idle") << "one curtain shut at a time is safe";
    // The right curtain is reopened before the left is shut, so one is shut at a time; the next
    // tap on RightOpen is the first that leaves both shut.
    w.tap(std::string(kCurtains) + "/RightClose");
    w.tap(std::string(kCurtains) + "/LeftOpen");
    EXPECT_EQ(playing(w), "idle");
    w.tap(std::string(kCurtains) + "/RightOpen");
    EXPECT_EQ(playing(w), "SleepMiss");
    EXPECT_FALSE(w.g.shown("GameUI/child"));
}

TEST(SleepStage, EveryPlayDrawsItsOwnCodeAndTheLockReadsTheCurtainsOfThatPlay) {
    StagePlay w("SleepStage", 50);
    ASSERT_NE(w.sm, nullptr);
    std::set<std::vector<std::string>> codes;
    for (int play = 0; play < 4; ++play) {
        if (play > 0) {  // every start reloads the main scene
            // The reload replaces the manager, so w.sm is fetched again. The first pass skips this
            // and uses the play StagePlay has already started.
            w.sm = loadMain(w.g);
            ASSERT_NE(w.sm, nullptr);
            w.sm->startStage(50);
            w.g.step(2);
        }
        auto* stage = w.component<StageSleep>();
        ASSERT_TRUE(stage);
        ASSERT_EQ(stage->CurtainNumText.size(), 4u);
        std::vector<std::string> code = curtainTexts(*stage);
        for (size_t i = 0; i < 4; ++i) EXPECT_EQ(code[i], std::to_string(stage->CurtainNum[i]));
        codes.insert(code);
        auto* lock = stage->_fourPassLockPanelCtrl.get();
        ASSERT_TRUE(lock);
        // Pointers are compared, not strings: the lock must refer to the very Text objects the
        // curtains show.
        EXPECT_EQ(lock->_circlePassText.get(), stage->CurtainNumText[0].get());
        EXPECT_EQ(lock->_crossPassText.get(), stage->CurtainNumText[3].get());
    }
    // Draws may repeat by chance, so two different codes among four plays are enough; a size of 1
    // means all four matched.
    EXPECT_GT(codes.size(), 1u) << "the same code in every play";
}

}  // namespace
}  // namespace th::test
