/*
 * Hashes each feature and each pair of features into one set and reports whether that set grew.
 */
#include "app/explore/novelty.h"

#include <algorithm>
#include <functional>

namespace app {

bool Novelty::see(const std::vector<std::string>& features) {
    std::vector<uint64_t> f;
    for (auto& s : features) f.push_back(std::hash<std::string>{}(s));
    bool any = false;
    for (size_t i = 0; i < f.size(); ++i) {
        any = seen_.insert(f[i] * 2).second || any;  // singles even, pairs odd
        for (size_t j = i + 1; j < f.size(); ++j) {
            // Ordering the two hashes makes a pair count as the same whichever feature is listed
            // first.
            uint64_t a = std::min(f[i], f[j]), b = std::max(f[i], f[j]);
            uint64_t pair = a * 0x9E3779B97F4A7C15ull ^ (b + 0x632BE59BD9B4E019ull + (a << 6) + (a >> 2));
            // Inserting before the || keeps remembering after the first new find.
            any = seen_.insert(pair | 1).second || any;
        }
    }
    return any;
}

}  // namespace app
