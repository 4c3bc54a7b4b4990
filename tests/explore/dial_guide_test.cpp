// Reading code-lock dials: which presses are dials, which digits count as clues, and how far each
// turn goes.
#include <gtest/gtest.h>

#include "app/explore/dial_guide.h"

namespace {

using app::DialGuide;
using app::ShownNumbers;

const std::string kWheel = "tap Lock/Window/circleButton";
const std::string kDigit = "Lock/Window/circleButton/digit";

struct Turn {
    const char* name;
    int step;               // how far one press moves the wheel
    std::vector<int> clues;
    int showing;            // the wheel's digit now
    std::vector<std::string> offered;
};

class DialTurnTest : public ::testing::TestWithParam<Turn> {};

TEST_P(DialTurnTest, TurnsStraightToEachClue) {
    const Turn& t = GetParam();
    DialGuide g;
    ShownNumbers clues;
    for (size_t i = 0; i < t.clues.size(); ++i) clues["Room/clue" + std::to_string(i)] = t.clues[i];
    g.learnClues(clues);
    ASSERT_TRUE(g.learnPress(kWheel, {{kDigit, 0}}, {{kDigit, t.step}}));
    EXPECT_EQ(g.expand(kWheel, {{kDigit, t.showing}}), t.offered);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DialTurnTest,
    ::testing::Values(Turn{"from_zero", 1, {2, 6, 8}, 0, {"2* " + kWheel, "6* " + kWheel, "8* " + kWheel}},
                      Turn{"wraps_past_nine", 1, {2, 6, 8}, 8, {"4* " + kWheel, "8* " + kWheel}},
                      Turn{"one_press_is_plain", 1, {5}, 4, {kWheel}},
                      Turn{"already_there", 1, {7}, 7, {}},
                      Turn{"steps_of_three", 3, {1}, 0, {"7* " + kWheel}},
                      Turn{"multi_digit_clue", 1, {46}, 0, {"4* " + kWheel, "6* " + kWheel}}),
    [](const auto& info) { return std::string(info.param.name); });

struct NotADial {
    const char* name;
    ShownNumbers before, after;
};

class NotADialTest : public ::testing::TestWithParam<NotADial> {};

TEST_P(NotADialTest, IsPressedAsItIs) {
    DialGuide g;
    g.learnClues({{"Room/clue", 3}});
    EXPECT_FALSE(g.learnPress(kWheel, GetParam().before, GetParam().after));
    EXPECT_EQ(g.expand(kWheel, GetParam().after), std::vector<std::string>{kWheel});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NotADialTest,
    ::testing::Values(NotADial{"nothing_moved", {{kDigit, 0}}, {{kDigit, 0}}},
                      NotADial{"two_numbers_moved", {{kDigit, 0}, {"Other", 1}}, {{kDigit, 1}, {"Other", 2}}},
                      NotADial{"a_score_not_a_digit", {{kDigit, 10}}, {{kDigit, 11}}},
                      NotADial{"display_went_away", {{kDigit, 0}}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DialGuide, WhatADialShowedIsNoClue) {
    DialGuide g;
    // The lock panel opens showing 0 before anyone knows its digit is a dial.
    g.learnClues({{kDigit, 0}, {"Room/clue", 5}});
    EXPECT_EQ(g.clues(), (std::set<int>{0, 5}));
    g.learnPress(kWheel, {{kDigit, 0}}, {{kDigit, 1}});
    EXPECT_EQ(g.clues(), std::set<int>{5});
    // Later looks at the dial add nothing either.
    EXPECT_FALSE(g.learnClues({{kDigit, 9}}));
}

TEST(DialGuide, WithoutCluesEveryPressIsTried) {
    DialGuide g;
    g.learnPress(kWheel, {{kDigit, 0}}, {{kDigit, 1}});
    EXPECT_EQ(g.expand(kWheel, {{kDigit, 1}}), std::vector<std::string>{kWheel});
}

TEST(DialGuide, DialsWaitForAClueTheStageStillHides) {
    DialGuide g;
    g.learnPress(kWheel, {{kDigit, 0}}, {{kDigit, 1}});
    // The stage holds a number that is not shown yet (a TV not yet switched on): no press is offered.
    g.learnStageNumbers({{kDigit, 1}, {"Room/tv/code", 153}});
    EXPECT_TRUE(g.expand(kWheel, {{kDigit, 1}}).empty());
    // Once it shows, the dial turns to its digits.
    g.learnClues({{"Room/tv/code", 153}});
    EXPECT_EQ(g.expand(kWheel, {{kDigit, 1}}), (std::vector<std::string>{"2* " + kWheel, "4* " + kWheel}));
}

TEST(DialGuide, ACluesColourKeysItToTheDialMarkedSo) {
    const std::string red = "#e04545ff", blue = "#4aa3dfff";
    const std::string kOther = "tap Lock/Window/squareButton", kOtherDigit = "Lock/Window/squareButton/digit";
    DialGuide g;
    g.learnPress(kWheel, {{kDigit, 0}}, {{kDigit, 1}});
    g.markDial(kWheel, {red});
    g.learnPress(kOther, {{kOtherDigit, 0}}, {{kOtherDigit, 1}});
    g.markDial(kOther, {blue});
    app::ShownTexts texts = {{"Room/redSeven", {"7", 0, red}}, {"Room/blueFour", {"4", 0, blue}},
                             {"Room/blackTwo", {"2", 0, "#000000ff"}}};
    g.learnColours(texts);
    g.learnClues(app::numbersOf(texts));
    // The red wheel: the red digit and the one no wheel's colour claims.
    EXPECT_EQ(g.expand(kWheel, {{kDigit, 0}}), (std::vector<std::string>{"2* " + kWheel, "7* " + kWheel}));
    EXPECT_EQ(g.expand(kOther, {{kOtherDigit, 0}}), (std::vector<std::string>{"2* " + kOther, "4* " + kOther}));
}

TEST(DialGuide, RepeatedActionsReadBack) {
    EXPECT_EQ(app::splitRepeat(app::repeated(4, kWheel)).times, 4);
    EXPECT_EQ(app::splitRepeat(app::repeated(4, kWheel)).command, kWheel);
    EXPECT_EQ(app::repeated(1, kWheel), kWheel);
    // A path that merely contains "N* " is not a repeat.
    EXPECT_EQ(app::splitRepeat("tap Room/3* shelf").times, 1);
    EXPECT_EQ(app::splitRepeat("drag 0 Room/boy").command, "drag 0 Room/boy");
}

}  // namespace
