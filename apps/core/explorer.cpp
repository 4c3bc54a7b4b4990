/*
 * Searches a stage's states by playing it: each distinct resting hash becomes a node, each action
 * tried an edge to another node or to an outcome. The loop picks a node with untried actions,
 * brings the running game there, performs one action and records where it led. Node creation reads
 * the player's commands from the live world, so it must happen while the game stands in that
 * state. When the work runs out, shortest paths over the recorded edges give the walkthroughs,
 * which can be replayed from a fresh start. If reading clues left outcomes unfound, a second
 * search runs without it.
 */
#include "apps/core/explorer.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <functional>
#include <set>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

#include "apps/core/dial_guide.h"
#include "apps/core/inspect.h"
#include "apps/core/player_actions.h"
#include "apps/core/resting_hash.h"
#include "engine/scene/world.h"
#include "game/core/ending_counts.h"

namespace app {

using nlohmann::json;

// With three expected endings and 0 and 2 found, the result is {1}. Endings are numbered from 0.
std::vector<int> StageReport::missingEndings() const {
    std::vector<int> missing;
    for (int k = 0; k < expectedEndings; ++k)
        if (!endings.count(k)) missing.push_back(k);
    return missing;
}

// One recorded problem is enough to fail the stage, even when the clear and all expected endings
// were found.
bool StageReport::passed() const {
    if (!startError.empty() || !clear || !clear->walk.trusted()) return false;
    if (!missingEndings().empty() || deadEndStates > 0 || !problems.empty()) return false;
    for (auto& [k, e] : endings)
        if (!e.walk.trusted()) return false;
    return true;
}

namespace {

// Frames a state at rest is watched for drift (odd, so that a loop of a whole number of seconds
// does not hide it).
constexpr int kDriftFrames = 7;
// deadEndStates still counts all of them; only this many get a walkthrough, each of which may cost
// a replay.
constexpr size_t kDeadEndExamples = 5;

// At most one of the two targets is set. Both stay -1 when the action led to a new state that the
// state limit kept out.
struct Edge {
    std::string action;
    int to = -1;       // the state it led to, or -1
    int outcome = -1;  // the outcome it ended the play in, or -1
};

// Tried actions stay in untried, and next marks the first one still open. That lets a later offer
// of the same action be recognised as a duplicate even after it was run.
struct Node {
    uint64_t hash = 0;
    int parent = -1;  // shortest known way here: the parent state and the action from it
    std::string via;
    int depth = 0;
    int priority = 1;  // 0: it showed something new
    std::vector<std::string> untried;
    size_t next = 0;
    std::vector<Edge> edges;
    bool deadEnd = false;
    std::vector<std::string> listed;  // the player's commands here, before dials were expanded
    ShownNumbers shown;               // numbers a player can read here (when reading clues)
    std::map<std::string, uint64_t> objects;  // with `explain` only
};

// An absent ending sorts before any number, so a gameover without an ending and one with ending 0
// are two different kinds.
struct OutcomeKind {
    std::string result;
    std::optional<int> ending;
    bool operator<(const OutcomeKind& o) const { return std::tie(result, ending) < std::tie(o.result, o.ending); }
};

using Route = std::vector<std::pair<std::string, int>>;  // (action, state it should reach)

class Search {
public:
    Search(PlaySession& s, const ExploreOptions& o, StageReport& r) : session_(s), opts_(o), report_(r) {}

    void run();

private:
    eng::World& world() { return session_.app().world(); }
    json extraNow();
    uint64_t hashNow();
    bool freshStart();
    int addNode(uint64_t hash, int parent, const std::string& via);
    void checkDrift();
    std::vector<std::string> pathOf(int id) const;
    void note(const StepOutput& out, const std::function<std::vector<std::string>()>& path);
    void problem(const std::string& line, const std::vector<std::string>& path);
    int outcomeOf(const json& event, const std::vector<std::string>& path);
    StepOutput perform(const std::string& action, std::string* done = nullptr);
    bool stillThere(const std::string& tap);
    std::map<std::string, int> pressesOnTheWay(int id) const;
    bool novel(const Node& n);
    void offer(int id, const std::string& action, const std::map<std::string, int>& pressed);
    void learnFrom(int from, const std::string& action, int to);
    std::tuple<int, int, int> workKey(int id) const { return {nodes_[id].priority, nodes_[id].depth, id}; }
    void addWork(int id);
    void dropWork(int id) { work_.erase(workKey(id)); }
    bool usable(int id) const { return nodes_[id].next < nodes_[id].untried.size() && nodes_[id].depth < opts_.limits.maxDepth; }
    void setDepth(int id, int depth);
    int pick(int live, Route& route);
    bool follow(const Route& route, int from);
    std::string differences(const std::map<std::string, uint64_t>& before);
    bool replayTo(int target);
    void explore();
    void summarise();
    bool verify(Walkthrough& w, const std::optional<OutcomeKind>& expect);

    PlaySession& session_;
    const ExploreOptions& opts_;
    StageReport& report_;
    std::vector<Node> nodes_;
    std::unordered_map<uint64_t, int> byHash_;
    // States with untried actions, in the order they are taken up: states that showed something new
    // first, then the shallowest. New means a pair of features (a control, an item held, the room, a
    // number shown) that no earlier state had together. A complete search does not depend on the
    // order; a bounded one gets much further this way.
    std::set<std::tuple<int, int, int>> work_;  // (0 new or 1, depth, state)
    std::unordered_set<uint64_t> features_;     // features and pairs of them seen so far
    std::vector<OutcomeKind> outcomes_;
    // Maps a problem's text to its place in report_.problems, so that repeats only raise a count.
    std::map<std::string, size_t> problemIndex_;
    DialGuide guide_;
    // Scratch for the walks over known actions.
    std::vector<unsigned> seen_;
    std::vector<std::pair<int, int>> back_;  // (previous state, edge index)
    // An entry of seen_ equal to the current stamp means visited in this walk; raising the stamp
    // forgets the last walk without clearing the vector.
    unsigned stamp_ = 0;
};

json Search::extraNow() {
    GameBridge& g = session_.app().game();
    return {{"items", g.inventory()}, {"stage", g.currentStage()}};
}

uint64_t Search::hashNow() { return restingStateHash(world(), extraNow()); }

// The path kept is that of the first occurrence; later ones with the same text only add to count.
void Search::problem(const std::string& line, const std::vector<std::string>& path) {
    auto [it, added] = problemIndex_.emplace(line, report_.problems.size());
    if (added) report_.problems.push_back({line, 0, path});
    ++report_.problems[it->second].count;
}

// The path comes as a function because building it walks the parent chain, which is wasted work
// for the usual step with nothing to report.
void Search::note(const StepOutput& out, const std::function<std::vector<std::string>()>& path) {
    if (out.problems.empty() && out.settled) return;
    std::vector<std::string> p = path();
    for (auto& line : out.problems) problem(line, p);
    if (!out.settled) problem("the game did not come to rest within the settle limit", p);
}

std::vector<std::string> Search::pathOf(int id) const {
    std::vector<std::string> path;
    // The root's parent is -1 and it has no action of its own, so the walk ends before adding one
    // for it.
    for (; id >= 0 && nodes_[id].parent >= 0; id = nodes_[id].parent) path.push_back(nodes_[id].via);
    std::reverse(path.begin(), path.end());
    return path;
}

// Used for the first start and again for each replay. Only a failure before the first node exists
// becomes the start error; later ones are listed as problems, since the search has results to
// report by then.
bool Search::freshStart() {
    StepOutput out;
    std::string error;
    bool ok = session_.restart(report_.scenePos, out, error);
    note(out, [] { return std::vector<std::string>{}; });
    if (!ok) {
        if (report_.startError.empty() && nodes_.empty()) report_.startError = error;
        else problem("a fresh start failed: " + error, {});
        return false;
    }
    for (auto& o : out.outcomes) problem("the play ended while the stage was starting: " + o.dump(), {});
    return out.outcomes.empty();
}

// Registers the state the game is in right now; hash must be its hash, taken before any further
// frame or action. The parent's depth plus one is its depth, and the root has parent -1 and depth
// 0.
int Search::addNode(uint64_t hash, int parent, const std::string& via) {
    int id = static_cast<int>(nodes_.size());
    Node n;
    n.hash = hash;
    n.parent = parent;
    n.via = via;
    n.depth = parent < 0 ? 0 : nodes_[parent].depth + 1;
    PlayerActions actions = playerActions(world(), session_.app().game());
    for (auto& l : actions.leftOut) report_.leftOut.emplace(l.path, l.why);
    n.deadEnd = actions.commands.empty();
    n.listed = std::move(actions.commands);
    if (opts_.readClues) n.shown = shownNumbers(world());
    // Needs listed and shown filled in, and must come before the node is offered any action,
    // because the priority is part of its key in work_.
    n.priority = novel(n) ? 0 : 1;
    if (opts_.explain) n.objects = restingObjectHashes(world(), extraNow());
    nodes_.push_back(std::move(n));
    byHash_.emplace(hash, id);
    // Clues are learned before the commands are expanded, so digits first seen in this state
    // already count for its own dials.
    bool newClue = opts_.readClues && guide_.learnClues(nodes_[id].shown);
    auto pressed = pressesOnTheWay(id);
    for (auto& command : nodes_[id].listed)
        for (auto& a : guide_.expand(command, nodes_[id].shown)) offer(id, a, pressed);
    if (newClue) {
        // Every dial seen so far may now be turned to the new digit too.
        for (int other = 0; other < id; ++other) {
            auto before = pressesOnTheWay(other);
            for (auto& command : nodes_[other].listed)
                if (guide_.isDial(command))
                    for (auto& a : guide_.expand(command, nodes_[other].shown)) offer(other, a, before);
        }
    }
    // Last, because it lets frames pass and names the newest node as the place of any problem.
    checkDrift();
    return id;
}

// Whether the state shows a feature, or two features together, that no earlier state showed.
bool Search::novel(const Node& n) {
    // The letter in front keeps kinds apart, so item 3 and a control called 3 do not count as the
    // same feature.
    std::vector<uint64_t> f;
    auto add = [&](const std::string& s) { f.push_back(std::hash<std::string>{}(s)); };
    for (auto& c : n.listed) add("a " + c);
    for (int item : session_.app().game().inventory()) add("i " + std::to_string(item));
    add("r " + session_.app().game().currentStage().value("room", json(-1)).dump());
    for (auto& [path, v] : n.shown) add("n " + path + "=" + std::to_string(v));
    bool any = false;
    for (size_t i = 0; i < f.size(); ++i) {
        // The insert stands on the left of || so that it runs even when something new was already
        // found; otherwise the remaining features would go unrecorded and look new later. Five
        // distinct features make 5 single entries and 10 pairs.
        any = features_.insert(f[i]).second || any;
        for (size_t j = i + 1; j < f.size(); ++j) {
            // Ordering the two hashes makes a pair the same whichever feature was listed first.
            uint64_t a = std::min(f[i], f[j]), b = std::max(f[i], f[j]);
            any = features_.insert(a * 0x9E3779B97F4A7C15ull ^ (b + 0x632BE59BD9B4E019ull + (a << 6) + (a >> 2))).second || any;
        }
    }
    return any;
}

// Safe to call repeatedly: the set ignores a key it already holds, and a node without open actions
// is not added.
void Search::addWork(int id) {
    const Node& n = nodes_[id];
    if (n.next >= n.untried.size()) return;
    if (n.depth >= opts_.limits.maxDepth) {
        report_.depthLimitHit = true;
        return;
    }
    work_.insert(workKey(id));
}

// Turns of the same dial add up: three steps and later one more count as 4 presses of that
// command.
std::map<std::string, int> Search::pressesOnTheWay(int id) const {
    std::map<std::string, int> pressed;
    for (auto& a : pathOf(id)) {
        Repeat r = splitRepeat(a);
        pressed[r.command] += r.times;
    }
    return pressed;
}

// Adds an action to a state's untried ones, unless it is there already or passes the press cap.
void Search::offer(int id, const std::string& action, const std::map<std::string, int>& pressed) {
    Node& n = nodes_[id];
    if (std::find(n.untried.begin(), n.untried.end(), action) != n.untried.end()) return;
    Repeat r = splitRepeat(action);
    auto it = pressed.find(r.command);
    // With a cap of 10 and 8 presses on the way, a turn of 3 makes 11 and is dropped, while a turn
    // of 2 just fits. The flag tells the summary that the search has gaps.
    if ((it == pressed.end() ? 0 : it->second) + r.times > opts_.limits.maxRepeats) {
        report_.repeatCapHit = true;
        return;
    }
    n.untried.push_back(action);
    addWork(id);
}

// After a plain press: when it turned out to be a dial, every state still to press it turns it instead.
void Search::learnFrom(int from, const std::string& action, int to) {
    // Needs the numbers shown before and after the press, so an action that ended the play or led
    // to no stored state teaches nothing. Turns of several steps are skipped too.
    if (!opts_.readClues || to < 0 || splitRepeat(action).times != 1) return;
    if (!guide_.learnPress(action, nodes_[from].shown, nodes_[to].shown)) return;
    for (size_t id = 0; id < nodes_.size(); ++id) {
        Node& n = nodes_[id];
        // Starts at next, so presses already made stay in the list and the erase below cannot
        // shift the index of the next open action.
        auto at = std::find(n.untried.begin() + static_cast<long>(n.next), n.untried.end(), action);
        if (at == n.untried.end()) continue;
        dropWork(static_cast<int>(id));
        n.untried.erase(at);
        // The node goes back only if other actions remain; the turns offered below can bring it
        // back as well.
        addWork(static_cast<int>(id));
        auto pressed = pressesOnTheWay(static_cast<int>(id));
        for (auto& a : guide_.expand(action, n.shown)) offer(static_cast<int>(id), a, pressed);
    }
}

// Runs one action: a command, or a dial turned several steps. A dial that goes away on the way (its
// lock opened) is turned no further; `done` tells what was run.
StepOutput Search::perform(const std::string& action, std::string* done) {
    Repeat r = splitRepeat(action);
    StepOutput all;
    int presses = 0;
    // An outcome ends the turn early. If a turn of 5 opens the lock after 3 presses, presses is 3
    // and done describes a turn of 3, which a replay can repeat exactly.
    for (; presses < r.times && all.outcomes.empty(); ++presses) {
        if (presses > 0 && !stillThere(r.command)) break;
        all.add(session_.act(r.command));
    }
    if (done) *done = repeated(presses, r.command);
    return all;
}

// Only taps are checked; other commands count as still possible. The target must exist, be active
// with all its parents and have a point where a tap reaches it.
bool Search::stillThere(const std::string& tap) {
    if (tap.rfind("tap ", 0) != 0) return true;
    eng::GameObject* o = world().findByPath(tap.substr(4));
    return o && o->activeInHierarchy() && reachablePoint(world(), o, "button").has_value();
}

// A state at rest must look the same a moment later; what still moves would split one state in many.
void Search::checkDrift() {
    uint64_t before = hashNow();
    for (int i = 0; i < kDriftFrames; ++i) session_.app().frame(App::kFrame);
    if (hashNow() == before) return;
    // The total hash only says that something moved. Two looks at the single objects, the same
    // number of frames apart, give the names, of which four at most are listed.
    auto first = restingObjectHashes(world(), extraNow());
    for (int i = 0; i < kDriftFrames; ++i) session_.app().frame(App::kFrame);
    auto second = restingObjectHashes(world(), extraNow());
    std::string moving;
    int shown = 0;
    for (auto& [path, h] : second) {
        auto it = first.find(path);
        if (it != first.end() && it->second == h) continue;
        if (shown++ < 4) moving += (moving.empty() ? "" : ", ") + path;
    }
    problem("the state keeps changing at rest (" + (moving.empty() ? std::string("objects come and go") : moving) +
                "): the hash cannot tell states apart",
            pathOf(static_cast<int>(nodes_.size()) - 1));
}

int Search::outcomeOf(const json& e, const std::vector<std::string>& path) {
    OutcomeKind k;
    k.result = e.value("result", "");
    if (e.contains("ending") && e["ending"].is_number_integer()) k.ending = e["ending"].get<int>();
    if (e.value("scene_pos", -1) != report_.scenePos)
        problem("an outcome names scene position " + e.value("scene_pos", json(nullptr)).dump() + ": " + e.dump(), path);
    if (k.result == "clear" && k.ending) problem("a clear came with an ending number: " + e.dump(), path);
    if (k.result != "clear" && k.result != "gameover") problem("an outcome of unknown kind: " + e.dump(), path);
    // Two kinds are equal when neither sorts before the other. The index returned is what edges
    // store as their outcome.
    auto it = std::find_if(outcomes_.begin(), outcomes_.end(),
                           [&](const OutcomeKind& o) { return !(o < k) && !(k < o); });
    if (it != outcomes_.end()) return static_cast<int>(it - outcomes_.begin());
    outcomes_.push_back(k);
    return static_cast<int>(outcomes_.size()) - 1;
}

// The old key contains the old depth, so the node must leave the set before the depth changes;
// afterwards its entry could no longer be found.
void Search::setDepth(int id, int depth) {
    dropWork(id);
    nodes_[id].depth = depth;
    addWork(id);
}

// The next state to try an action from: the live one while it has work, else the nearest one by
// known actions when that is cheaper than a fresh start, else the shallowest one left.
int Search::pick(int live, Route& route) {
    route.clear();
    if (work_.empty()) return -1;
    // First by priority and then by depth, so this is the shallowest of the states that showed
    // something new, as long as there are any.
    int shallowest = std::get<2>(*work_.begin());
    if (!opts_.reuseLiveState || live < 0) return shallowest;
    // Close to the order of the work list, so that a bounded search covers what matters first.
    int window = nodes_[shallowest].depth + opts_.depthSlack;
    int rank = nodes_[shallowest].priority;
    auto near = [&](int id) { return usable(id) && nodes_[id].priority <= rank && nodes_[id].depth <= window; };
    if (near(live)) return live;
    // Breadth-first over known actions, no further than a fresh start would cost.
    seen_.resize(nodes_.size(), 0);
    back_.resize(nodes_.size());
    ++stamp_;
    std::deque<std::pair<int, int>> queue{{live, 0}};
    seen_[live] = stamp_;
    int limit = nodes_[shallowest].depth;
    int found = -1;
    while (!queue.empty() && found < 0) {
        auto [id, dist] = queue.front();
        queue.pop_front();
        if (dist >= limit) continue;
        const auto& edges = nodes_[id].edges;
        for (size_t e = 0; e < edges.size() && found < 0; ++e) {
            int to = edges[e].to;
            if (to < 0 || seen_[to] == stamp_) continue;
            seen_[to] = stamp_;
            back_[to] = {id, static_cast<int>(e)};
            // A state is taken only if walking there needs no more actions than its own path from
            // a fresh start.
            if (near(to) && dist + 1 <= nodes_[to].depth) found = to;
            else queue.push_back({to, dist + 1});
        }
    }
    // The route is still empty here, which tells the caller to replay from a fresh start.
    if (found < 0) return shallowest;
    // Goes back from the found state to the live one, pairing each action with the state it leads
    // to; the reverse below puts them in playing order.
    for (int at = found; at != live; at = back_[at].first)
        route.push_back({nodes_[back_[at].first].edges[back_[at].second].action, at});
    std::reverse(route.begin(), route.end());
    return found;
}

// With `explain`: the objects that differ from a remembered look at the same state.
std::string Search::differences(const std::map<std::string, uint64_t>& before) {
    if (!opts_.explain) return "";
    auto now = restingObjectHashes(world(), extraNow());
    std::string out;
    int shown = 0;
    auto add = [&](const std::string& what) {
        if (shown++ < 6) out += (out.empty() ? "" : ", ") + what;
    };
    for (auto& [path, h] : now) {
        auto it = before.find(path);
        if (it == before.end()) add(path + " (new)");
        else if (it->second != h) add(path);
    }
    for (auto& [path, h] : before)
        if (!now.count(path)) add(path + " (gone)");
    return out;
}

// Walks known actions; false when the game went somewhere else than it did before.
bool Search::follow(const Route& route, int from) {
    std::vector<std::string> walked = pathOf(from);
    for (size_t i = 0; i < route.size(); ++i) {
        auto& [action, expect] = route[i];
        walked.push_back(action);
        StepOutput out = perform(action);
        note(out, [&] { return walked; });
        // Every action is deterministic or the last state shows it: only that one is looked at.
        bool last = i + 1 == route.size();
        if (!out.outcomes.empty() || (last && hashNow() != nodes_[expect].hash)) {
            std::string differs = out.outcomes.empty() ? differences(nodes_[expect].objects) : "the play ended";
            problem("repeating known actions reached another state than before (the state hash misses "
                    "something, or the game is not deterministic)" +
                        (differs.empty() ? std::string() : ": " + differs),
                    walked);
            return false;
        }
    }
    return true;
}

bool Search::replayTo(int target) {
    if (!freshStart()) return false;
    // If even the start differs, none of the recorded paths can be relied on, so the walk is not
    // attempted.
    if (hashNow() != nodes_[0].hash) {
        problem("a fresh start reached another state than the first fresh start", {});
        return false;
    }
    std::vector<int> chain;
    // Stops before the root, which the fresh start has already reached. For a target 7 reached
    // through 3, the route is the action into 3, then the action into 7; for the root it is empty.
    for (int id = target; id > 0; id = nodes_[id].parent) chain.push_back(id);
    std::reverse(chain.begin(), chain.end());
    Route route;
    for (int id : chain) route.push_back({nodes_[id].via, id});
    return follow(route, 0);
}

void Search::explore() {
    int live = 0;
    while (true) {
        Route route;
        int target = pick(live, route);
        if (target < 0) break;
        bool there = opts_.reuseLiveState && target == live;
        // An empty route to another state means that no cheap walk was found. A walk that fails
        // also falls through to the replay.
        if (!there && !route.empty()) there = follow(route, live);
        if (!there) there = replayTo(target);
        if (!there) {
            // Cannot be reached again: give up its remaining actions.
            dropWork(target);
            // Leaving the work list is not enough: the breadth-first walk in pick asks usable(),
            // which looks at next.
            nodes_[target].next = nodes_[target].untried.size();
            ++report_.abandoned;
            live = -1;
            continue;
        }
        dropWork(target);
        // A copy, since adding a node can move the vector that holds the original. The node is
        // taken out of the work list and put back around this, so it disappears with its last
        // action.
        std::string action = nodes_[target].untried[nodes_[target].next++];
        addWork(target);
        std::string asked = action;
        // From here action is what was really run, possibly a shorter turn than asked for, so that
        // edges and paths can be replayed.
        StepOutput out = perform(asked, &action);
        ++report_.actionsTried;
        auto path = [&] {
            auto p = pathOf(target);
            p.push_back(action);
            return p;
        };
        note(out, path);
        Edge edge{action};
        if (!out.outcomes.empty()) {
            edge.outcome = outcomeOf(out.outcomes.front(), path());
            if (out.outcomes.size() > 1) problem("one action ended the play more than once", path());
            // The play is over, so there is no state to go on from and the next target needs a
            // fresh start.
            live = -1;
        } else {
            uint64_t h = hashNow();
            auto it = byHash_.find(h);
            if (it != byHash_.end()) {
                edge.to = it->second;
                // A state at depth 5 reached from one at depth 2 moves to depth 3 with the new
                // parent. An ancestor of target always has a smaller depth than target, so this
                // cannot close a loop in the parent chain.
                if (nodes_[target].depth + 1 < nodes_[edge.to].depth) {
                    nodes_[edge.to].parent = target;
                    nodes_[edge.to].via = action;
                    setDepth(edge.to, nodes_[target].depth + 1);
                }
                live = edge.to;
            } else if (static_cast<int>(nodes_.size()) >= opts_.limits.maxStates) {
                report_.stateLimitHit = true;
                // The game now stands in a state that has no node, so it cannot serve as a
                // starting point.
                live = -1;
            } else {
                edge.to = addNode(h, target, action);
                live = edge.to;
            }
        }
        nodes_[target].edges.push_back(edge);
        learnFrom(target, action, edge.to);
    }
}

// An outcome must come with the last action and match in both result and ending; one that comes
// earlier fails the walkthrough. Without an expected outcome, none may come at all.
bool Search::verify(Walkthrough& w, const std::optional<OutcomeKind>& expect) {
    if (!freshStart()) return false;
    for (size_t i = 0; i < w.actions.size(); ++i) {
        StepOutput out = perform(w.actions[i]);
        bool last = i + 1 == w.actions.size();
        if (!out.outcomes.empty()) {
            if (!last || !expect) return false;
            const json& e = out.outcomes.front();
            std::optional<int> ending;
            if (e.contains("ending") && e["ending"].is_number_integer()) ending = e["ending"].get<int>();
            return e.value("result", "") == expect->result && ending == expect->ending;
        }
    }
    if (expect) return false;
    // A dead end: still nothing to do.
    return playerActions(world(), session_.app().game()).commands.empty();
}

void Search::summarise() {
    // Shortest paths over everything learned.
    size_t n = nodes_.size();
    // Parent links are only the best way known while searching. This breadth-first pass from the
    // root uses all edges, including those found later.
    std::vector<int> dist(n, -1), prev(n, -1);
    std::vector<std::string> prevAction(n);
    std::deque<int> queue{0};
    dist[0] = 0;
    std::vector<int> order;
    while (!queue.empty()) {
        int id = queue.front();
        queue.pop_front();
        order.push_back(id);
        for (auto& e : nodes_[id].edges)
            if (e.to >= 0 && dist[e.to] < 0) {
                dist[e.to] = dist[id] + 1;
                prev[e.to] = id;
                prevAction[e.to] = e.action;
                queue.push_back(e.to);
            }
    }
    auto pathTo = [&](int id) {
        std::vector<std::string> p;
        for (; id > 0; id = prev[id]) p.push_back(prevAction[id]);
        std::reverse(p.begin(), p.end());
        return p;
    };
    std::map<int, std::pair<int, std::string>> best;  // outcome -> (state, action)
    // order runs from near to far, so the first edge seen with an outcome belongs to a shortest
    // walkthrough to it.
    for (int id : order)
        for (auto& e : nodes_[id].edges)
            if (e.outcome >= 0 && !best.count(e.outcome)) best[e.outcome] = {id, e.action};
    for (auto& [o, at] : best) {
        OutcomeFound f{outcomes_[o].result, outcomes_[o].ending, {pathTo(at.first)}};
        f.walk.actions.push_back(at.second);
        if (opts_.verify) {
            f.walk.replayed = true;
            f.walk.verified = verify(f.walk, outcomes_[o]);
            if (!f.walk.verified) problem("the walkthrough to this outcome did not end in it when replayed from a fresh start", f.walk.actions);
        }
        if (f.result == "clear") report_.clear = f;
        else if (f.ending && *f.ending >= 0 && *f.ending < report_.expectedEndings) report_.endings[*f.ending] = f;
        else report_.extraEndings.push_back(f);
    }
    for (int id : order)
        if (nodes_[id].deadEnd) {
            ++report_.deadEndStates;
            if (report_.deadEnds.size() < kDeadEndExamples) {
                Walkthrough w{pathTo(id)};
                if (opts_.verify) {
                    w.replayed = true;
                    w.verified = verify(w, std::nullopt);
                }
                report_.deadEnds.push_back(w);
            }
        }
    // States with no way to any outcome, when everything within the bounds was tried.
    if (report_.complete() && !report_.repeatCapHit) {
        // Works backwards: states with an action that ends the play are marked, then the states
        // leading to them. With 0 to 1 to 2 and an outcome only from 1, states 0 and 1 are marked
        // and 2 has no way out. An untried action could be the missing way, hence the condition
        // above.
        std::vector<std::vector<int>> into(n);
        std::vector<char> ends(n, 0);
        std::deque<int> q;
        for (size_t id = 0; id < n; ++id)
            for (auto& e : nodes_[id].edges) {
                if (e.to >= 0) into[e.to].push_back(static_cast<int>(id));
                if (e.outcome >= 0 && !ends[id]) {
                    ends[id] = 1;
                    q.push_back(static_cast<int>(id));
                }
            }
        while (!q.empty()) {
            int id = q.front();
            q.pop_front();
            for (int from : into[id])
                if (!ends[from]) {
                    ends[from] = 1;
                    q.push_back(from);
                }
        }
        for (int id : order)
            if (!ends[id]) {
                // Only the first one supplies the example, which is also among the nearest to the
                // start.
                if (!report_.noWayOut++) report_.noWayOutExample = Walkthrough{pathTo(id)};
            }
    }
    report_.states = n;
    if (guide_.dials()) {
        report_.dials = guide_.dials();
        report_.clueDigits.assign(guide_.clues().begin(), guide_.clues().end());
    }
}

void Search::run() {
    if (!freshStart()) {
        if (report_.startError.empty()) report_.startError = "the stage ended while starting";
        return;
    }
    json stage = session_.app().game().currentStage();
    report_.name = stage.value("name", "");
    report_.play = stage.value("play", -1);
    // The root must be node 0: the replays and the summary both start from that index.
    addNode(hashNow(), -1, "");
    explore();
    summarise();
}

}  // namespace

StageReport Explorer::explore(int scenePos) {
    auto t0 = std::chrono::steady_clock::now();
    StageReport r;
    r.scenePos = scenePos;
    r.limits = opts_.limits;
    r.expectedEndings = scenePos >= 0 && scenePos < static_cast<int>(th::kStageGameOverCount.size())
                            ? th::kStageGameOverCount[scenePos]
                            : 0;
    // Taken before the first search, so the totals below cover both searches if a second one runs.
    long long commands0 = session_.commands();
    int restarts0 = session_.restarts();
    Search(session_, opts_, r).run();
    // A second search is worth its cost only if something was missed and dials were found; without
    // dials, reading clues had held nothing back.
    bool missed = !r.clear || !r.missingEndings().empty();
    if (missed && r.dials > 0 && r.startError.empty()) {
        // The readable digits did not open everything: press every dial as it comes.
        ExploreOptions every = opts_;
        every.readClues = false;
        StageReport again;
        again.scenePos = r.scenePos;
        again.limits = r.limits;
        again.expectedEndings = r.expectedEndings;
        // Carried over by hand, because a search that does not read clues learns no dials and
        // would leave these fields empty.
        again.dials = r.dials;
        again.clueDigits = r.clueDigits;
        again.cluesFellShort = true;
        Search(session_, every, again).run();
        r = std::move(again);
    }
    r.commands = session_.commands() - commands0;
    r.restarts = session_.restarts() - restarts0;
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    return r;
}

}  // namespace app
