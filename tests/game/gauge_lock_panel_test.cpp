// Gauge lock: each press raises a gauge by one segment and the full gauge drops back to empty; the
// fill shows level / segments; the lock opens on the press that meets every answer level and then
// behaves as the code locks (dead gauges, graphics gone, door tappable, closed 1.5 s later).
#include <gtest/gtest.h>

#include "game/puzzles/gauge_lock_panel_ctrl.h"
#include "tests/game/support/main_scene.h"
#include "tests/game/support/widget_scene.h"

namespace th {
namespace {

using nlohmann::json;
using test::GameWorld;

// Builds a small scene with a lock panel and a separate door, wired by object paths, and drives it
// through real button presses. Tests read the result from the gauge images and from the lock
// picture on the door.
struct GaugeLock {
    GameWorld g;
    GaugeLockPanelCtrl* panel = nullptr;
    // answers and starting levels for circle, triangle, square
    GaugeLock(std::array<int, 3> answers, std::array<int, 3> start = {0, 0, 0}, int segments = 4) {
        test::loadMain(g);
        // These paths must match the names of the nodes built below. The door and its lock sit
        // outside the panel, so they can be checked while the panel is closed.
        json ctrl = {{"type", "GaugeLockPanelCtrl"}, {"closeBtn", "Panel/closeBtn"}, {"redLamp", "Panel/redLamp"},
                     {"bolt", "Panel/bolt"}, {"PassLock", "Door/lock"}, {"closetUp", "Door"}, {"separateNum", segments}};
        json children = {test::buttonNode("closeBtn"), test::node("redLamp"), test::node("bolt")};
        // The order matches the indexes of answers and start: index 0 is circle, 1 triangle, 2
        // square.
        const char* names[] = {"circle", "triangle", "square"};
        for (int i = 0; i < 3; ++i) {
            std::string n = names[i];
            ctrl[n + "Button"] = "Panel/" + n + "Button";
            // The field names are put together from the gauge name; for circle they are
            // circleButton, _circleGauge, _circleNum and _circlePassNum.
            ctrl["_" + n + "Gauge"] = "Panel/" + n + "Gauge";
            ctrl["_" + n + "Num"] = start[i];
            ctrl["_" + n + "PassNum"] = answers[i];
            children.push_back(test::buttonNode(n + "Button"));
            children.push_back(test::node(n + "Gauge", {{{"type", "Image"}, {"raycastTarget", false}}}));
        }
        // The door starts with raycastTarget off, so finding it on after the unlock proves that
        // the panel switched it.
        json door = test::node("Door", {{{"type", "Image"}, {"raycastTarget", false}}}, {test::node("lock")});
        g.addScene({{"scene", "Gauge"}, {"objects", {door, test::node("Panel", {ctrl}, children)}}});
        g.step();
        panel = g.find("Panel")->getComponent<GaugeLockPanelCtrl>();
        g.step();
        // Drops whatever the loading recorded, so tests that compare the sound list see just their
        // own presses.
        g.clearEvents();
    }
    void press(const std::string& gauge, int times = 1) { test::press(g, "Panel/" + gauge + "Button", times); }
    float fill(const std::string& gauge) { return g.find("Panel/" + gauge + "Gauge")->getComponent<eng::Image>()->fillAmount; }
    bool locked() { return g.shown("Door/lock"); }
};

TEST(GaugeLockPanel, OpensOnThePressThatMeetsEveryLevel) {
    struct Case {
        const char* what;
        std::array<int, 3> answers, start;
        std::vector<std::pair<std::string, int>> presses;
        bool opens;
    };
    // With four segments a gauge has five levels, 0 to 4, and the fifth press from 0 returns it to
    // 0. So square pressed five times runs 1, 2, 3, 4, 0 and meets an all-zero answer on the last
    // press, while an answer of 5 is out of reach however often circle is pressed. A row may go on
    // pressing after the lock has opened; the gauges are dead by then and it stays open.
    const Case cases[] = {
        {"levels met in order", {3, 1, 2}, {0, 0, 0}, {{"circle", 3}, {"triangle", 1}, {"square", 2}}, true},
        {"any order of gauges", {3, 1, 2}, {0, 0, 0}, {{"square", 2}, {"circle", 3}, {"triangle", 1}}, true},
        {"one gauge a segment short", {3, 1, 2}, {0, 0, 0}, {{"circle", 3}, {"triangle", 1}, {"square", 1}}, false},
        {"past full and round again", {1, 0, 0}, {0, 0, 0}, {{"circle", 6}}, true},
        {"scene starting levels count", {4, 2, 0}, {3, 2, 0}, {{"circle", 1}}, true},
        {"right from the start: only a press checks, five presses come round", {0, 0, 0}, {0, 0, 0}, {{"square", 5}}, true},
        {"a level above the segments is never reached", {5, 0, 0}, {0, 0, 0}, {{"circle", 12}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GaugeLock lock(c.answers, c.start);
        // Holds even for the row whose starting levels equal the answers, since levels are
        // compared on a press and not at load.
        EXPECT_TRUE(lock.locked());
        for (auto& [gauge, n] : c.presses) lock.press(gauge, n);
        EXPECT_EQ(!lock.locked(), c.opens);
        EXPECT_EQ(lock.panel->unlocked(), c.opens);
    }
}

TEST(GaugeLockPanel, FillShowsTheLevelAndTheFullGaugeEmpties) {
    // Pressing triangle alone leaves circle and square at 0, short of 4, so the lock stays shut
    // and the gauge stays live for all six presses.
    GaugeLock lock({4, 4, 4});
    EXPECT_FLOAT_EQ(lock.fill("triangle"), 0);
    const float expected[] = {0.25f, 0.5f, 0.75f, 1, 0, 0.25f};
    for (float e : expected) {
        lock.press("triangle");
        EXPECT_FLOAT_EQ(lock.fill("triangle"), e);
    }
    // Six presses in a cycle of five levels leave the gauge at 1, which is the 0.25 read last.
    EXPECT_EQ(lock.panel->_triangleNum, 1);
    EXPECT_EQ(lock.g.soundIds(), std::vector<std::string>(6, "setitem"));
    GaugeLock three({1, 0, 3}, {0, 0, 1}, 3);  // three segments: thirds, and the start level shows at once
    EXPECT_FLOAT_EQ(three.fill("square"), 1.0f / 3);
    // From level 1 the presses give 2, 3 and 0. Level 3 meets the square answer on the way, but
    // circle is still at 0 instead of 1, so the lock stays shut and the third press counts.
    three.press("square", 3);
    EXPECT_FLOAT_EQ(three.fill("square"), 0);
}

TEST(GaugeLockPanel, AfterTheUnlockTheGaugesAreDeadAndThePanelClosesItself) {
    GaugeLock lock({1, 0, 0});
    auto* door = lock.g.find("Door")->getComponent<eng::Image>();
    lock.panel->showPanel();
    lock.press("circle");
    EXPECT_FALSE(lock.g.shown("Panel/redLamp"));
    EXPECT_FALSE(lock.g.shown("Panel/bolt"));
    EXPECT_TRUE(door->raycastTarget);
    // On a live gauge two presses would give a fill of 0.5.
    lock.press("square", 2);
    EXPECT_FLOAT_EQ(lock.fill("square"), 0);
    // This is 88 frames, just short of the 90 that make 1.5 s at 60 frames a second; the three
    // steps after it pass that mark.
    lock.g.step(60 * 3 / 2 - 2);
    EXPECT_TRUE(lock.g.shown("Panel"));
    lock.g.step(3);
    EXPECT_FALSE(lock.g.shown("Panel"));
    // The close button still works after the unlock, with its sound.
    lock.panel->showPanel();
    lock.g.clearEvents();
    test::press(lock.g, "Panel/closeBtn");
    EXPECT_FALSE(lock.g.shown("Panel"));
    EXPECT_EQ(lock.g.soundIds(), std::vector<std::string>{"btn"});
}

}  // namespace
}  // namespace th
