// The extra-block gate: which positions a scheme lets through, which notice answers a refusal, and
// the stage select's and the driver's answers to a locked block.
#include <gtest/gtest.h>

#include "game/core/game_inspect.h"
#include "game/core/stage_manager.h"
#include "game/flow/ex_gate.h"
#include "game/flow/system_ui_manager.h"
#include "tests/game/support/main_scene.h"

namespace th {
namespace {

using test::GameWorld;

// Checks the gate at three levels: the bare rule as a table, the flow controller's reaction to a
// refusal, and the error text of the driver's start. The rule gets its knowledge of progress
// through a callback, so the table needs no world or saved data. The other tests write completion
// keys to the prefs and set the static scheme by hand once the main scene is loaded, then ask for
// a position.
TEST(ExtraBlockGate, TheTableOfSchemesAndPositions) {
    struct Case {
        ExType scheme;
        int position;
        int completeUpTo;  // positions 0 .. completeUpTo-1 are complete
        bool allowed;
        ExNotice notice;
    } cases[] = {
        {ExType::None, 63, 0, true, ExNotice::None},
        {ExType::EX20, 19, 0, true, ExNotice::None},
        {ExType::EX20, 25, 19, false, ExNotice::EX},  // position 19 not complete
        {ExType::EX20, 25, 20, true, ExNotice::None},
        {ExType::EX20, 63, 20, true, ExNotice::None},  // EX20 has one block only
        {ExType::EX204060, 19, 0, true, ExNotice::None},
        {ExType::EX204060, 39, 20, true, ExNotice::None},  // needs only 0-19
        {ExType::EX204060, 39, 19, false, ExNotice::EX},
        {ExType::EX204060, 45, 39, false, ExNotice::SX},  // needs 0-39
        {ExType::EX204060, 45, 40, true, ExNotice::None},
        {ExType::EX204060, 60, 59, false, ExNotice::ZX},
        {ExType::EX204060, 60, 60, true, ExNotice::None},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(exTypeName(c.scheme) + " position " + std::to_string(c.position));
        // The callback answers whether positions 0 to n-1 are complete. For position 25 under EX20
        // the gate needs 20 of them: with completeUpTo 19 the question 20 <= 19 fails and the EX
        // notice is due, with 20 it passes.
        ExGate g = exGateFor(c.scheme, c.position, [&](int n) { return n <= c.completeUpTo; });
        EXPECT_EQ(g.allowed, c.allowed);
        EXPECT_EQ(g.notice, c.notice);
    }
    // A scheme value outside the enum is refused even when all is complete, and has no notice to
    // show.
    ExGate unknown = exGateFor(static_cast<ExType>(7), 0, [](int) { return true; });
    EXPECT_FALSE(unknown.allowed);
    EXPECT_EQ(unknown.notice, ExNotice::None);
}

// Marks positions 0 to n-1 complete, so n is a count and not the last position.
void completeUpTo(GameWorld& g, int n) {
    for (int i = 0; i < n; ++i) g.prefs().setInt("STAGE" + std::to_string(i) + "_Complete", 1);
}

TEST(ExtraBlockGate, FromTheSelectALockedBlockShowsItsNoticeAndStays) {
    GameWorld g;
    g.prefs().setInt("TUTORIAL_DONE", 1);
    g.loadScene("Main");
    ASSERT_TRUE(g.shown("SystemUI/SafeArea/StageSelectPanel"));
    StageManager::exType = ExType::EX20;
    completeUpTo(g, 19);
    SystemUIManager* flow = SystemUIManager::Instance();
    // True asks for the notice on a refusal. Position 19 is the one still missing, since the call
    // above completed 0 to 18.
    flow->ExTypeGotoStage(25, true);
    g.step(60);
    EXPECT_TRUE(g.shown("SystemUI/SafeArea/ExAlertPanel"));
    EXPECT_TRUE(g.shown("SystemUI/SafeArea/StageSelectPanel"));
    // -1 means that no stage has been started.
    EXPECT_EQ(StageManager::Instance()->CrntStageID(), -1);
    // The notice closes with its button and the button sound.
    g.clearEvents();
    g.tap("SystemUI/SafeArea/ExAlertPanel/Window/CloseBtn");
    EXPECT_FALSE(g.shown("SystemUI/SafeArea/ExAlertPanel"));
    EXPECT_EQ(g.soundIds(), std::vector<std::string>{"btn"});
}

TEST(ExtraBlockGate, WithoutTheNoticeARefusalFadesBackToTheSelect) {
    GameWorld g;
    StageManager* sm = test::loadMain(g);
    sm->startStage(19);
    StageManager::exType = ExType::EX20;
    SystemUIManager* flow = SystemUIManager::Instance();
    flow->ExTypeGotoStage(20, false);  // as the clear panel's next button
    EXPECT_TRUE(g.shown("SystemUI/FadePanel"));
    // Half a second is enough for the cover to close, the select to appear and the cover to go
    // again.
    g.step(30);
    EXPECT_FALSE(g.shown("SystemUI/SafeArea/ExAlertPanel"));
    EXPECT_TRUE(g.shown("SystemUI/SafeArea/StageSelectPanel"));
    EXPECT_FALSE(g.shown("SystemUI/FadePanel"));
}

TEST(ExtraBlockGate, TheDriversStartAnswersALockedBlockWithItsNotice) {
    GameWorld g;
    test::loadMain(g);
    StageManager::exType = ExType::EX204060;
    // Completes 0 to 38. That leaves position 45 one short of its 0 to 39, while position 39 needs
    // just 0 to 19 and can start below.
    completeUpTo(g, 39);
    std::string error;
    EXPECT_FALSE(startPlay(45, error));
    EXPECT_EQ(error, "play position 45 is locked: positions 0 to 39 are not all complete (notice sxAlertPanel shown)");
    EXPECT_TRUE(g.shown("SystemUI/SafeArea/SxAlertPanel"));
    // The refusal must leave the driver usable: the next start succeeds although a notice is still
    // up.
    ASSERT_TRUE(startPlay(39, error)) << error;
    EXPECT_EQ(currentStage()->play, 39);
}

}  // namespace
}  // namespace th
