/*
 * Keeps the graph of states and tried actions, the list of states with work left, and the
 * breadth-first searches that find ways through it. A state enters through `add`, gains actions
 * through `offer`, gives them out one at a time through `take`, and `addEdge` records where each
 * led. The work set is ordered by priority, depth and id, so a state must leave it before its
 * depth changes and be listed again afterwards.
 */
#include "app/explore/state_graph.h"

#include <algorithm>
#include <deque>

namespace app {

// An empty path comes back both for the first state and for one that was not reached, since each
// has -1 as its previous state.
std::vector<std::string> ShortestWays::pathTo(int id) const {
    std::vector<std::string> p;
    for (; id >= 0 && prev[id] >= 0; id = prev[id]) p.push_back(prevAction[id]);
    std::reverse(p.begin(), p.end());
    return p;
}

// The parent must already be in the graph, as the depth is derived from it and a depth set by the
// caller is overwritten. When a hash is already known, `emplace` keeps the older id for `find`.
int StateGraph::add(StateNode n) {
    int id = static_cast<int>(nodes_.size());
    n.depth = n.parent < 0 ? 0 : nodes_[n.parent].depth + 1;
    byHash_.emplace(n.hash, id);
    nodes_.push_back(std::move(n));
    listWork(id);
    return id;
}

int StateGraph::find(uint64_t hash) const {
    auto it = byHash_.find(hash);
    return it == byHash_.end() ? -1 : it->second;
}

std::vector<std::string> StateGraph::pathOf(int id) const {
    std::vector<std::string> path;
    for (; id >= 0 && nodes_[id].parent >= 0; id = nodes_[id].parent) path.push_back(nodes_[id].via);
    std::reverse(path.begin(), path.end());
    return path;
}

// A state at depth 5 that is now reached from depth 2 moves to depth 3. Its descendants keep their
// stored depths until an edge into them offers something shorter.
void StateGraph::addEdge(int from, Edge e) {
    // Parents are always shallower than their children, so the known ways never loop.
    if (e.to >= 0 && nodes_[from].depth + 1 < nodes_[e.to].depth) {
        unlistWork(e.to);
        nodes_[e.to].parent = from;
        nodes_[e.to].via = e.action;
        nodes_[e.to].depth = nodes_[from].depth + 1;
        listWork(e.to);
    }
    nodes_[from].edges.push_back(std::move(e));
}

// With a maximum depth of 8, a state at depth 8 stays unlisted even with actions left. The flag is
// not cleared if a shorter way later brings that state within the limit.
void StateGraph::listWork(int id) {
    if (!nodes_[id].hasWork()) return;
    if (nodes_[id].depth >= maxDepth_) {
        depthLimitHit_ = true;
        return;
    }
    work_.insert(key(id));
}

bool StateGraph::offered(int id, const std::string& action) const {
    const auto& u = nodes_[id].untried;
    return std::find(u.begin(), u.end(), action) != u.end();
}

// Tried actions stay in `untried`, so offering one again does nothing.
void StateGraph::offer(int id, const std::string& action) {
    if (offered(id, action)) return;
    nodes_[id].untried.push_back(action);
    listWork(id);
}

void StateGraph::withdraw(int id, const std::string& action) {
    StateNode& n = nodes_[id];
    // The search starts at `next`: actions already taken stay put, and `next` keeps its meaning
    // after the erase.
    auto at = std::find(n.untried.begin() + static_cast<long>(n.next), n.untried.end(), action);
    if (at == n.untried.end()) return;
    unlistWork(id);
    n.untried.erase(at);
    listWork(id);
}

// The state must have work left, because the index is not checked. With three actions and `next`
// at 2, the third is returned and the state drops off the list.
std::string StateGraph::take(int id) {
    unlistWork(id);
    std::string a = nodes_[id].untried[nodes_[id].next++];
    listWork(id);
    return a;
}

void StateGraph::abandon(int id) {
    unlistWork(id);
    nodes_[id].next = nodes_[id].untried.size();
}

int StateGraph::nearest(int from, int limit, const std::function<bool(int, int)>& want, Route& route) {
    route.clear();
    seen_.resize(nodes_.size(), 0);
    back_.resize(nodes_.size());
    // A new stamp makes the marks of earlier searches stale, so `seen_` needs no clearing.
    ++stamp_;
    std::deque<std::pair<int, int>> queue{{from, 0}};
    seen_[from] = stamp_;
    int found = -1;
    while (!queue.empty() && found < 0) {
        auto [id, dist] = queue.front();
        queue.pop_front();
        // A state at distance `limit` is not expanded, so a limit of 0 finds nothing. The start
        // itself is not put to `want`.
        if (dist >= limit) continue;
        const auto& edges = nodes_[id].edges;
        for (size_t e = 0; e < edges.size() && found < 0; ++e) {
            int to = edges[e].to;
            if (to < 0 || seen_[to] == stamp_) continue;
            seen_[to] = stamp_;
            back_[to] = {id, static_cast<int>(e)};
            if (want(to, dist + 1)) found = to;
            else queue.push_back({to, dist + 1});
        }
    }
    if (found < 0) return -1;
    for (int at = found; at != from; at = back_[at].first)
        route.push_back({nodes_[back_[at].first].edges[back_[at].second].action, at});
    std::reverse(route.begin(), route.end());
    return found;
}

ShortestWays StateGraph::shortestWays() const {
    size_t n = nodes_.size();
    ShortestWays w;
    w.prev.assign(n, -1);
    w.prevAction.resize(n);
    if (n == 0) return w;
    std::vector<char> reached(n, 0);
    std::deque<int> queue{0};
    reached[0] = 1;
    while (!queue.empty()) {
        int id = queue.front();
        queue.pop_front();
        w.order.push_back(id);
        for (auto& e : nodes_[id].edges)
            if (e.to >= 0 && !reached[e.to]) {
                reached[e.to] = 1;
                w.prev[e.to] = id;
                w.prevAction[e.to] = e.action;
                queue.push_back(e.to);
            }
    }
    return w;
}

// Floods backwards from the states with an outcome edge. If 0 leads to 1, 1 to 2 and 3, and only 2
// has an outcome, the result is just 3.
std::vector<int> StateGraph::cannotEnd() const {
    size_t n = nodes_.size();
    std::vector<std::vector<int>> into(n);
    std::vector<char> ends(n, 0);
    std::deque<int> queue;
    for (size_t id = 0; id < n; ++id)
        for (auto& e : nodes_[id].edges) {
            if (e.to >= 0) into[e.to].push_back(static_cast<int>(id));
            if (e.outcome >= 0 && !ends[id]) {
                ends[id] = 1;
                queue.push_back(static_cast<int>(id));
            }
        }
    while (!queue.empty()) {
        int id = queue.front();
        queue.pop_front();
        for (int from : into[id])
            if (!ends[from]) {
                ends[from] = 1;
                queue.push_back(from);
            }
    }
    std::vector<int> out;
    for (size_t id = 0; id < n; ++id)
        if (!ends[id]) out.push_back(static_cast<int>(id));
    return out;
}

}  // namespace app
