// Shared stage helpers: the hop, the screen blocker and its animator hook, and the safe area.
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/scene/scene_manager.h"
#include "game/core/over_ray_manager.h"
#include "game/core/safe_area.h"
#include "game/core/tween_manager.h"
#include "tests/game/support/game_world.h"
#include "tests/game/support/main_scene.h"

namespace th {
namespace {

using nlohmann::json;
using test::GameWorld;

TEST(Hop, TwoHopsAtOnceBothLandWhereTheyStarted) {
    GameWorld g;
    // Only the hop height is set in the scene, so the 0.2 s checked below is the component's own
    // default.
    g.addScene({{"scene", "Hop"},
                {"objects",
                 {{{"name", "Tweens"}, {"components", {{{"type", "TweenManager"}, {"jumpPow", 40}}}}},
                  {{"name", "Boy"}, {"rect", {{"pos", {100, 500}}}}},
                  {{"name", "Spot"}, {"rect", {{"pos", {300, 520}}}}}}}});
    TweenManager* tm = TweenManager::Instance();
    ASSERT_TRUE(tm);
    EXPECT_FLOAT_EQ(tm->jumpDuration, 0.2f);
    eng::GameObject* boy = g.find("Boy");
    tm->JumpObject(boy);
    // The second hop begins before the first has landed. It must not take a height in the air as
    // its ground, or the object would come to rest away from y = 500.
    tm->JumpObject(boy);
    g.step(6);  // half way: in the air (up is smaller y)
    EXPECT_LT(boy->rect.anchoredPosition.y, 500);
    EXPECT_FLOAT_EQ(boy->rect.anchoredPosition.x, 100);
    // Together with the first six this makes 18 frames, or 0.3 s, so a 0.2 s hop is over.
    g.step(12);
    EXPECT_EQ(boy->rect.anchoredPosition, (eng::Vec2{100, 500}));
    tm->JumpObjectTo(boy, g.find("Spot"), 80, 0.5f);
    // 40 frames are about 0.67 s, longer than the 0.5 s given for this jump.
    g.step(40);
    EXPECT_EQ(boy->rect.anchoredPosition, (eng::Vec2{300, 520}));
}

TEST(ScreenBlocker, BlocksEveryTapWhileShown) {
    GameWorld g;
    StageManager* sm = test::loadMain(g);
    sm->startStage(3);
    auto* blocker = g.find("Manager")->getComponent<OverRayManager>();
    // The argument says whether touches are allowed, so false shows the blocker and true removes
    // it.
    blocker->EnableTouchScreen(false);
    EXPECT_TRUE(g.shown("OverRay"));
    g.tap("GameUI/child/MenuBtn");
    EXPECT_FALSE(g.shown("Panel/SafeArea/MenuPanel"));
    blocker->EnableTouchScreen(true);
    // The same tap now opens the menu, which shows that the blocker alone stopped it before.
    g.tap("GameUI/child/MenuBtn");
    EXPECT_TRUE(g.shown("Panel/SafeArea/MenuPanel"));
}

// Builds an animator with two states, idle and busy, each reachable from any state by its trigger.
// The caller supplies the whole busy state and so decides which hook it carries. OverRay starts
// inactive, fills the screen, sorts above the button and has a fully transparent colour, so it can
// stop taps without being seen.
json blockerScene(const json& lockedState) {
    return {{"scene", "Anim"},
            {"animations",
             {{"blockerTest",
               {{"parameters", {{"lock", "trigger"}, {"unlock", "trigger"}}},
                {"entry", "idle"},
                {"states",
                 {{"idle", {{"loop", true}, {"length", 1}, {"behaviours", {{{"type", "BaseStateMachine"}, {"canTouch", true}}}}}},
                  {"busy", lockedState}}},
                {"transitions",
                 {{{"from", "any"}, {"to", "busy"}, {"trigger", "lock"}},
                  {{"from", "any"}, {"to", "idle"}, {"trigger", "unlock"}}}}}}}},
            {"objects",
             {{{"name", "Manager"}, {"components", {{{"type", "OverRayManager"}, {"overRayCanvas", "OverRay"}}}}},
              {{"name", "Stage"}, {"components", {{{"type", "Animator"}, {"controller", "blockerTest"}}}}},
              {{"name", "Btn"}, {"rect", {{"size", {200, 200}}}}, {"look", {{"color", "#ff0000"}}},
               {"components", {{{"type", "Button"}}}}},
              {{"name", "OverRay"}, {"active", false}, {"sort", 5}, {"rect", {{"fill", true}}}, {"look", {{"color", "#00000000"}}}}}}};
}

TEST(ScreenBlocker, AnimatorStatesSwitchIt) {
    GameWorld g;
    g.addScene(blockerScene({{"loop", true}, {"length", 1}, {"behaviours", {{{"type", "BaseStateMachine"}, {"canTouch", false}}}}}));
    g.step();
    int taps = 0;
    g.find("Btn")->getComponent<eng::Button>()->onClick().subscribe([&](const eng::Unit&) { ++taps; });
    auto* anim = g.find("Stage")->getComponent<eng::Animator>();
    anim->setTrigger("lock");
    // The trigger takes effect when the animator next runs, so a frame is needed before the
    // blocker can be checked.
    g.step();
    EXPECT_TRUE(g.shown("OverRay"));
    g.tap("Btn");
    EXPECT_EQ(taps, 0);
    anim->setTrigger("unlock");
    g.step();
    EXPECT_FALSE(g.shown("OverRay"));
    g.tap("Btn");
    // The count is 1, not 2: a tap made while blocked is lost and doesn't arrive later.
    EXPECT_EQ(taps, 1);
}

TEST(ScreenBlocker, BadHookSettingsStopTheScene) {
    // The first hook gives a text where a boolean is needed; the second misspells the key. Both
    // must fail when the scene is compiled, so a misspelt setting is not passed over in silence.
    for (json bad : {json{{"type", "BaseStateMachine"}, {"canTouch", "no"}},
                     json{{"type", "BaseStateMachine"}, {"canTuoch", false}}}) {
        GameWorld g;
        std::vector<eng::SceneError> errors;
        json scene = blockerScene({{"length", 1}, {"behaviours", {bad}}});
        auto tpl = g.world().scenes().loader()->compileText(scene.dump(), "anim.json", errors);
        EXPECT_FALSE(tpl) << bad.dump();
        // This check must stop the test, because front() on an empty list is undefined.
        ASSERT_FALSE(errors.empty());
        // The message must contain the place of the faulty hook, here the first entry of its
        // behaviours list.
        EXPECT_NE(errors.front().text().find("behaviours/0"), std::string::npos) << errors.front().text();
    }
}

TEST(SafeAreaPanel, FillsExactlyTheSafeArea) {
    GameWorld g;
    // Set before the main scene loads, so the panel fits itself to it from the start. On a screen
    // 1920 high, the top anchor is 96 / 1920 = 0.05 and the bottom one (96 + 1728) / 1920 = 0.95.
    g.platform().safeArea = {0, 96, 1080, 1728};
    test::loadMain(g);
    eng::GameObject* area = g.find("Panel/SafeArea");
    EXPECT_EQ(area->rect.anchorMin, (eng::Vec2{0, 0.05f}));
    EXPECT_EQ(area->rect.anchorMax, (eng::Vec2{1, 0.95f}));
    EXPECT_EQ(area->worldBounds().y, 96);
    g.platform().safeArea = {0, 0, 1080, 1920};  // a rotation or a new window size
    // One frame is enough for the panel to follow a changed area, with no reload of the scene.
    g.step();
    EXPECT_EQ(area->rect.anchorMin, (eng::Vec2{0, 0}));
    EXPECT_EQ(area->rect.anchorMax, (eng::Vec2{1, 1}));
}

}  // namespace
}  // namespace th
