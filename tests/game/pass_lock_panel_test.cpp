// Code-lock panels: wheels count up and wrap, the answers are read from the scene's texts at every
// check (as numbers), the unlock hides the lock at once and closes the panel 1.5 s later.
#include <gtest/gtest.h>

#include "engine/ui/event_system.h"
#include "engine/ui/widgets.h"
#include "game/puzzles/four_pass_lock_panel_ctrl.h"
#include "tests/game/support/game_world.h"
#include "tests/game/support/main_scene.h"

namespace th {
namespace {

using nlohmann::json;
using test::GameWorld;

// Drives the three-wheel and four-wheel code locks through their buttons and watches the guarded
// door. lockScene builds a door, the clue texts and the panel, and Lock loads the main scene, adds
// that scene and opens the panel. The tests then press wheels and compare the digits shown, the
// lock object and the panel's own state. Time moves just when a test steps the world, so delays
// are counted in frames, 60 to the second.
constexpr int kFramesPerSecond = 60;

// A door guarded by the lock, clue texts holding the answers, and the panel from its include file.
json lockScene(bool fourWheels, const std::vector<std::string>& answers) {
    json clues = json::array();
    // The order of these names fixes the order of the answers: the first answer belongs to the
    // circle wheel, and the cross wheel is used just when there is a fourth.
    const char* names[] = {"circle", "triangle", "square", "cross"};
    json ctrl = {{"type", fourWheels ? "FourPassLockPanelCtrl" : "PassLockPanelCtrl"},
                 {"closetUp", "Door"},
                 {"PassLock", "Door/lock"}};
    for (size_t i = 0; i < answers.size(); ++i) {
        clues.push_back({{"name", names[i]}, {"components", {{{"type", "Text"}, {"text", answers[i]}}}}});
        // Points the controller at the clue object by path; for the first answer this sets
        // _circlePassText to Clues/circle. The controller gets no number here, just the place
        // where the number is written.
        ctrl[std::string("_") + names[i] + "PassText"] = std::string("Clues/") + names[i];
    }
    return {{"scene", "Lock"},
            {"objects",
             {{{"name", "Door"},
               {"rect", {{"size", {300, 300}}}},
               {"look", {{"color", "#886644"}, {"raycast", false}}},
               {"children", {{{"name", "lock"}, {"rect", {{"size", {80, 80}}}}, {"look", {{"color", "#888888"}}}}}}},
              {{"name", "Clues"}, {"children", clues}},
              {{"name", "Panel"},
               {"include", fourWheels ? "main/four_pass_lock_panel.json" : "main/pass_lock_panel.json"},
               {"components", {ctrl}}}}}};
}

// A running world with the lock panel already open. The main scene is loaded before the lock scene
// is added, and a step passes before the panel is looked up. Events are cleared last, so the
// sounds a test reads come from its own actions. The four-wheel controller is fetched as a
// PassLockPanelCtrl as well, so one pointer type serves both locks.
struct Lock {
    GameWorld g;
    PassLockPanelCtrl* panel = nullptr;
    Lock(bool four, const std::vector<std::string>& answers) {
        test::loadMain(g);
        g.addScene(lockScene(four, answers));
        g.step();
        panel = g.find("Panel")->getComponent<PassLockPanelCtrl>();
        panel->showPanel();
        g.step();
        g.clearEvents();
    }
    // Calls the button's click handler directly, without a raycast and without stepping a frame
    // between presses. Several presses can therefore land within the same frame.
    void press(const std::string& wheel, int times = 1) {
        for (int i = 0; i < times; ++i) g.find("Panel/Window/" + wheel + "Button")->getComponent<eng::Button>()->onPointerClick(eng::PointerEvent{});  // as a tap
    }
    std::string shown(const std::string& wheel) {
        return g.find("Panel/Window/" + wheel + "Button/digit")->getComponent<eng::Text>()->text;
    }
    // Reads the lock object in the scene, not the panel's flag, so a test can check that the two
    // agree.
    bool locked() { return g.shown("Door/lock"); }
};

// A check runs on each press and compares numbers, not strings, so 007 matches a wheel at 7 and
// blanks do not matter. Wheels that are not pressed stay at 0 and match an answer of 0. With 0, 0,
// 0 as the code, the first circle press moves away from the answer and the tenth comes back to it,
// which opens the lock.
TEST(PassLockPanel, OpensOnThePressThatCompletesTheCode) {
    struct Case {
        const char* what;
        std::vector<std::string> answers;
        std::vector<std::pair<std::string, int>> presses;
        bool opens;
    };
    const Case cases[] = {
        {"the code of stage 21", {"2", "8", "6"}, {{"circle", 2}, {"triangle", 8}, {"square", 6}}, true},
        {"any order of wheels", {"2", "8", "6"}, {{"square", 6}, {"circle", 2}, {"triangle", 8}}, true},
        {"one wheel short", {"2", "8", "6"}, {{"circle", 2}, {"triangle", 8}, {"square", 5}}, false},
        {"leading zeros are the same number", {"007", "0", "01"}, {{"circle", 7}, {"square", 1}}, true},
        {"blanks around the number", {" 3 ", "0", "0"}, {{"circle", 3}}, true},
        {"right from the start: only a press checks, ten presses come round", {"0", "0", "0"}, {{"circle", 10}}, true},
        {"an answer that is no number never opens", {"x", "0", "0"}, {{"circle", 10}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Lock lock(false, c.answers);
        for (auto& [wheel, n] : c.presses) lock.press(wheel, n);
        EXPECT_EQ(!lock.locked(), c.opens);
        EXPECT_EQ(lock.panel->unlocked(), c.opens);
    }
}

// The wheels start at 0 and already match the code, yet ten frames go by without opening, because
// passing time does not trigger a check.
TEST(PassLockPanel, NothingOpensBeforeAPress) {
    Lock lock(false, {"0", "0", "0"});
    lock.g.step(10);
    EXPECT_TRUE(lock.locked());
    EXPECT_EQ(lock.shown("circle"), "0");
}

// Nine presses take the wheel from 0 to 9 and the tenth wraps it to 0. The wrapping press sounds
// like the others, hence exactly ten setitem sounds.
TEST(PassLockPanel, WheelsCountUpWrapAndSoundEachPress) {
    Lock lock(false, {"5", "5", "5"});
    lock.press("triangle", 9);
    EXPECT_EQ(lock.shown("triangle"), "9");
    EXPECT_EQ(lock.panel->_triangleNum, 9);
    lock.press("triangle");
    EXPECT_EQ(lock.shown("triangle"), "0");
    EXPECT_EQ(lock.g.soundIds(), std::vector<std::string>(10, "setitem"));
}

// The answer changes from 1 to 2 after the panel has opened. If the panel had kept the old answer,
// the first press would open the lock; instead the second one does.
TEST(PassLockPanel, AnswersAreReadAtEveryCheck) {
    Lock lock(false, {"1", "0", "0"});
    lock.g.find("Clues/circle")->getComponent<eng::Text>()->text = "2";  // a stage rewrote its clue
    lock.press("circle");
    EXPECT_TRUE(lock.locked());
    lock.press("circle");
    EXPECT_FALSE(lock.locked());
}

// The press that completes the code hides the lock, the red lamp and the bolt within the same
// call, and makes the door accept raycasts, which it did not before. Just the closing of the panel
// is delayed.
TEST(PassLockPanel, UnlockHidesTheLockAtOnceAndClosesAfterOneAndAHalfSeconds) {
    Lock lock(false, {"1", "0", "0"});
    auto* door = lock.g.find("Door")->getComponent<eng::Image>();
    EXPECT_FALSE(door->raycastTarget);
    lock.press("circle");
    EXPECT_FALSE(lock.g.shown("Door/lock"));
    EXPECT_FALSE(lock.g.shown("Panel/Window/redLamp"));
    EXPECT_FALSE(lock.g.shown("Panel/Window/bolt"));
    EXPECT_TRUE(door->raycastTarget);
    // The wheels are dead from now on.
    lock.press("square", 3);
    EXPECT_EQ(lock.shown("square"), "0");
    // The delay is 60 * 3 / 2 = 90 frames. After 88 frames the panel must still be open, and after
    // 3 more, at frame 91, it must be closed.
    lock.g.step(kFramesPerSecond * 3 / 2 - 2);
    EXPECT_TRUE(lock.g.shown("Panel"));
    lock.g.step(3);
    EXPECT_FALSE(lock.g.shown("Panel"));
    // Reopened: the lock stays open and the wheels stay where they were.
    lock.panel->showPanel();
    lock.g.step();
    EXPECT_EQ(lock.shown("circle"), "1");
    EXPECT_FALSE(lock.g.shown("Panel/Window/bolt"));
}

// Half a second into the delay the button closes the panel at once. Events are cleared after the
// unlocking press so that the button's own sound is the one left in the list.
TEST(PassLockPanel, CloseButtonWorksAlsoWhileTheUnlockRuns) {
    Lock lock(false, {"1", "0", "0"});
    lock.press("circle");
    lock.g.clearEvents();
    lock.g.step(30);
    lock.g.find("Panel/Window/closeBtn")->getComponent<eng::Button>()->onPointerClick(eng::PointerEvent{});
    EXPECT_FALSE(lock.g.shown("Panel"));
    EXPECT_EQ(lock.g.soundIds(), std::vector<std::string>{"btn"});
}

TEST(PassLockPanel, ClosingKeepsTheWheels) {
    Lock lock(false, {"9", "9", "9"});
    lock.press("circle", 4);
    lock.panel->hidePanel();
    lock.panel->showPanel();
    lock.g.step();
    EXPECT_EQ(lock.shown("circle"), "4");
}

// With 1, 2 and 3 set, the first three wheels are right and the lock still holds. The cross wheel
// must reach 4: three presses are not enough and the fourth opens the lock. A fifth press leaves
// it at 4, because the wheels no longer turn after the unlock.
TEST(FourPassLockPanel, TheCrossWheelIsCheckedToo) {
    Lock lock(true, {"1", "2", "3", "4"});
    lock.press("circle", 1);
    lock.press("triangle", 2);
    lock.press("square", 3);
    EXPECT_TRUE(lock.locked());
    lock.press("cross", 3);
    EXPECT_TRUE(lock.locked());
    lock.press("cross");
    EXPECT_FALSE(lock.locked());
    lock.press("cross");
    EXPECT_EQ(lock.shown("cross"), "4");
}

// An open lock is modal: the in-stage buttons and item bar are neither drawn nor reached by a tap
// until it closes, whichever lock it is.
TEST(PassLockPanel, AnOpenLockCoversTheInStageUI) {
    for (bool four : {false, true}) {
        SCOPED_TRACE(four ? "four wheels" : "three wheels");
        Lock lock(four, four ? std::vector<std::string>{"1", "1", "1", "1"} : std::vector<std::string>{"1", "1", "1"});
        const char* controls[] = {"GameUI/child/MenuBtn", "GameUI/child/HintBtn", "GameUI/child/LBtn",
                                  "GameUI/child/RBtn", "GameUI/child/ItemBar"};
        // Casts a ray at the centre of the control and climbs from the object hit through its
        // parents. A hit on a child, such as an icon on the button, therefore counts as reaching
        // the control.
        auto reached = [&](const char* path) {
            eng::GameObject* o = lock.g.find(path);
            if (!o) return false;
            for (eng::GameObject* hit = lock.g.world().events().raycast(o->worldBounds().center()); hit;
                 hit = hit->parent())
                if (hit == o) return true;
            return false;
        };
        for (const char* c : controls) {
            SCOPED_TRACE(c);
            EXPECT_FALSE(reached(c));
        }
        EXPECT_EQ(eng::groupAlpha(lock.g.find("GameUI/child/MenuBtn")), 0.f);
        lock.panel->hidePanel();
        lock.g.step();
        for (const char* c : controls) {
            // Closing the lock does not make a hidden control visible, so just those that are
            // shown are expected to take a tap again.
            if (lock.g.shown(c)) {
                EXPECT_TRUE(reached(c)) << c;
            }
        }
        EXPECT_EQ(eng::groupAlpha(lock.g.find("GameUI/child/MenuBtn")), 1.f);
    }
}

}  // namespace
}  // namespace th
