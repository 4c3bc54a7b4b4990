/*
 * Checks the conversion between numbers and text: the shortest text that reads back to the same
 * value, a strict reader for whole strings, and a quick reader for short decimals that may
 * decline. The quick reader is compared with std::from_chars on fixed and pseudo-random texts.
 */
#include "engine/core/number_text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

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
    // Infinity can be written but not read back: the next test expects "inf" to be refused.
    EXPECT_EQ(eng::shortestText(std::numeric_limits<double>::infinity()), "inf");
}

TEST(NumberText, ParsingTakesOnlyWholeDecimalNumbers) {
    for (const char* bad : {"", "-", "+1", "abc", "1x", "0x10", "inf", "nan", " 1", "1 ", "e5", "."})
        EXPECT_FALSE(eng::parseWholeDouble(bad).has_value()) << '"' << bad << '"';
    EXPECT_EQ(eng::parseWholeDouble("2.5e-3"), 0.0025);
    EXPECT_EQ(eng::parseWholeDouble("-0.5"), -0.5);

    const char big[] = "1e999";
    // The end pointer leaves out the terminating NUL. This reader tells overflow apart by status,
    // where parseWholeDouble just returns nothing.
    auto r = eng::parseDouble(big, big + sizeof big - 1);
    EXPECT_EQ(r.status, eng::ParseStatus::OutOfRange);
    EXPECT_FALSE(eng::parseWholeDouble("1e999").has_value());
}

// The short-decimal reader (what the browser build parses with) gives the value the standard
// library's reader gives, bit for bit, and leaves every other number to the general reader.
TEST(NumberText, ShortDecimalsReadExactlyAsTheStandardReader) {
    auto standard = [](const std::string& t) {
        double v = 0;
        std::from_chars(t.data(), t.data() + t.size(), v);
        return v;
    };
    auto quick = [](const std::string& t) { return eng::shortDecimal(t.data(), t.data() + t.size()); };
    std::vector<std::string> texts = {"0", "-0", "0.5", "-0.25", "1.", ".5", "0.1", "0.3", "123.456", "1e22",
                                      "1e-22", "4.35", "0.000123", "1E5", "2.5e+3", "999999999999999",
                                      "0.000000000000001", "3.4028234e38", "1080", "-1920.5"};
    // A fixed seed gives the same texts on each run, so a failure can be repeated.
    std::mt19937_64 rng(7);
    for (int i = 0; i < 20000; ++i) {
        char buf[48];
        // The shift leaves 53 bits, which a double holds exactly; the scale runs from 2^-90 to
        // 2^-11.
        const double v = std::ldexp(static_cast<double>(rng() >> 11), static_cast<int>(rng() % 80) - 90);
        std::snprintf(buf, sizeof buf, "%.*g", 1 + static_cast<int>(rng() % 15), (rng() & 1) ? v : -v);
        texts.push_back(buf);
    }
    int quickOnes = 0;
    for (const auto& t : texts) {
        auto q = quick(t);
        if (!q) continue;
        ++quickOnes;
        const double want = standard(t);
        // Comparing bytes also tells -0 from 0, which == does not.
        EXPECT_EQ(std::memcmp(&*q, &want, sizeof want), 0) << t << ": " << *q << " instead of " << want;
    }
    // Declined texts are skipped above, so a reader that declined everything would pass without
    // this count.
    EXPECT_GT(quickOnes, 15000);
    // Beyond what one exact operation gives: left to the general reader.
    for (const char* t : {"1234567890123456", "1e23", "1e-23", "3.4028234e38", "0.1234567890123456", "1e", "abc", ""})
        EXPECT_FALSE(quick(t).has_value()) << t;
}

}  // namespace
