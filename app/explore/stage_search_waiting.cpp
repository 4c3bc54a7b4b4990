// Letting time pass, as a move of its own. Where something moves on its own at rest (a sun crossing
// the sky while the window stands open) without changing the state hash, what comes next may
// depend on how long the player waits: such a state is offered a wait as long as the settle limit,
// a plain driver command ("wait 30"), beside the player's taps and drags.
#include <cstdio>

#include "app/explore/stage_search.h"

namespace app {

void StageSearch::offerWaiting(int id) {
    char wait[40];
    std::snprintf(wait, sizeof wait, "wait %g", session_.settleSeconds());
    StateNode& n = graph_[id];
    n.drifts = true;
    n.deadEnd = false;  // the player can still wait
    n.listed.push_back(wait);
    offerAll(id, {wait});
}

}  // namespace app
