// Start-up, title and the fade transitions of the flow controller, the scene fader, and the
// developers' tools that exist only with the debug option.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "engine/scene/scene_manager.h"
#include "engine/ui/widgets.h"
#include "game/core/stage_manager.h"
#include "game/flow/scene_fader.h"
#include "game/flow/stage_select_panel_ctrl.h"
#include "game/flow/system_ui_manager.h"
#include "game/flow/title.h"
#include "game/presentation/debug_vek_main_scene.h"
#include "tests/game/support/main_scene.h"

namespace th {
namespace {

using test::GameWorld;

// Drives the title, the flow controller's fades and the scene fader step by step, and checks
// scene, cover and log at chosen frames. Most tests load a scene, clear or note the state, start a
// transition and then step either a fixed number of frames or until nothing is in progress. The
// debug tests also share a static speed index that outlives each world, so they reset it
// themselves. This helper counts exact log lines, which shows whether something happened once or
// twice.
int countLogged(GameWorld& g, const std::string& line) {
    auto l = g.logs();
    return static_cast<int>(std::count(l.begin(), l.end(), line));
}

// Steps until the controller's transition and the world's own work are both over. The limit of 300
// frames, five seconds, keeps a stuck transition from hanging the test; the checks that follow
// then fail instead.
void runOut(GameWorld& g, SystemUIManager* flow) {
    for (int f = 0; f < 300 && (flow->inTransition() || g.world().busy()); ++f) g.step();
}

TEST(Title, TheCompletionRateInEachLanguage) {
    struct Case {
        const char* lang;
        const char* text;
    } cases[] = {
        {"en", "Complete Rate:25%"},      {"fr", "Complete Rate:25%"},
        {"ja", "コンプリート率:25%"},       {"zh-Hant", "關卡結局收集率:25%"},
        {"zh-Hans", "关卡结局收集率:25%"}, {"zh", "关卡结局收集率:25%"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.lang);
        GameWorld g(c.lang);
        // 16 of the 64 stages complete gives 16 / 64 = 25%.
        for (int i = 0; i < 16; ++i) g.prefs().setInt("STAGE" + std::to_string(i) + "_Complete", 1);
        g.loadScene("Title");
        g.step();
        EXPECT_EQ(g.find("Title/CompRateText")->getComponent<eng::Text>()->text, c.text);
    }
}

TEST(Title, TheStartButtonHoldsTheLoadedMainSceneBackBrieflyAndCountsTheFirstPress) {
    GameWorld g;
    g.loadScene("Title");
    g.step();
    // The title has noted its first opening in the prefs by its first frame.
    EXPECT_EQ(g.prefs().getInt("logFirstTitleOpen"), 1);
    g.tap("Title/StartBtn");
    EXPECT_TRUE(g.shown("LoadingPanel"));
    EXPECT_TRUE(g.logged("はじめてTitleボタンおしました"));
    // Ten frames are about 0.17 s, past the 0.07 s wait but short of the hold. With 14 more it is
    // 0.4 s, beyond the 0.27 s of both together.
    g.step(10);  // 0.07 s and a frame: the load has begun, held back
    EXPECT_TRUE(g.world().scenes().busy());
    EXPECT_EQ(g.world().scenes().activeScene(), "Title");
    g.step(14);  // 0.2 s later it comes in
    EXPECT_EQ(g.world().scenes().activeScene(), "Main");
    // A second visit to the title does not count again.
    g.world().scenes().loadScene("Title");
    // Drops the message of the first press, which would otherwise still be found by the last
    // check.
    g.clearEvents();
    g.step(2);
    g.tap("Title/StartBtn");
    EXPECT_FALSE(g.logged("はじめてTitleボタンおしました"));
}

TEST(PreLoad, GoesOnToTheTitle) {
    GameWorld g;
    g.loadScene("PreLoad");
    g.step(2);
    EXPECT_EQ(g.world().scenes().activeScene(), "Title");
}

TEST(Transitions, TwoQuickRetriesStartTheStageOnce) {
    // The second call comes during the first's fade-out, or while its reload is queued.
    for (int gap : {1, 6, -1}) {
        SCOPED_TRACE(gap);
        GameWorld g;
        test::loadMain(g);
        SystemUIManager* flow = SystemUIManager::Instance();
        // Removes what loadMain logged, so that just the loads caused by the two calls are
        // counted.
        g.clearEvents();
        flow->gotoStageWithFade(2);
        if (gap > 0) g.step(gap);
        else
            for (int f = 0; f < 60 && !g.world().scenes().busy(); ++f) g.step();
        flow->gotoStageWithFade(2);
        runOut(g, flow);
        // The log counts from one, so position 2 appears as stage:3. A second start would log the
        // line again.
        EXPECT_EQ(countLogged(g, "stage:3 loaded."), 1);
        ASSERT_TRUE(StageManager::Instance());
        EXPECT_EQ(StageManager::Instance()->CrntStageID(), 2);
        EXPECT_FALSE(g.shown("SystemUI/FadePanel"));
    }
}

TEST(Transitions, TheFlowControllerSurvivesTheReloadAndItsCopyGoes) {
    GameWorld g;
    test::loadMain(g);
    SystemUIManager* flow = SystemUIManager::Instance();
    flow->gotoStageWithFade(0);
    // Enough frames for the fade-out to end and the reload to happen, with the fade-in still to
    // come.
    g.step(13);
    EXPECT_TRUE(g.logged("OnSceneLoaded"));
    runOut(g, flow);
    EXPECT_EQ(SystemUIManager::Instance(), flow);
    // True includes inactive objects, so a copy from the reloaded scene that was merely switched
    // off would also be counted.
    EXPECT_EQ(g.world().findAll<SystemUIManager>(true).size(), 1u);
    EXPECT_EQ(g.world().findAll<StageSelectPanelCtrl>(true).size(), 1u);
}

TEST(Transitions, TheFadeCoverBlocksTapsWhileItIsUp) {
    GameWorld g;
    test::loadMain(g);
    SystemUIManager* flow = SystemUIManager::Instance();
    flow->gotoSelectWithFade();
    g.step(6);
    eng::CanvasGroup* cover = flow->fadePanel.get();
    EXPECT_TRUE(cover->blocksRaycasts);
    // At half time OutCubic gives 1 - 0.5^3 = 0.875, where a linear fade would give 0.5.
    EXPECT_GT(cover->alpha, 0.5f);  // OutCubic: past half way at half time
    EXPECT_LT(cover->alpha, 1.0f);
    runOut(g, flow);
    EXPECT_TRUE(g.shown("SystemUI/SafeArea/StageSelectPanel"));
    EXPECT_FALSE(cover->gameObject()->activeSelf());
    // The alpha is back at 0 as well as the object being off, so the next fade starts from a clear
    // cover.
    EXPECT_EQ(cover->alpha, 0);
}

TEST(SceneFader, FadesLinearlyLoadsAndFadesBack) {
    GameWorld g;
    g.loadScene("Title");
    SceneFader::LoadWithFade(g.world(), "Ending", 0.5f);
    SceneFader& fader = SceneFader::get(g.world());
    g.step(15);
    // Half of the 30 frames gives 0.5. One frame changes the cover by 1/30, about 0.033, so the
    // tolerance allows one frame of difference.
    EXPECT_NEAR(fader.coverAlpha(), 0.5f, 0.04f);
    EXPECT_EQ(g.world().scenes().activeScene(), "Title");
    // Frame 32 is just past the fade-out: the new scene is active while the cover has barely begun
    // to open.
    g.step(17);
    EXPECT_EQ(g.world().scenes().activeScene(), "Ending");
    EXPECT_GT(fader.coverAlpha(), 0.8f);
    g.step(40);
    EXPECT_EQ(fader.coverAlpha(), 0);
    // The fader is kept across the scene change and not created a second time.
    EXPECT_EQ(g.world().findAll<SceneFader>(true).size(), 1u);
    // Interval 0: at once.
    SceneFader::LoadWithFade(g.world(), "Title", 0);
    g.step();
    EXPECT_EQ(g.world().scenes().activeScene(), "Title");
}

TEST(DebugTools, OnlyWithTheDebugOption) {
    for (bool debug : {false, true}) {
        SCOPED_TRACE(debug);
        // The index is static and would carry the speed chosen in an earlier test or pass into
        // this one.
        VekDebugMainScene::changetimeID = 0;
        GameWorld g;
        // Must be set before the scene loads, since the title builds its debug buttons or leaves
        // them out at that point.
        g.platform().debugTools = debug;
        g.loadScene("Title");
        g.step();
        EXPECT_EQ(g.find("Title/DebugBtns") != nullptr, debug);
        // One more stage unlocked, up to the largest value the key holds.
        const int kMax = std::numeric_limits<int>::max();
        // The step up stops at the largest int: kMax - 1 becomes kMax, and kMax stays as it is
        // instead of overflowing.
        for (auto [before, after] : {std::pair{3, 4}, std::pair{kMax - 1, kMax}, std::pair{kMax, kMax}}) {
            g.prefs().setInt("PLAY_OK_STAGE", before);
            // Called directly because the buttons do not exist without the option; the method
            // itself must then refuse to change the key.
            g.find("Title")->getComponent<Title>()->DebugBtn(1);  // as its button would
            EXPECT_EQ(g.prefs().getInt("PLAY_OK_STAGE"), debug ? after : before) << before;
        }
        test::loadMain(g);
        g.step();
        EXPECT_EQ(g.find("DebugPanel") != nullptr, debug);
        // Triple speed from the first frame on the debug panel; never for a player.
        EXPECT_EQ(g.world().clock().timeScale, debug ? 3.0f : 1.0f);
    }
}

TEST(DebugTools, SpeedButtonsAndProgressEditing) {
    VekDebugMainScene::changetimeID = 0;
    GameWorld g;
    g.platform().debugTools = true;
    test::loadMain(g);
    g.step();
    g.find("DebugPanel/ToggleBtn")->getComponent<eng::Button>()->click();
    ASSERT_TRUE(g.shown("DebugPanel/Window"));
    // Clicks a button of the debug window and returns the clock's speed afterwards. Further down
    // it also serves as a plain click, with the result ignored.
    auto speedAfterTap = [&](const char* btn) {
        g.find(std::string("DebugPanel/Window/") + btn)->getComponent<eng::Button>()->click();
        return g.world().clock().timeScale;
    };
    // The speeds go round 3, 5, 1 and back to 3, starting from the triple speed set on the first
    // frame.
    EXPECT_EQ(speedAfterTap("SpdBtn"), 5);
    EXPECT_EQ(g.find("DebugPanel/Window/SpdBtn")->getComponent<eng::Text>()->text, "SPD×5");
    EXPECT_EQ(speedAfterTap("SpdBtn"), 1);
    EXPECT_EQ(speedAfterTap("SpdBtn"), 3);
    // The second speed button moves through the same cycle from where the first one left it, so 3
    // becomes 5 again.
    EXPECT_EQ(speedAfterTap("DebSpdBtn"), 5);
    EXPECT_EQ(g.find("DebugPanel/Window/DebSpdText")->getComponent<eng::Text>()->text, "SPD5");
    EXPECT_EQ(speedAfterTap("DebSpdBtn"), 1);
    speedAfterTap("Comp39Btn");
    EXPECT_EQ(g.prefs().getInt("PLAY_OK_STAGE"), 121);
    // The button completes 39 stages, keys 0 to 38, so key 39 must be absent.
    EXPECT_TRUE(g.prefs().hasKey("STAGE38_Complete"));
    EXPECT_TRUE(g.prefs().hasKey("STAGE38_Clear"));
    EXPECT_FALSE(g.prefs().hasKey("STAGE39_Complete"));
    speedAfterTap("DelAllBtn");
    EXPECT_TRUE(g.prefs().all().empty());
    // Puts the static index back so that later tests in this process start from the first speed.
    VekDebugMainScene::changetimeID = 0;
}

}  // namespace
}  // namespace th
