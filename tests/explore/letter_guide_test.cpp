// Reading letter-lock wheels: which presses are wheels, which words count as clues, and which
// letter each wheel of a row is turned to.
#include <gtest/gtest.h>

#include "app/explore/letter_guide.h"

namespace {

using app::LetterGuide;
using app::ShownTexts;

std::string wheel(int i) { return "tap Lock/Window/wheel" + std::to_string(i); }
std::string display(int i) { return "Lock/Window/wheel" + std::to_string(i) + "/letter"; }

// Four wheels in a row showing `letters`, and whatever else is readable.
ShownTexts row(const std::string& letters, ShownTexts more = {}) {
    for (size_t i = 0; i < letters.size(); ++i) more[display(static_cast<int>(i))] = {std::string(1, letters[i]), 100.0f + 200 * i};
    return more;
}

LetterGuide learnedRow() {
    LetterGuide g;
    std::string now = "AAAA";
    for (int i = 0; i < 4; ++i) {
        std::string next = now;
        next[i] = 'B';
        EXPECT_TRUE(g.learnPress(wheel(i), row(now), row(next)));
        now = next;
    }
    return g;
}

TEST(LetterGuide, EachWheelTurnsToTheLetterOfTheClueWordAtItsPlace) {
    LetterGuide g = learnedRow();
    EXPECT_EQ(g.wheels(), 4u);
    EXPECT_EQ(g.expand(wheel(2), row("BBBB")), std::vector<std::string>{wheel(2)});  // no clue yet: plain presses
    EXPECT_TRUE(g.learnClues(row("BBBB", {{"Room/book/word", {"LIVE", 500}}, {"Room/start", {"START", 300}},
                                          {"Room/title", {"Set the word", 500}}})));
    EXPECT_EQ(g.words(), (std::set<std::string>{"LIVE", "START"}));
    EXPECT_EQ(g.expand(wheel(0), row("BBBB")), std::vector<std::string>{"until " + display(0) + "=L: " + wheel(0)});
    EXPECT_EQ(g.expand(wheel(2), row("BBBB")), std::vector<std::string>{"until " + display(2) + "=V: " + wheel(2)});
    EXPECT_TRUE(g.expand(wheel(1), row("BIBB")).empty());  // already on its letter
    // The row's order is read on screen, not from the order the wheels were found.
    ShownTexts swapped = row("BBBB");
    std::swap(swapped[display(0)].x, swapped[display(3)].x);
    EXPECT_EQ(g.expand(wheel(0), swapped), std::vector<std::string>{"until " + display(0) + "=E: " + wheel(0)});
}

TEST(LetterGuide, WhatIsNotAWheelOrAClue) {
    LetterGuide g;
    EXPECT_FALSE(g.learnPress(wheel(0), row("A"), row("A")));                                     // nothing moved
    EXPECT_FALSE(g.learnPress(wheel(0), {{"Lock/n", {"1", 0}}}, {{"Lock/n", {"2", 0}}}));        // a digit is a dial's
    EXPECT_FALSE(g.learnPress(wheel(0), row("AA"), row("BB")));                                    // two letters moved
    EXPECT_FALSE(g.learnPress("drag 0 Lock/Window/wheel0", row("A"), row("B")));                   // not a press
    EXPECT_FALSE(g.learnClues({{"Room/sign", {"Live", 0}}, {"Room/x", {"X", 0}}, {"Room/long", {"ABCDEFGHI", 0}}}));
}

TEST(LetterGuide, TurnsReadBack) {
    auto t = app::splitUntil("until Lock/Window/wheel1/letter=V: tap Lock/Window/wheel1");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->display, "Lock/Window/wheel1/letter");
    EXPECT_EQ(t->letter, "V");
    EXPECT_EQ(t->command, "tap Lock/Window/wheel1");
    EXPECT_FALSE(app::splitUntil("tap Lock/Window/wheel1"));
}

}  // namespace
