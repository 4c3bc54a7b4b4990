#include "app/explore/stage_search.h"

#include <algorithm>

#include "app/inspect.h"
#include "app/explore/player_actions.h"
#include "app/resting_hash.h"
#include "engine/scene/world.h"
#include "engine/ui/widgets.h"

namespace app {

using nlohmann::json;

namespace {

// Frames a state at rest is watched for drift (odd, so that a loop of a whole number of seconds
// does not hide it).
constexpr int kDriftFrames = 7;

}  // namespace

StageSearch::StageSearch(PlaySession& s, const ExploreOptions& o, StageReport& report)
    : session_(s), opts_(o), report_(report), graph_(o.limits.maxDepth) {}

eng::World& StageSearch::world() { return session_.app().world(); }

json StageSearch::extraNow() {
    GameBridge& g = session_.app().game();
    return {{"items", g.inventory()}, {"stage", g.currentStage()}};
}

uint64_t StageSearch::hashNow() { return restingStateHash(world(), extraNow()); }

void StageSearch::problem(const std::string& line, const std::vector<std::string>& path) {
    auto [it, added] = problemIndex_.emplace(line, report_.problems.size());
    if (added) report_.problems.push_back({line, 0, path});
    ++report_.problems[it->second].count;
}

void StageSearch::note(const StepOutput& out, const std::function<std::vector<std::string>()>& path) {
    if (out.problems.empty() && out.settled) return;
    std::vector<std::string> p = path();
    for (auto& line : out.problems) problem(line, p);
    if (!out.settled) problem("the game did not come to rest within the settle limit", p);
}

bool StageSearch::freshStart() {
    StepOutput out;
    std::string error;
    bool ok = session_.restart(report_.scenePos, out, error);
    note(out, [] { return std::vector<std::string>{}; });
    if (!ok) {
        if (graph_.size() == 0) report_.startError = error;
        else problem("a fresh start failed: " + error, {});
        return false;
    }
    for (auto& o : out.outcomes) problem("the play ended while the stage was starting: " + o.dump(), {});
    return out.outcomes.empty();
}

bool StageSearch::run() {
    if (!freshStart()) {
        if (report_.startError.empty()) report_.startError = "the stage ended while starting";
        return false;
    }
    json stage = session_.app().game().currentStage();
    report_.name = stage.value("name", "");
    report_.play = stage.value("play", -1);
    addState(hashNow(), -1, "");
    explore();
    return true;
}

// --- states ---------------------------------------------------------------------------------------

int StageSearch::addState(uint64_t hash, int parent, const std::string& via) {
    StateNode n;
    n.hash = hash;
    n.parent = parent;
    n.via = via;
    PlayerActions actions = playerActions(world(), session_.app().game(), opts_.taps);
    for (auto& l : actions.leftOut) report_.leftOut.emplace(l.path, l.why);
    n.deadEnd = actions.commands.empty();
    n.listed = std::move(actions.commands);
    if (opts_.readClues) {
        n.texts = shownTexts(world());
        n.shown = numbersOf(n.texts);
    }
    if (opts_.explain) n.objects = restingObjectHashes(world(), extraNow());
    // What the state shows, for the order of the work list.
    std::vector<std::string> features;
    for (auto& c : n.listed) features.push_back("a " + c);
    for (int item : session_.app().game().inventory()) features.push_back("i " + std::to_string(item));
    features.push_back("r " + session_.app().game().currentStage().value("room", json(-1)).dump());
    for (auto& [path, v] : n.shown) features.push_back("n " + path + "=" + std::to_string(v));
    n.priority = novelty_.see(features) ? 0 : 1;
    bool newSymbol = reels_.look(world(), [this] { session_.app().frame(App::kFrame); }, hash, n.listed);
    bool newLevel = opts_.readClues && gauges_.look(world(), hash);
    int id = graph_.add(std::move(n));
    json stage = session_.app().game().currentStage();
    if (opts_.readClues && stage.is_object()) guide_.learnStageNumbers(numbersBelow(world(), stage.value("path", "")));
    if (opts_.readClues) guide_.learnColours(graph_[id].texts);
    bool newClue = opts_.readClues && guide_.learnClues(graph_[id].shown);
    newClue = (opts_.readClues && letters_.learnClues(graph_[id].texts)) || newClue;
    newClue = newSymbol || newLevel || newClue;
    offerAll(id, graph_[id].listed);
    if (newClue) {
        // Every dial seen so far may now be turned to the new digit too (gauges wait for the states
        // met after their clue).
        for (int other = 0; other < id; ++other) {
            std::vector<std::string> dials;
            for (auto& c : graph_[other].listed)
                if (guide_.isDial(c) || letters_.isWheel(c) || reels_.isStop(c)) dials.push_back(c);
            if (!dials.empty()) offerAll(other, dials);
        }
    }
    uint64_t drift = driftingHash(world(), extraNow());
    checkDrift(id);
    if (driftingHash(world(), extraNow()) != drift) offerWaiting(id);
    return id;
}

std::map<std::string, int> StageSearch::pressesOnTheWay(int id) const {
    std::map<std::string, int> pressed;
    for (auto& a : graph_.pathOf(id)) {
        Repeat r = splitRepeat(a);
        pressed[r.command] += r.times;
    }
    return pressed;
}

// Offers the state's commands (dials turned to each clue), except what would pass the press cap.
void StageSearch::offerAll(int id, const std::vector<std::string>& commands) {
    auto pressed = pressesOnTheWay(id);
    for (auto& command : commands)
        for (auto& a : expandAll(command, graph_[id])) {
            if (graph_.offered(id, a)) continue;
            Repeat r = splitRepeat(a);
            auto it = pressed.find(r.command);
            if ((it == pressed.end() ? 0 : it->second) + r.times > opts_.limits.maxRepeats) report_.repeatCapHit = true;
            else graph_.offer(id, a);
        }
}

// A command as offered: a dial turned to each clue digit, a letter wheel to each clue word's letter.
std::vector<std::string> StageSearch::expandAll(const std::string& command, const StateNode& n) const {
    std::vector<std::string> out;
    for (auto& a : guide_.expand(command, n.shown))
        for (auto& b : letters_.expand(a, n.texts))
            for (auto& c : reels_.expand(b, n.hash))
                for (auto& d : gauges_.expand(c, n.hash)) out.push_back(d);
    return out;
}

// After a plain press: when it turned out to be a dial, every state still to press it turns it instead.
void StageSearch::learnFrom(int from, const std::string& action, int to) {
    if (!opts_.readClues || to < 0 || splitRepeat(action).times != 1) return;
    bool dial = guide_.learnPress(action, graph_[from].shown, graph_[to].shown);
    if (dial) guide_.markDial(action, markColours(world(), action.substr(4)));
    bool wheel = !dial && letters_.learnPress(action, graph_[from].texts, graph_[to].texts);
    bool gauge = !dial && !wheel && gauges_.learnPress(world(), action, graph_[from].hash, graph_[to].hash);
    if (!dial && !wheel && !gauge) return;
    for (size_t id = 0; id < graph_.size(); ++id) {
        const StateNode& n = graph_[static_cast<int>(id)];
        if (std::find(n.untried.begin() + static_cast<long>(n.next), n.untried.end(), action) == n.untried.end())
            continue;
        graph_.withdraw(static_cast<int>(id), action);
        offerAll(static_cast<int>(id), {action});
    }
}

// A state at rest must look the same a moment later; what still moves would split one state in many.
void StageSearch::checkDrift(int id) {
    uint64_t before = hashNow();
    for (int i = 0; i < kDriftFrames; ++i) session_.app().frame(App::kFrame);
    if (hashNow() == before) return;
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
            graph_.pathOf(id));
}

int StageSearch::outcomeOf(const json& e, const std::vector<std::string>& path) {
    OutcomeKind k;
    k.result = e.value("result", "");
    if (e.contains("ending") && e["ending"].is_number_integer()) k.ending = e["ending"].get<int>();
    if (e.value("scene_pos", -1) != report_.scenePos)
        problem("an outcome names scene position " + e.value("scene_pos", json(nullptr)).dump() + ": " + e.dump(), path);
    if (k.result == "clear" && k.ending) problem("a clear came with an ending number: " + e.dump(), path);
    if (k.result != "clear" && k.result != "gameover") problem("an outcome of unknown kind: " + e.dump(), path);
    auto it = std::find(outcomes_.begin(), outcomes_.end(), k);
    if (it != outcomes_.end()) return static_cast<int>(it - outcomes_.begin());
    outcomes_.push_back(k);
    return static_cast<int>(outcomes_.size()) - 1;
}

// --- playing --------------------------------------------------------------------------------------

// Runs one action: a command, or a dial turned several steps. A dial that goes away on the way (its
// lock opened) is turned no further; `done` tells what was run.
StepOutput StageSearch::perform(const std::string& action, std::string* done) {
    if (auto stop = splitStopOn(action)) {
        if (done) *done = action;
        return reels_.stop(world(), *stop, [this](const std::string& c) { return session_.act(c); });
    }
    if (auto turn = splitUntil(action)) {
        // A letter wheel pressed until it shows the letter (or goes away with its opened lock).
        StepOutput all;
        if (done) *done = action;
        for (int presses = 0; presses < LetterGuide::kMaxTurns && all.outcomes.empty(); ++presses) {
            eng::GameObject* display = world().findByPath(turn->display);
            auto* text = display ? display->getComponent<eng::Text>() : nullptr;
            if (!text || text->text == turn->letter || (presses > 0 && !stillThere(turn->command))) break;
            all.add(session_.act(turn->command));
        }
        return all;
    }
    Repeat r = splitRepeat(action);
    StepOutput all;
    int presses = 0;
    for (; presses < r.times && all.outcomes.empty(); ++presses) {
        if (presses > 0 && !stillThere(r.command)) break;
        all.add(session_.act(r.command));
    }
    if (done) *done = repeated(presses, r.command);
    return all;
}

bool StageSearch::stillThere(const std::string& tap) {
    if (tap.rfind("tap ", 0) != 0) return true;
    eng::GameObject* o = world().findByPath(tap.substr(4));
    return o && o->activeInHierarchy() && reachablePoint(world(), o, "button").has_value();
}

// With `explain`: the objects that differ from a remembered look at the same state.
std::string StageSearch::differences(const std::map<std::string, uint64_t>& before) {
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
bool StageSearch::follow(const Route& route, int from) {
    std::vector<std::string> walked = graph_.pathOf(from);
    for (size_t i = 0; i < route.size(); ++i) {
        auto& [action, expect] = route[i];
        walked.push_back(action);
        StepOutput out = perform(action);
        note(out, [&] { return walked; });
        // The actions are deterministic or the last state shows that they are not: only it is looked at.
        bool last = i + 1 == route.size();
        if (!out.outcomes.empty() || (last && hashNow() != graph_[expect].hash)) {
            std::string differs = out.outcomes.empty() ? differences(graph_[expect].objects) : "the play ended";
            problem("repeating known actions reached another state than before (the state hash misses "
                    "something, or the game is not deterministic)" +
                        (differs.empty() ? std::string() : ": " + differs),
                    walked);
            return false;
        }
    }
    return true;
}

bool StageSearch::replayTo(int target) {
    if (!freshStart()) return false;
    if (hashNow() != graph_[0].hash) {
        problem("a fresh start reached another state than the first fresh start", {});
        return false;
    }
    std::vector<int> chain;
    for (int id = target; id > 0; id = graph_[id].parent) chain.push_back(id);
    std::reverse(chain.begin(), chain.end());
    Route route;
    for (int id : chain) route.push_back({graph_[id].via, id});
    return follow(route, 0);
}

// The next state to try an action from: the live one while it is as good as the head of the work
// list, else the nearest such one by known actions when that is cheaper than a fresh start, else
// the head of the work list.
int StageSearch::pick(int live, Route& route) {
    route.clear();
    int head = graph_.firstWork();
    // Where something drifts, how long the play took matters: such a state is only played on from
    // a replay of its own path.
    if (head < 0 || !opts_.reuseLiveState || live < 0 || graph_[live].drifts) return head;
    int window = graph_[head].depth + opts_.depthSlack;
    int rank = graph_[head].priority;
    auto near = [&](int id) {
        return graph_.usable(id) && !graph_[id].drifts && graph_[id].priority <= rank && graph_[id].depth <= window;
    };
    if (near(live)) return live;
    int found = graph_.nearest(live, graph_[head].depth,
                               [&](int id, int dist) { return near(id) && dist <= graph_[id].depth; }, route);
    return found >= 0 ? found : head;
}

void StageSearch::explore() {
    int live = 0;
    while (true) {
        Route route;
        int target = pick(live, route);
        if (target < 0) break;
        bool there = opts_.reuseLiveState && target == live;
        if (!there && !route.empty()) there = follow(route, live);
        if (!there) there = replayTo(target);
        if (!there) {
            graph_.abandon(target);  // cannot be reached again
            ++report_.abandoned;
            live = -1;
            continue;
        }
        std::string action;
        StepOutput out = perform(graph_.take(target), &action);
        ++report_.actionsTried;
        auto path = [&] {
            auto p = graph_.pathOf(target);
            p.push_back(action);
            return p;
        };
        note(out, path);
        Edge edge{action};
        if (!out.outcomes.empty()) {
            edge.outcome = outcomeOf(out.outcomes.front(), path());
            if (out.outcomes.size() > 1) problem("one action ended the play more than once", path());
            live = -1;
        } else {
            uint64_t h = hashNow();
            edge.to = graph_.find(h);
            if (edge.to < 0 && static_cast<int>(graph_.size()) >= opts_.limits.maxStates) report_.stateLimitHit = true;
            else if (edge.to < 0) edge.to = addState(h, target, action);
            live = edge.to;
        }
        int to = edge.to;
        graph_.addEdge(target, std::move(edge));
        learnFrom(target, action, to);
    }
    if (graph_.depthLimitHit()) report_.depthLimitHit = true;
}

bool StageSearch::replays(const Walkthrough& w, const std::optional<OutcomeKind>& expect) {
    if (!freshStart()) return false;
    for (size_t i = 0; i < w.actions.size(); ++i) {
        StepOutput out = perform(w.actions[i]);
        if (out.outcomes.empty()) continue;
        if (i + 1 != w.actions.size() || !expect) return false;
        const json& e = out.outcomes.front();
        OutcomeKind got{e.value("result", ""), std::nullopt};
        if (e.contains("ending") && e["ending"].is_number_integer()) got.ending = e["ending"].get<int>();
        return got == *expect;
    }
    // Without an outcome: a dead end, still with nothing to do.
    return !expect && playerActions(world(), session_.app().game(), opts_.taps).commands.empty();
}

}  // namespace app
