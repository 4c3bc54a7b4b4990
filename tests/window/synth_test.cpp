// The synthesised sounds: every effect the game asks for exists, is audible, is its own, and the
// music loops without a seam.
#include "backends/common/synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace {

// The sound IDs of the audio service's table.
const std::vector<std::string> kGameIds = {
    "btn", "clear", "gameover", "getitem", "setitem", "opendoor", "batan", "robberlaugh0", "robberlaugh1",
    "robberdamage0", "robberdamage1", "robberangry", "boyglad", "boysad", "boyyaa", "boyuwa", "boywaa", "gan",
    "gan1", "pan", "chin", "fall", "hasami", "tanse", "machinegun", "window", "robberuo", "jaguchi", "break",
    "gaan", "curtain", "tokai", "biribiri", "drink", "chon", "congratu", "punch", "fire", "bomb", "pan2",
    "pishi", "kusai", "watergun", "splash"};

// The largest distance from zero on either side, or 0 for no samples. A NaN is passed over, since
// std::max keeps m when the comparison with it is false.
float peak(const backend_common::Samples& s) {
    float m = 0;
    for (float v : s) m = std::max(m, std::fabs(v));
    return m;
}

TEST(Synth, EveryGameSoundHasAnAudibleEffectOfItsOwn) {
    ASSERT_EQ(kGameIds.size(), 44u);
    // The two iterators come from separate calls, so effectIds() has to hand back the same
    // container each time.
    std::set<std::string> known(backend_common::effectIds().begin(), backend_common::effectIds().end());
    // Compared as sets, so order is free but an ID missing from either side fails.
    EXPECT_EQ(known, std::set<std::string>(kGameIds.begin(), kGameIds.end()));
    std::set<std::vector<float>> seen;
    for (const auto& id : kGameIds) {
        SCOPED_TRACE(id);
        backend_common::Samples s = backend_common::synthesiseEffect(id, 22050);
        ASSERT_FALSE(s.empty());
        // At 22050 samples a second this allows 44100 samples, two seconds.
        EXPECT_LE(s.size(), 22050u * 2) << "effects are short";
        EXPECT_GT(peak(s), 0.5f);
        EXPECT_LE(peak(s), 1.0f);
        // Checked apart from the peak, which would not show a NaN.
        EXPECT_TRUE(std::all_of(s.begin(), s.end(), [](float v) { return std::isfinite(v); }));
        // A sound that stops far from zero jumps to silence, and the jump is heard as a click.
        EXPECT_LT(std::fabs(s.back()), 0.01f) << "ends without a click";
        // The insert fails only if an earlier effect has exactly the same samples.
        EXPECT_TRUE(seen.insert(s).second) << "sounds the same as another effect";
    }
}

// IDs match by exact case, and a sample rate of zero gives an empty result even for a known ID.
TEST(Synth, UnknownOrCaseChangedIdsMakeNoSound) {
    EXPECT_TRUE(backend_common::synthesiseEffect("Btn", 22050).empty());
    EXPECT_TRUE(backend_common::synthesiseEffect("", 22050).empty());
    EXPECT_TRUE(backend_common::synthesiseEffect("btn", 0).empty());
}

TEST(Synth, MusicIsAQuietSeamlessLoop) {
    backend_common::Samples m = backend_common::synthesiseMusic(22050);
    // More than five seconds, 110250 samples. It is an assertion because front() and back() below
    // need a sample to read.
    ASSERT_GT(m.size(), 22050u * 5);
    EXPECT_LE(peak(m), 0.61f);
    EXPECT_GT(peak(m), 0.1f);
    // Across the seam the wave moves no more than it does between neighbouring samples elsewhere.
    float largestStep = 0;
    for (size_t i = 1; i < m.size(); ++i) largestStep = std::max(largestStep, std::fabs(m[i] - m[i - 1]));
    EXPECT_LE(std::fabs(m.front() - m.back()), largestStep + 1e-6f);
}

}  // namespace
