#include "engine/core/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(NumberText, ShortestTextReadsBackExactly) {
    struct Case {
        double value;
        const char* text;
    } cases[] = {{0.1, "0.1"}, {1.2000000000000002, "1.2000000000000002"}, {-2, "-2"}, {1e30, "1e+30"}, {0, "0"}};
    for (const auto& c : cases) {
        EXPECT_EQ(eng::shortestText(c.value), c.text);
        EXPECT_EQ(eng::parseWholeDouble(c.text), c.value) << c.text;
    }
    EXPECT_EQ(eng::shortestText(1.2f), "1.2");  // a float prints as the float it is, not its double widening
    EXPECT_EQ(eng::shortestText(std::numeric_limits<double>::infinity()), "inf");
}

TEST(NumberText, ParsingTakesOnlyWholeDecimalNumbers) {
    for (const char* bad : {"", "-", "+1", "abc", "1x", "0x10", "inf", "nan", " 1", "1 ", "e5", "."})
        EXPECT_FALSE(eng::parseWholeDouble(bad).has_value()) << '"' << bad << '"';
    EXPECT_EQ(eng::parseWholeDouble("2.5e-3"), 0.0025);
    EXPECT_EQ(eng::parseWholeDouble("-0.5"), -0.5);

    const char big[] = "1e999";
    auto r = eng::parseDouble(big, big + sizeof big - 1);
    EXPECT_EQ(r.status, eng::ParseStatus::OutOfRange);
    EXPECT_FALSE(eng::parseWholeDouble("1e999").has_value());
}

}  // namespace
