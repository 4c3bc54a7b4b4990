#pragma once
// One soak worker: a game process played with random player actions until the deadline, restarted
// every so often on the same data folder, and what went wrong tallied.
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace soak {

struct SoakOptions {
    double minutes = 1;
    int processes = 4;
    std::string game;         // the game executable (built with the sanitizers)
    std::string out;          // where logs, data folders and fault replays go
    std::string content;      // another content folder (the broken fixture), or empty
    std::string remoteConfig; // the remote configuration file every run fetches, or empty
    std::vector<int> stages;  // scene positions to play; empty: every built stage
    uint64_t seed = 1;
    bool stopAtFirstFault = false;
};

struct Tally {
    long long actions = 0, commands = 0, plays = 0, outcomes = 0, gameStarts = 0;
    int crashes = 0, hangs = 0, sanitizerReports = 0;
    std::map<std::string, int> errorAnswers;  // "verb: message" -> count
    std::map<std::string, int> faultLines;    // log line -> count
    // The driver files that led to a crash, hang or sanitizer report: the soak's own, the game's
    // (the replay it wrote on dying, or ""), the game's command line and its standard error for that run.
    struct Replay {
        std::string file, gameFile;
        std::vector<std::string> args;
        std::string stderrFile;
    };
    std::vector<Replay> replays;
    void add(const Tally& o);
    nlohmann::json toJson() const;
    static Tally fromJson(const nlohmann::json& j);
};

// Plays until the deadline; the tally of worker `index`.
Tally runWorker(const SoakOptions& opts, int index, std::chrono::steady_clock::time_point deadline);

// The game's command line for a worker's data folder, with the options that vary per start.
std::vector<std::string> gameArgs(const SoakOptions& opts, const std::string& dataDir, uint64_t seed,
                                  const std::string& ads, const std::string& lang, bool offline);

}  // namespace soak
