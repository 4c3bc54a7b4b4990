#pragma once
// What the explorer has learned of a stage: its states (told apart by their hash), the actions tried
// from each and where they led, the actions still to try, and the ways through it. Knows nothing of
// the game: the explorer fills it by playing.
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "app/explore/dial_guide.h"

namespace app {

struct Edge {
    std::string action;
    int to = -1;       // the state it led to, or -1 (the play ended, or a state not remembered)
    int outcome = -1;  // the outcome it ended the play in, or -1
};

struct StateNode {
    uint64_t hash = 0;
    int parent = -1;  // the shortest known way here: the parent state and the action from it
    std::string via;
    int depth = 0;
    int priority = 1;  // 0: it showed something new (taken up first)
    std::vector<std::string> untried;  // offered actions; those before `next` have been tried
    size_t next = 0;
    std::vector<Edge> edges;
    bool deadEnd = false;
    bool drifts = false;  // something moves on its own here: waiting is a move (stage_search_waiting.cpp)
    std::vector<std::string> listed;  // the player's commands here, before dials were expanded
    ShownTexts texts;                 // texts a player can read here (when reading clues)
    ShownNumbers shown;               // the numbers among them
    std::map<std::string, uint64_t> objects;  // each object's hash, when asked to explain divergences
    bool hasWork() const { return next < untried.size(); }
};

// (action, state it should reach)
using Route = std::vector<std::pair<std::string, int>>;

struct ShortestWays {
    std::vector<int> order;  // states by distance from the first, nearest first
    std::vector<int> prev;   // -1 for the first and for states not reached
    std::vector<std::string> prevAction;
    std::vector<std::string> pathTo(int id) const;
};

class StateGraph {
public:
    explicit StateGraph(int maxDepth) : maxDepth_(maxDepth) {}

    // Adds a state below `parent` (-1: the first state) reached by `via`; returns its id.
    int add(StateNode n);
    int find(uint64_t hash) const;
    StateNode& operator[](int id) { return nodes_[id]; }
    const StateNode& operator[](int id) const { return nodes_[id]; }
    size_t size() const { return nodes_.size(); }
    // The actions of the shortest known way to a state.
    std::vector<std::string> pathOf(int id) const;
    // Records an action tried from `from`; shortens the known way to its target when it can.
    void addEdge(int from, Edge e);

    // The work list: states with untried actions, states that showed something new first, then the
    // shallowest. States at the depth limit are left out of it (and `depthLimitHit` says so).
    bool offered(int id, const std::string& action) const;
    void offer(int id, const std::string& action);
    void withdraw(int id, const std::string& action);  // an untried action no longer wanted
    std::string take(int id);                          // the next untried action of the state
    void abandon(int id);                              // gives up the state's untried actions
    int firstWork() const { return work_.empty() ? -1 : std::get<2>(*work_.begin()); }
    bool usable(int id) const { return nodes_[id].hasWork() && nodes_[id].depth < maxDepth_; }
    bool depthLimitHit() const { return depthLimitHit_; }

    // The nearest state `want` accepts, by known actions from `from` and no further than `limit`
    // actions; -1 when there is none. `route` gets the way there.
    int nearest(int from, int limit, const std::function<bool(int id, int dist)>& want, Route& route);
    ShortestWays shortestWays() const;
    // States from which no known action leads on to an outcome.
    std::vector<int> cannotEnd() const;

private:
    std::tuple<int, int, int> key(int id) const { return {nodes_[id].priority, nodes_[id].depth, id}; }
    void listWork(int id);
    void unlistWork(int id) { work_.erase(key(id)); }
    int maxDepth_;
    bool depthLimitHit_ = false;
    std::vector<StateNode> nodes_;
    std::unordered_map<uint64_t, int> byHash_;
    std::set<std::tuple<int, int, int>> work_;  // (priority, depth, state)
    // Scratch for `nearest`.
    std::vector<unsigned> seen_;
    std::vector<std::pair<int, int>> back_;  // (previous state, edge index)
    unsigned stamp_ = 0;
};

}  // namespace app
