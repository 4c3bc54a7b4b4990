/*
 * Explores one stage, and a second time without clue reading if the clues left something
 * unreached, then condenses the search graph into a StageReport. Each pass runs StageSearch over
 * the same PlaySession and, if it succeeds, summarise picks paths out of the graph and replays
 * them when asked to. Because the session is shared, its counters run on across passes, and a
 * replay's trail has to be read before the next replay.
 */
#include "app/explore/explorer.h"

#include <chrono>

#include "app/explore/stage_search.h"
#include "game/core/ending_counts.h"

namespace app {

std::vector<int> StageReport::missingEndings() const {
    std::vector<int> missing;
    for (int k = 0; k < expectedEndings; ++k)
        if (!endings.count(k)) missing.push_back(k);
    return missing;
}

// Needs the clear and every expected ending, each with a walkthrough that passes trusted(), and no
// dead ends or problems. Hitting a limit, extra endings and states with no way out do not fail a
// stage here.
bool StageReport::passed() const {
    if (!startError.empty() || !clear || !clear->walk.trusted()) return false;
    if (!missingEndings().empty() || deadEndStates > 0 || !problems.empty()) return false;
    for (auto& [k, e] : endings)
        if (!e.walk.trusted()) return false;
    return true;
}

namespace {

constexpr size_t kDeadEndExamples = 5;

// The findings: the shortest walkthrough to each outcome and to the dead ends, each replayed from a
// fresh start, and the states that can no longer end.
void summarise(PlaySession& session, StageSearch& search, const ExploreOptions& opts, StageReport& r) {
    const StateGraph& g = search.graph();
    ShortestWays ways = g.shortestWays();
    std::map<int, std::pair<int, std::string>> best;  // outcome -> (state, action)
    // The first edge met for an outcome is kept, so the order of `ways` decides which path wins.
    // An edge with a negative outcome ends nothing and is skipped.
    for (int id : ways.order)
        for (auto& e : g[id].edges)
            if (e.outcome >= 0 && !best.count(e.outcome)) best[e.outcome] = {id, e.action};
    for (auto& [o, at] : best) {
        const OutcomeKind& kind = search.outcomes()[o];
        OutcomeFound f{kind.result, kind.ending, {ways.pathTo(at.first)}};
        // The path leads only to the state before the outcome; the action that brings the outcome
        // about has to be added before the replay.
        f.walk.actions.push_back(at.second);
        if (opts.verify) {
            f.walk.replayed = true;
            f.walk.verified = search.replays(f.walk, kind);
            f.walk.played = session.trail();
            if (!f.walk.verified)
                search.problem("the walkthrough to this outcome did not end in it when replayed from a fresh start",
                               f.walk.actions);
        }
        // With three expected endings, 0 to 2 are filed by number; ending 3, or an outcome without
        // a number, goes to the extras.
        if (f.result == "clear") r.clear = f;
        else if (f.ending && *f.ending >= 0 && *f.ending < r.expectedEndings) r.endings[*f.ending] = f;
        else r.extraEndings.push_back(f);
    }
    for (int id : ways.order) {
        if (!g[id].deadEnd) continue;
        // Counted before the cap on examples, so the total stays right when only five paths are
        // kept.
        ++r.deadEndStates;
        if (r.deadEnds.size() == kDeadEndExamples) continue;
        Walkthrough w{ways.pathTo(id)};
        if (opts.verify) {
            w.replayed = true;
            // No outcome is passed, since a dead end is not supposed to reach one.
            w.verified = search.replays(w, std::nullopt);
            w.played = session.trail();
        }
        r.deadEnds.push_back(w);
    }
    // Only a search that tried everything within the bounds can tell that a state cannot end.
    if (r.complete() && !r.repeatCapHit) {
        // Flags by state id let the loop below follow the order of `ways` and take its first stuck
        // state as the example.
        std::vector<char> stuck(g.size(), 0);
        for (int id : g.cannotEnd()) {
            stuck[id] = 1;
            ++r.noWayOut;
        }
        for (int id : ways.order)
            if (stuck[id]) {
                r.noWayOutExample = Walkthrough{ways.pathTo(id)};
                break;
            }
    }
    r.states = g.size();
    // Written only if this search found dials; otherwise the values that explore() carried over
    // from the first pass stay in place.
    if (search.dials().dials()) {
        r.dials = search.dials().dials();
        r.clueDigits.assign(search.dials().clues().begin(), search.dials().clues().end());
    }
    r.gauges = search.gauges().gauges();
    for (auto& [symbol, levels] : search.gauges().levelsBySymbol())
        for (int l : levels) r.gaugeLevels.push_back(symbol + " " + std::to_string(l));
    r.reels = search.reels().reels();
    if (r.reels) r.reelSymbols.assign(search.reels().symbols().begin(), search.reels().symbols().end());
    r.letterWheels = search.letterWheels().wheels();
    if (r.letterWheels) r.clueWords.assign(search.letterWheels().words().begin(), search.letterWheels().words().end());
}

// Takes the report by value, so a pass fills its own copy and the caller's blank stays reusable.
// If run() returns false, the report comes back without a summary.
StageReport searchOnce(PlaySession& session, const ExploreOptions& opts, StageReport r) {
    StageSearch search(session, opts, r);
    if (search.run()) summarise(session, search, opts, r);
    return r;
}

}  // namespace

StageReport Explorer::explore(int scenePos) {
    auto t0 = std::chrono::steady_clock::now();
    StageReport blank;
    blank.scenePos = scenePos;
    blank.limits = opts_.limits;
    // A position outside the table expects no endings instead of reading past its end.
    blank.expectedEndings = scenePos >= 0 && scenePos < static_cast<int>(th::kStageGameOverCount.size())
                                ? th::kStageGameOverCount[scenePos]
                                : 0;
    // The session's counters are not reset here, so the report takes differences, which cover both
    // passes.
    long long commands0 = session_.commands();
    int restarts0 = session_.restarts();
    StageReport r = searchOnce(session_, opts_, blank);
    bool missed = !r.clear || !r.missingEndings().empty();
    if (missed && r.dials > 0 && r.startError.empty()) {
        // The digits shown in the rooms did not open everything: press every dial as it comes.
        ExploreOptions every = opts_;
        every.readClues = false;
        // The second result replaces the first completely; only what is put in `blank` survives,
        // here the dials and the digits that were not enough.
        blank.dials = r.dials;
        blank.clueDigits = r.clueDigits;
        blank.cluesFellShort = true;
        r = searchOnce(session_, every, blank);
    }
    r.commands = session_.commands() - commands0;
    r.restarts = session_.restarts() - restarts0;
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    return r;
}

}  // namespace app
