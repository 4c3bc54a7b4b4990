// The knob lock and the letter lock: wheels wrap (knob 3 -> 0, "W" -> "A"), the answer is checked
// only after a press, the letter lock compares case-sensitively and only the answer's letters, and
// after the unlock the letter wheels are dead while the knobs stay live and can unlock again.
#include <gtest/gtest.h>

#include "game/puzzles/rotary_puzzle.h"
#include "game/puzzles/word_puzzle.h"
#include "tests/game/support/main_scene.h"
#include "tests/game/support/widget_scene.h"

namespace th {
namespace {

using nlohmann::json;
using test::GameWorld;

// The panel of its own small scene, as no stage opens the knob lock; it starts hidden and opens
// only through the scene's binding of showPnl on the "open" button.
struct WheelLock {
    GameWorld g;
    WheelLockPanel* panel = nullptr;
    WheelLock(const std::string& type, json extra = json::object()) {
        test::loadMain(g);
        json ctrl = {{"type", type}, {"closeBtn", "Panel/closeBtn"}, {"redLampAndBolt", "Panel/lamp"}};
        // The extra settings go in last, so a test can add a key such as "answer" or replace one
        // of the defaults above.
        ctrl.update(extra);
        json children = {test::buttonNode("closeBtn"), test::node("lamp")};
        json buttons = json::array();
        for (int i = 0; i < 4; ++i) {
            children.push_back(test::buttonNode("wheel" + std::to_string(i), type == "WordPuzzle" ? "?" : ""));
            // The list order fixes the numbering: wheel i here is position i of the answer.
            buttons.push_back("Panel/wheel" + std::to_string(i));
        }
        // Has to be set before the panel node is built, because the node takes a copy of ctrl and
        // would miss a later change.
        ctrl["puzzleBtns"] = buttons;
        json panelNode = test::node("Panel", {ctrl}, children);
        panelNode["active"] = false;
        json open = test::buttonNode("open");
        // Relies on buttonNode putting the clickable component second, at index 1. The value is a
        // list holding one binding.
        open["components"][1]["onClick"] = {{{"target", "Panel"}, {"method", "showPnl"}}};
        g.addScene({{"scene", "Wheels"}, {"objects", {panelNode, open}}});
        g.step();
        // Fetched by the base type, so one fixture serves both the knob lock and the letter lock.
        panel = g.find("Panel")->getComponent<WheelLockPanel>();
    }
    // Clears the recorded events after opening, so later checks on sounds and log lines see only
    // what happened since. Tests that open the panel twice depend on this.
    void open() {
        test::press(g, "open");
        g.step();
        g.clearEvents();
    }
    void press(int wheel, int times = 1) { test::press(g, "Panel/wheel" + std::to_string(wheel), times); }
    // The lamp goes away on the press that completes the answer, well before the panel closes, so
    // a hidden lamp is how the tests read "unlocked".
    bool lampShown() { return g.shown("Panel/lamp"); }
    std::string letters() {
        std::string s;
        for (int i = 0; i < 4; ++i) s += g.find("Panel/wheel" + std::to_string(i) + "/label")->getComponent<eng::Text>()->text;
        return s;
    }
    float rotation(int knob) { return g.find("Panel/wheel" + std::to_string(knob))->rect.rotation; }
};

TEST(RotaryPuzzle, KnobsTurnAQuarterClockwiseAndWrap) {
    WheelLock lock("RotaryPuzzle");
    EXPECT_FALSE(lock.g.shown("Panel"));  // nothing opens it but the scene's binding
    lock.open();
    EXPECT_TRUE(lock.g.shown("Panel"));
    auto* rot = static_cast<RotaryPuzzle*>(lock.panel);
    // Five presses make one full turn and one more: the fourth must read 0 rather than 360, and
    // the fifth 90 again. The index below wraps the same way, 5 presses giving 1.
    const float expected[] = {90, 180, 270, 0, 90};
    for (float e : expected) {
        lock.press(1);
        EXPECT_FLOAT_EQ(lock.rotation(1), e);
    }
    EXPECT_EQ(rot->knobIndex[1], 1);
    EXPECT_EQ(rot->puzzleKnobs.size(), 4u);
    EXPECT_TRUE(lock.g.soundIds().empty());  // knobs turn without a sound
}

TEST(RotaryPuzzle, AnswerIsZeroOneTwoThreeAndTheKnobsStayLive) {
    struct Case {
        const char* what;
        // Pairs of knob and number of presses, played in the order written. Knob 0 already stands
        // at its answer, 0, so the solution takes 1 + 2 + 3 = 6 taps.
        std::vector<std::pair<int, int>> presses;
        bool opens;
    };
    const Case cases[] = {
        {"six taps from the start", {{1, 1}, {2, 2}, {3, 3}}, true},
        {"any order", {{3, 3}, {1, 1}, {2, 2}}, true},
        {"knob 0 four times comes back and opens nothing", {{0, 4}}, false},
        {"one knob off", {{1, 1}, {2, 2}, {3, 2}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new lock for each case, since knob positions would otherwise carry over into the next
        // one.
        WheelLock lock("RotaryPuzzle");
        lock.open();
        for (auto& [knob, n] : c.presses) lock.press(knob, n);
        EXPECT_EQ(!lock.lampShown(), c.opens);
    }
    WheelLock lock("RotaryPuzzle");
    lock.open();
    lock.press(1);
    lock.press(2, 2);
    lock.press(3, 3);
    // The panel closes itself a second and a half after the unlock: 90 steps at 60 a second, plus
    // two to be past the edge.
    lock.g.step(60 * 3 / 2 + 2);
    EXPECT_TRUE(lock.g.logged("クリアしました"));
    EXPECT_FALSE(lock.g.shown("Panel"));
    // Reopened, a knob still turns; round and back to the answer unlocks again.
    lock.open();
    // The knobs still stand at 0 1 2 3, so the first three presses spoil the answer and the fourth
    // restores it. The log line must come from this second unlock, as open() dropped the first
    // one.
    lock.press(0, 4);
    EXPECT_FLOAT_EQ(lock.rotation(0), 0);
    lock.g.step(60 * 3 / 2 + 2);
    EXPECT_TRUE(lock.g.logged("クリアしました"));
    EXPECT_FALSE(lock.g.shown("Panel"));
}

TEST(WordPuzzle, WheelsRunThroughTheFourteenLettersAndWrap) {
    WheelLock lock("WordPuzzle", {{"answer", "LIVE"}});
    lock.open();
    EXPECT_EQ(lock.letters(), "AAAA");
    std::string seen;
    // The wheel starts on "A", which is not recorded before the first press, so the sequence
    // begins with "B" and the fourteenth press brings "A" back.
    for (int i = 0; i < 14; ++i) {
        lock.press(0);
        seen += lock.letters().substr(0, 1);
    }
    EXPECT_EQ(seen, "BDEHIKLMOTUVWA");
    EXPECT_EQ(lock.g.soundIds(), std::vector<std::string>(14, "setitem"));
}

TEST(WordPuzzle, OpensOnTheTapThatSpellsTheAnswer) {
    // Taps from "A" to each letter: L 7, I 5, V 12, E 3.
    struct Case {
        const char* what;
        std::string answer;
        std::vector<std::pair<int, int>> presses;
        bool opens;
    };
    // The default word fails because "S" is not among the fourteen letters; its wheel is just sent
    // round to "A". In the "AAAA" case the wheels match from the start, but the check runs only on
    // a press, so the lock opens on the fourteenth.
    const Case cases[] = {
        {"LIVE, wheels in order", "LIVE", {{0, 7}, {1, 5}, {2, 12}, {3, 3}}, true},
        {"LIVE, the last letter set first", "LIVE", {{3, 3}, {2, 12}, {1, 5}, {0, 7}}, true},
        {"one letter off", "LIVE", {{0, 7}, {1, 5}, {2, 12}, {3, 2}}, false},
        {"lower case never opens", "live", {{0, 7}, {1, 5}, {2, 12}, {3, 3}}, false},
        {"all A at the start opens only after a tap (round and back)", "AAAA", {{2, 14}}, true},
        {"a shorter word: the wheels beyond it do not count", "AB", {{3, 1}, {1, 1}}, true},
        {"the default TEST cannot be spelled", "TEST", {{0, 10}, {1, 3}, {2, 14}, {3, 10}}, false},
        {"longer than the wheels never opens", "LIVED", {{0, 7}, {1, 5}, {2, 12}, {3, 3}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WheelLock lock("WordPuzzle", {{"answer", c.answer}});
        lock.open();
        for (auto& [wheel, n] : c.presses) lock.press(wheel, n);
        EXPECT_EQ(!lock.lampShown(), c.opens);
    }
}

TEST(WordPuzzle, AfterTheUnlockTheWheelsAreDeadAndThePanelClosesItself) {
    // A one-letter answer, so a single press of wheel 0 unlocks and the other wheels do not
    // matter.
    WheelLock lock("WordPuzzle", {{"answer", "B"}});
    lock.open();
    lock.press(0);
    EXPECT_FALSE(lock.lampShown());
    // Were the wheels still live, these presses would leave "HABA": wheel 0 four letters on from
    // "A" and wheel 2 one on.
    lock.press(0, 3);
    lock.press(2);
    EXPECT_EQ(lock.letters(), "BAAA");
    // Brackets the 90-step delay: after 88 steps the panel is still up and nothing is logged, and
    // three more carry it past the mark.
    lock.g.step(60 * 3 / 2 - 2);
    EXPECT_TRUE(lock.g.shown("Panel"));
    EXPECT_FALSE(lock.g.logged("クリアしました"));
    lock.g.step(3);
    EXPECT_TRUE(lock.g.logged("クリアしました"));
    EXPECT_FALSE(lock.g.shown("Panel"));
    lock.open();
    lock.press(0);
    EXPECT_EQ(lock.letters(), "BAAA");
    test::press(lock.g, "Panel/closeBtn");
    EXPECT_FALSE(lock.g.shown("Panel"));
    // The press on the dead wheel must be silent as well, so the close button's sound is the only
    // one since reopening.
    EXPECT_EQ(lock.g.soundIds(), std::vector<std::string>{"btn"});
}

}  // namespace
}  // namespace th
