#pragma once
// Whether a state shows something new: a feature (a control, an item held, the room, a number
// shown) or a pair of features that no earlier state had together. States that do are worth
// taking up first; a search within bounds reaches far more of a stage that way than in plain
// breadth-first order, because most states of a big stage differ only by combinations of
// independent toggles (curtains, drawers, a lock's wheels) that show nothing new.
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

namespace app {

class Novelty {
public:
    // Remembers the features; true when one of them, or a pair of them, was not seen before.
    bool see(const std::vector<std::string>& features);

private:
    std::unordered_set<uint64_t> seen_;
};

}  // namespace app
