/*
 * Builds the per-stage preference keys and derives the completion rate by counting which
 * completion keys exist, then rounding the percentage for display.
 */
#include "game/core/progress_keys.h"

#include <charconv>
#include <cmath>

#include "engine/scene/world.h"
#include "engine/core/number_text.h"
#include "engine/store/pref_store.h"

namespace th {

std::string clearKey(int n) { return "STAGE" + std::to_string(n) + "_Clear"; }
std::string completeKey(int n) { return "STAGE" + std::to_string(n) + "_Complete"; }
std::string gameOverKey(int n, int gameOverID) {
    return "STAGE" + std::to_string(n) + "_GAMEOVER_" + std::to_string(gameOverID);
}

// Floor and remainder decide: 2.4 gives 2 and 2.6 gives 3, while a tie goes to the even neighbour,
// so 12.5 gives 12 and 37.5 gives 38.
int roundHalfToEven(float value) {
    float lower = std::floor(value);
    float diff = value - lower;
    int l = static_cast<int>(lower);
    if (diff > 0.5f) return l + 1;
    if (diff < 0.5f) return l;
    return l % 2 == 0 ? l : l + 1;
}

std::string floatText(float value) {
    return eng::shortestText(value);
}

CompleteRate completeRateOf(const eng::PrefStore& prefs) {
    int count = 0;
    // Presence is enough, so a stored 0 would count too; 8 of 64 positions give 12.5, shown as 12.
    for (int n = 0; n < kTitleStageCount; ++n)
        if (prefs.hasKey(completeKey(n))) ++count;
    CompleteRate r;
    r.rate = static_cast<float>(count) / static_cast<float>(kTitleStageCount) * 100.0f;
    r.shown = roundHalfToEven(r.rate);
    return r;
}

CompleteRate GetCompleteRate(eng::World& world) {
    CompleteRate r = completeRateOf(world.prefs());
    world.log("rate:" + floatText(r.rate));
    return r;
}

}  // namespace th
