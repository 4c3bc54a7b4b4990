#pragma once
// The explorer's search of one stage: plays the game to learn its state graph. Every action runs on
// the one live play; the explorer walks known actions from the live state to the next state with
// untried actions, and starts afresh (replaying that state's path) only when that is shorter or the
// play has ended. It keeps no snapshots.
#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/explore/dial_guide.h"
#include "app/explore/explorer.h"
#include "app/explore/gauge_guide.h"
#include "app/explore/letter_guide.h"
#include "app/explore/novelty.h"
#include "app/explore/play_session.h"
#include "app/explore/reel_guide.h"
#include "app/explore/state_graph.h"

namespace app {

struct OutcomeKind {
    std::string result;
    std::optional<int> ending;
    bool operator==(const OutcomeKind& o) const { return result == o.result && ending == o.ending; }
};

class StageSearch {
public:
    // Problems, bounds hit and what was left out go straight into `report`.
    StageSearch(PlaySession& s, const ExploreOptions& o, StageReport& report);

    // Starts the stage and explores it; false when it cannot even be started.
    bool run();
    // Replays a walkthrough from a fresh start: true when it ends in `expect` on its last action
    // (or, without `expect`, ends nowhere and leaves nothing to do).
    bool replays(const Walkthrough& w, const std::optional<OutcomeKind>& expect);
    void problem(const std::string& line, const std::vector<std::string>& path);

    const StateGraph& graph() const { return graph_; }
    const std::vector<OutcomeKind>& outcomes() const { return outcomes_; }
    const DialGuide& dials() const { return guide_; }
    const LetterGuide& letterWheels() const { return letters_; }
    const ReelGuide& reels() const { return reels_; }
    const GaugeGuide& gauges() const { return gauges_; }

private:
    eng::World& world();
    nlohmann::json extraNow();
    uint64_t hashNow();
    bool freshStart();
    int addState(uint64_t hash, int parent, const std::string& via);
    void offerAll(int id, const std::vector<std::string>& commands);
    std::vector<std::string> expandAll(const std::string& command, const StateNode& n) const;
    void checkDrift(int id);
    void offerWaiting(int id);
    void note(const StepOutput& out, const std::function<std::vector<std::string>()>& path);
    int outcomeOf(const nlohmann::json& event, const std::vector<std::string>& path);
    StepOutput perform(const std::string& action, std::string* done = nullptr);
    bool stillThere(const std::string& tap);
    std::map<std::string, int> pressesOnTheWay(int id) const;
    void learnFrom(int from, const std::string& action, int to);
    int pick(int live, Route& route);
    bool follow(const Route& route, int from);
    std::string differences(const std::map<std::string, uint64_t>& before);
    bool replayTo(int target);
    void explore();

    PlaySession& session_;
    const ExploreOptions& opts_;
    StageReport& report_;
    StateGraph graph_;
    Novelty novelty_;
    DialGuide guide_;
    LetterGuide letters_;
    ReelGuide reels_;
    GaugeGuide gauges_;
    std::vector<OutcomeKind> outcomes_;
    std::map<std::string, size_t> problemIndex_;
};

}  // namespace app
