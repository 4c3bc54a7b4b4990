#pragma once
// The wait before the next load after `attempt` failures in a row: 2 to the power of the attempt,
// in seconds (2, 4, 8, ...), with no upper bound other than what a double holds.
#include <algorithm>
#include <cmath>

namespace th {

inline double adRetryDelaySeconds(int attempt) { return std::pow(2.0, std::min(attempt, 1000)); }

}  // namespace th
