// Decorations and effects of the room props: the plant that falls on the FallNum-th tap, the vase
// and window that alternate, the TV that slides aside (and back only when it may), the lamp that bobs and ignores taps meanwhile, the hop that stops,
// the rain, the halo and the self-removing effect.
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/scene/world.h"
#include "engine/ui/widgets.h"
#include "game/stages/props/kanyo.h"
#include "game/stages/props/light_top.h"
#include "game/stages/props/tv_set_move_rs.h"
#include "game/stages/props/window.h"
#include "tests/game/support/game_world.h"
#include "tests/game/support/main_scene.h"

namespace th {
namespace {

using nlohmann::json;
using test::GameWorld;

// A controller whose states are named after the triggers that enter them, so the current state
// tells the last trigger fired.
json recorder(const std::string& name, const std::vector<std::string>& triggers, const std::vector<std::string>& bools = {}) {
    // Each state loops, so the recorder stays where the last trigger put it until another one
    // arrives.
    json params = json::object(), states = {{"idle", {{"loop", true}, {"length", 1}}}}, trans = json::array();
    for (auto& t : triggers) {
        params[t] = "trigger";
        states[t] = {{"loop", true}, {"length", 1}};
        // Starting from "any" lets a trigger be followed from whichever state is current, not only
        // from idle.
        trans.push_back({{"from", "any"}, {"to", t}, {"trigger", t}});
    }
    for (auto& b : bools) {
        params[b] = "bool";
        states[b] = {{"loop", true}, {"length", 1}};
        // A bool needs two transitions, out on true and back on false, so the state follows the
        // parameter both ways. States entered by a trigger have no way back to idle.
        trans.push_back({{"from", "idle"}, {"to", b}, {"bool", b}, {"value", true}});
        trans.push_back({{"from", b}, {"to", "idle"}, {"bool", b}, {"value", false}});
    }
    return {{name, {{"parameters", params}, {"entry", "idle"}, {"states", states}, {"transitions", trans}}}};
}

// A world with the main scene running stage 3 and the props under test added as a second scene.
// Each test or table row builds its own, so tap counts and open flags never carry over.
struct Props {
    GameWorld g;
    explicit Props(json animations, json objects) {
        test::loadMain(g)->startStage(3);
        g.addScene({{"scene", "Props"}, {"animations", animations}, {"objects", objects}});
        g.step();
        // Drops what loading and the first frame recorded, so a later soundIds() holds only what
        // the test caused.
        g.clearEvents();
    }
    std::string state(const std::string& path) {
        // The animator needs a frame to act on a trigger or bool that was just set. Reading the
        // state therefore moves time on by one frame, which matters when counting frames.
        g.step();
        return g.find(path)->getComponent<eng::Animator>()->currentState();
    }
    void call(const std::string& path, const std::string& method) {
        // Offers the method by name to each component on the object, so a test need not fetch the
        // prop's type first. The Animator beside the prop gets the call too.
        for (auto& c : g.find(path)->components()) c->invoke(method);
    }
};

TEST(PropDecorations, PlantFallsOnTheTapNumberedFallNum) {
    struct Case {
        int fallNum;
        std::vector<std::string> states;  // after each tap
    };
    // With FallNum 3, taps 1 and 2 only sway the plant, tap 3 drops it and tap 4 leaves it fallen.
    // Zero and negative numbers drop it on the first tap, so the check cannot be a plain equality
    // with the tap number.
    const Case cases[] = {
        {3, {"Yurashi", "Yurashi", "YurashiOchi", "YurashiOchi"}},
        {1, {"YurashiOchi", "YurashiOchi"}},
        {0, {"YurashiOchi"}},
        {-4, {"YurashiOchi"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("FallNum " + std::to_string(c.fallNum));
        Props p(recorder("kanyo_test", {"Yurashi", "YurashiOchi"}),
                {{{"name", "Plant"}, {"components", {{{"type", "Kanyo"}, {"FallNum", c.fallNum}}, {{"type", "Animator"}, {"controller", "kanyo_test"}}}}}});
        for (size_t i = 0; i < c.states.size(); ++i) {
            p.call("Plant", "Yurashi");
            EXPECT_EQ(p.state("Plant"), c.states[i]) << "tap " << i + 1;
        }
        // TapNum starts at 1 and keeps counting after the fall: the four taps of the first row end
        // at 5.
        EXPECT_EQ(p.g.find("Plant")->getComponent<Kanyo>()->TapNum, 1 + static_cast<int>(c.states.size()));
    }
}

TEST(PropDecorations, VaseSwingsToTheOtherSideEachTap) {
    Props p(recorder("kabin_test", {"RightMove", "LeftMove"}),
            {{{"name", "Vase"}, {"components", {{{"type", "Kabin"}}, {{"type", "Animator"}, {"controller", "kabin_test"}}}}}});
    // The third tap proves that the vase alternates; two taps alone would also pass if it stopped
    // on the left.
    for (const char* want : {"RightMove", "LeftMove", "RightMove"}) {
        p.call("Vase", "TapMe");
        EXPECT_EQ(p.state("Vase"), want);
    }
}

TEST(PropDecorations, SlidingTvComesBackOnlyWhenItMayReturn) {
    struct Case {
        bool noReturn;
        std::vector<std::string> states;  // after each tap
        std::vector<bool> left;
    };
    // With NoReturn true the taps alternate Left, Right, Left. With it false each tap gives Left
    // and isLeft stays true.
    const Case cases[] = {
        {true, {"Left", "Right", "Left"}, {true, false, true}},
        {false, {"Left", "Left", "Left"}, {true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.noReturn ? "NoReturn set" : "NoReturn cleared");
        Props p(recorder("tv_move_test", {"Left", "Right"}),
                {{{"name", "TV"},
                  {"components", {{{"type", "TVsetMoveRS"}, {"NoReturn", c.noReturn}}, {{"type", "Animator"}, {"controller", "tv_move_test"}}}}}});
        auto* tv = p.g.find("TV")->getComponent<TVsetMoveRS>();
        for (size_t i = 0; i < c.states.size(); ++i) {
            p.call("TV", "TapMe");
            EXPECT_EQ(p.state("TV"), c.states[i]) << "tap " << i + 1;
            EXPECT_EQ(tv->isLeft, c.left[i]) << "tap " << i + 1;
        }
    }
}

TEST(PropDecorations, WindowStaysOpenUntilTheClosingClipEnds) {
    // Animator and left pane both point at the object itself, so one object stands for the whole
    // window and one animator shows its state.
    Props p(recorder("window_test", {"open", "close"}),
            {{{"name", "Win"},
              {"rect", {{"size", {100, 100}}}},
              {"look", {{"color", "#888888"}}},
              {"components", {{{"type", "Window"}, {"_animator", "Win"}, {"leftWindow", "Win"}}, {{"type", "Button"}}, {{"type", "Animator"}, {"controller", "window_test"}}}}}});
    auto* win = p.g.find("Win")->getComponent<Window>();
    auto* btn = p.g.find("Win")->getComponent<eng::Button>();
    btn->onPointerClick(eng::PointerEvent{});
    EXPECT_EQ(p.state("Win"), "open");
    EXPECT_TRUE(win->isOpen);
    btn->onPointerClick(eng::PointerEvent{});
    EXPECT_EQ(p.state("Win"), "close");
    // Starting to close does not clear isOpen; that waits for CloseFlag().
    EXPECT_TRUE(win->isOpen);
    btn->onPointerClick(eng::PointerEvent{});  // still "open" as far as the window knows: it closes again
    EXPECT_EQ(p.state("Win"), "close");
    // The recorder's states carry no clip events, so the test itself makes the call that marks the
    // end of closing.
    win->CloseFlag();
    btn->onPointerClick(eng::PointerEvent{});
    EXPECT_EQ(p.state("Win"), "open");
    // One sound for each of the four taps, the repeated close included; CloseFlag() adds none.
    EXPECT_EQ(p.g.soundIds(), (std::vector<std::string>{"window", "window", "window", "window"}));
}

TEST(PropDecorations, LampBobsOnceAndIgnoresTapsMeanwhile) {
    Props p(json::object(), {{{"name", "Lamp"},
                              {"rect", {{"pos", {300, 400}}, {"size", {100, 100}}}},
                              {"look", {{"color", "#888888"}}},
                              {"components", {{{"type", "LightTop"}}}}}});
    auto* img = p.g.find("Lamp")->getComponent<eng::Image>();
    eng::GameObject* lamp = p.g.find("Lamp");
    p.call("Lamp", "PushMe");
    // Taps are shut out by making the image no raycast target, so the flag is checked instead of
    // sending a second tap.
    EXPECT_FALSE(img->raycastTarget);
    p.g.step(30);
    EXPECT_LT(lamp->rect.anchoredPosition.y, 400 - 50);  // up (y grows downward)
    p.g.step(50);  // 1.3 s in: on its way back down
    EXPECT_FALSE(img->raycastTarget);
    // 110 frames in all, about 1.8 s at 60 a second: the bob is over and the lamp must be back at
    // exactly 400, or repeated taps would make it drift.
    p.g.step(30);
    EXPECT_TRUE(img->raycastTarget);
    EXPECT_FLOAT_EQ(lamp->rect.anchoredPosition.y, 400);
}

TEST(PropDecorations, HopStopsWhereItIsAndRestartsWhenShown) {
    Props p(recorder("pyon_test", {}, {"pyon"}),
            {{{"name", "Hop"}, {"components", {{{"type", "PyonOff"}}, {{"type", "Animator"}, {"controller", "pyon_test"}}}}}});
    // No method has been called yet: the prop sets its bool by itself once it is shown.
    EXPECT_EQ(p.state("Hop"), "pyon");
    p.call("Hop", "pyonOff");
    EXPECT_EQ(p.state("Hop"), "idle");
    // Hiding and showing the object is all that happens between idle and pyon, so the restart
    // comes from activation.
    p.g.find("Hop")->setActive(false);
    p.g.find("Hop")->setActive(true);
    EXPECT_EQ(p.state("Hop"), "pyon");
}

TEST(PropEffects, RainMakesADropEveryFrameAfterAFifthOfASecond) {
    Props p(json::object(),
            {{{"name", "Rain"},
              {"rect", {{"size", {1080, 1920}}}},
              {"components", {{{"type", "AmeManager"}, {"TsubuPre", "Rain/drop"}, {"AmeTsubuWrap", "Rain/wrap"}}}},
              {"children",
               {{{"name", "drop"}, {"active", false}, {"rect", {{"pos", {0, 300}}, {"size", {12, 40}}}}, {"look", {{"color", "#7fb8e6"}}}},
                {{"name", "wrap"}, {"rect", {{"fill", true}}}}}}}});
    // Drops are made under the wrap, so its child count is the number of drops alive.
    eng::GameObject* wrap = p.g.find("Rain/wrap");
    // With the frame from the constructor this makes 11 frames, about 0.18 s, just short of the
    // delay.
    p.g.step(10);
    EXPECT_EQ(wrap->children().size(), 0u);
    p.g.step(10);  // past 0.2 s: one drop a frame
    size_t afterTwenty = wrap->children().size();
    // 21 frames are 0.35 s, so about 9 drops are due after the 0.2 s delay; 7 leaves some slack.
    // None is old enough to have gone.
    EXPECT_GE(afterTwenty, 7u);
    p.g.step(60);  // each drop lasts half a second, so about 30 are alive
    size_t alive = wrap->children().size();
    EXPECT_GE(alive, 28u);
    EXPECT_LE(alive, 32u);
    for (eng::GameObject* d : wrap->children()) {
        EXPECT_GE(d->rect.localScale.x, 0.2f);
        EXPECT_LE(d->rect.localScale.x, 1.1f);
        // The area is 1080 wide with its middle at 540. Drops may start from 500 left of it to 510
        // right of it, with one unit allowed for rounding.
        EXPECT_GE(d->worldPosition().x, 540 - 500 - 1);
        EXPECT_LE(d->worldPosition().x, 540 + 510 + 1);
    }
    EXPECT_FALSE(p.g.world().busy()) << "the rain never holds a settle back";
}

TEST(PropEffects, HaloTurnsADegreeAFrameAndEffectsRemoveThemselves) {
    Props p(json::object(), {{{"name", "Halo"}, {"components", {{{"type", "GokouManager"}}}}},
                             {{"name", "Puff"}, {"components", {{{"type", "DestoryMe"}}}}}});
    float before = p.g.find("Halo")->rect.rotation;
    p.g.step(10);
    // The turn is counted per frame, so 10 frames give 10 degrees; the direction is left open.
    EXPECT_FLOAT_EQ(std::abs(p.g.find("Halo")->rect.rotation - before), 10);
    p.g.step(75);  // 1.4 s after its start
    EXPECT_TRUE(p.g.find("Puff"));
    // 96 frames, 1.6 s, since the start: the effect must have removed itself between this check
    // and the one before.
    p.g.step(10);
    EXPECT_FALSE(p.g.find("Puff"));
}

}  // namespace
}  // namespace th
