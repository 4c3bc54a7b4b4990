#pragma once
// The stage explorer: from a fresh start it tries every player action in every state a stage can
// reach (states told apart by their resting hash, resting_hash.h), and reports whether the clear
// and every ending can be reached, which states leave the player nothing to do, what went wrong on
// the way, and the shortest walkthrough to each outcome, replayed once more from a fresh start to
// confirm it. The search itself is in stage_search.h.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/explore/play_session.h"

namespace app {

struct ExploreLimits {
    int maxStates = 5000;   // states remembered per stage
    int maxDepth = 60;      // actions in one path
    int maxRepeats = 10;    // presses of one control (or drags of one item onto one object) in one path
};

struct ExploreOptions {
    ExploreLimits limits;
    bool reuseLiveState = true;  // false: every action from a fresh start (plain breadth-first replay)
    int depthSlack = 3;          // how much deeper than the shallowest untried state the live play may go on
    bool verify = true;          // replay each reported walkthrough from a fresh start
    bool explain = false;        // remember every state's objects, to name what differs when a replay goes astray
    // Turn code-lock dials only to the digits a player can read in the rooms (see dial_guide.h);
    // when that leaves an outcome unreached, the stage is explored again pressing every dial.
    bool readClues = true;
    bool taps = false;  // use held items by tap-then-tap instead of dragging them
};

struct Walkthrough {
    std::vector<std::string> actions;  // player commands ("N* COMMAND" runs it N times); each is followed by a settle
    bool replayed = false;             // it was replayed from a fresh start to confirm it
    bool verified = false;             // and that replay gave the same result
    // The driver commands that replay ran (a slot stop's waits and a letter wheel's presses spelt
    // out), each followed by a settle; empty when it was not replayed.
    std::vector<std::string> played;
    bool trusted() const { return verified || !replayed; }
};

struct OutcomeFound {
    std::string result;         // "clear" or "gameover"
    std::optional<int> ending;  // the game-over ending number
    Walkthrough walk;
};

struct ProblemSeen {
    std::string line;
    int count = 0;
    std::vector<std::string> path;  // actions that led to it the first time
};

struct StageReport {
    int scenePos = -1;
    int play = -1;
    std::string name;
    std::string startError;  // the stage could not be started at all
    int expectedEndings = 0;
    ExploreLimits limits;

    size_t states = 0;
    size_t actionsTried = 0;  // distinct (state, action) pairs
    long long commands = 0;   // player commands run, replays included
    int restarts = 0;         // fresh starts
    double seconds = 0;

    bool stateLimitHit = false;
    bool depthLimitHit = false;
    bool repeatCapHit = false;
    int abandoned = 0;  // states that could not be reached again
    size_t dials = 0;               // code-lock dials recognised
    std::vector<int> clueDigits;    // the digits they were turned to
    bool cluesFellShort = false;
    size_t letterWheels = 0;             // letter-lock wheels recognised
    std::vector<std::string> clueWords;  // the words they were turned to spell
    size_t gauges = 0;                     // gauge-lock gauges recognised
    std::vector<std::string> gaugeLevels;  // the levels they were turned to, as "SYMBOL LEVEL"
    size_t reels = 0;                      // slot reels recognised
    std::vector<std::string> reelSymbols;  // the symbols they were stopped on    // the clue-guided search missed an outcome; every press was tried again

    std::optional<OutcomeFound> clear;
    std::map<int, OutcomeFound> endings;  // by ending number, within the stage's count
    std::vector<OutcomeFound> extraEndings;  // game overs outside the stage's count
    std::vector<Walkthrough> deadEnds;      // shortest paths to states with nothing to do and no outcome
    size_t deadEndStates = 0;
    size_t noWayOut = 0;                    // states from which no outcome can be reached (complete runs only)
    std::optional<Walkthrough> noWayOutExample;
    std::vector<ProblemSeen> problems;      // fault-like log lines, driver errors, replays that went elsewhere
    std::map<std::string, std::string> leftOut;  // control path -> why it was not explored

    bool complete() const { return !stateLimitHit && !depthLimitHit && abandoned == 0 && startError.empty(); }
    std::vector<int> missingEndings() const;
    bool passed() const;
};

class Explorer {
public:
    Explorer(PlaySession& session, ExploreOptions opts) : session_(session), opts_(opts) {}
    StageReport explore(int scenePos);

private:
    PlaySession& session_;
    ExploreOptions opts_;
};

}  // namespace app
