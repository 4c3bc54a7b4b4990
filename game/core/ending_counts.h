#pragma once
// Number of game-over endings of the stage at each scene position (0: the stage has none).
#include <array>
#include <numeric>

namespace th {

inline constexpr std::array<int, 64> kStageGameOverCount = {
    0, 0, 0, 1, 0, 0, 1, 1,  // 0 to 7
    1, 1, 1, 0, 2, 1, 0, 0,  // 8 to 15
    1, 1, 2, 1, 1, 1, 1, 2,  // 16 to 23
    1, 2, 1, 2, 1, 0, 2, 1,  // 24 to 31
    1, 0, 1, 2, 1, 1, 1, 2,  // 32 to 39
    1, 1, 2, 2, 1, 0, 2, 0,  // 40 to 47
    2, 1, 2, 0, 2, 2, 1, 1,  // 48 to 55
    1, 1, 2, 4, 2, 1, 1, 3,  // 56 to 63
};

inline constexpr int kTotalEndings = 73;
static_assert(std::accumulate(kStageGameOverCount.begin(), kStageGameOverCount.end(), 0) == kTotalEndings);

}  // namespace th
