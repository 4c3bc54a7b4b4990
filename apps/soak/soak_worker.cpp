/*
 * Plays the game at random for one worker and keeps the score. run starts a game when none is
 * running, then lets step choose one action at a time until the deadline or, if asked, the first
 * fault. Commands to the game go through exec, which adds the replayable ones to trail_, counts
 * what the answer lines say and deals with a hang or a death. saveReplay turns trail_ into a
 * driver file, so trail_ must hold just the commands of the current game process. The Tally leaves
 * the worker process as JSON and is added to the others in the parent.
 */
#include "apps/soak/soak_worker.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "app/crash_replay.h"
#include "app/fault_lines.h"
#include "apps/soak/game_process.h"

namespace soak {

namespace fs = std::filesystem;
using nlohmann::json;

// send applies this to each line it waits for. The hang text in exec spells out 30 s, so the two
// must change together.
constexpr double kHangSeconds = 30;

void Tally::add(const Tally& o) {
    actions += o.actions;
    commands += o.commands;
    plays += o.plays;
    outcomes += o.outcomes;
    gameStarts += o.gameStarts;
    crashes += o.crashes;
    hangs += o.hangs;
    sanitizerReports += o.sanitizerReports;
    // Equal texts add up: 2 of a message here and 3 in the other tally make 5 under one key.
    for (auto& [k, v] : o.errorAnswers) errorAnswers[k] += v;
    for (auto& [k, v] : o.faultLines) faultLines[k] += v;
    replays.insert(replays.end(), o.replays.begin(), o.replays.end());
}

// The keys must match those in fromJson, which takes a missing key as zero or empty, so a key
// renamed on one side loses its count without an error.
json Tally::toJson() const {
    json replaysJson = json::array();
    for (auto& r : replays)
        replaysJson.push_back({{"file", r.file}, {"gameFile", r.gameFile}, {"args", r.args}, {"stderrFile", r.stderrFile}});
    return {{"actions", actions},         {"commands", commands},     {"plays", plays},
            {"outcomes", outcomes},       {"gameStarts", gameStarts}, {"crashes", crashes},
            {"hangs", hangs},             {"sanitizerReports", sanitizerReports},
            {"errorAnswers", errorAnswers}, {"faultLines", faultLines}, {"replays", replaysJson}};
}

Tally Tally::fromJson(const json& j) {
    Tally t;
    t.actions = j.value("actions", 0LL);
    t.commands = j.value("commands", 0LL);
    t.plays = j.value("plays", 0LL);
    t.outcomes = j.value("outcomes", 0LL);
    t.gameStarts = j.value("gameStarts", 0LL);
    t.crashes = j.value("crashes", 0);
    t.hangs = j.value("hangs", 0);
    t.sanitizerReports = j.value("sanitizerReports", 0);
    t.errorAnswers = j.value("errorAnswers", std::map<std::string, int>{});
    t.faultLines = j.value("faultLines", std::map<std::string, int>{});
    for (auto& r : j.value("replays", json::array()))
        t.replays.push_back({r.value("file", ""), r.value("gameFile", ""), r.value("args", std::vector<std::string>{}),
                             r.value("stderrFile", "")});
    return t;
}

// The game's path comes first because GameProcess::start executes element 0. The data folder must
// stay an element of its own right after --data-dir: replayCrashes swaps it there, and saveReplay
// finds it by comparing whole elements.
std::vector<std::string> gameArgs(const SoakOptions& opts, const std::string& dataDir, uint64_t seed,
                                  const std::string& ads, const std::string& lang, bool offline) {
    std::vector<std::string> a = {opts.game, "--headless", "--data-dir", dataDir, "--seed", std::to_string(seed),
                                  "--ads", ads, "--lang", lang};
    if (offline) a.push_back("--offline");
    if (!opts.remoteConfig.empty()) {
        a.push_back("--remote-config");
        a.push_back(opts.remoteConfig);
    }
    if (!opts.content.empty()) {
        a.push_back("--content");
        a.push_back(opts.content);
    }
    return a;
}

namespace {

std::string readFile(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

bool hasSanitizerReport(const std::string& text) {
    for (const char* w : {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:", "UndefinedBehaviorSanitizer"})
        if (text.find(w) != std::string::npos) return true;
    return false;
}

// Commands that only ask: left out of the replays.
bool isQuestion(const std::string& c) {
    return c == "state" || c == "targets" || c == "prefs" || c == "stages" || c == "texts";
}

class Worker {
public:
    // Workers of one run get different random sequences, and neighbouring seeds do not share any:
    // seed 1 with worker 2 gives 7921, while seed 2 starts at 15838, far above the 64 workers that
    // main allows.
    Worker(const SoakOptions& o, int index) : opts_(o), index_(index), rng_(o.seed * 7919 + index) {
        dir_ = (fs::path(o.out) / ("worker-" + std::to_string(index))).string();
        dataDir_ = dir_ + "/data";
        fs::create_directories(dataDir_);
        fs::create_directories(fs::path(o.out) / "faults");
    }

    Tally run(std::chrono::steady_clock::time_point deadline) {
        // The time is checked between steps, so a step under way may run past the deadline. A
        // spawn that fails ends this worker's play with the tally gathered so far.
        while (std::chrono::steady_clock::now() < deadline && !(opts_.stopAtFirstFault && faulted_)) {
            if (!game_.running() && !spawn()) break;
            step();
        }
        if (game_.running()) quit();
        return tally_;
    }

private:
    // Gives 0 to n - 1, so n must be at least 1; callers that pick from a list make sure it is not
    // empty.
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    double uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng_); }

    bool spawn() {
        ++runs_;
        std::string ads = pick(2) ? "fill" : "nofill";
        const char* langs[] = {"en", "ja", "zh-Hans"};
        // Now and then without the internet: the no-connection notice comes up and stays.
        args_ = gameArgs(opts_, dataDir_, rng_() % 100000, ads, langs[pick(3)], pick(10) == 0);
        // One log for each run, so a sanitizer report from an earlier game is not counted again
        // for this one.
        stderrFile_ = dir_ + "/stderr-" + std::to_string(runs_) + ".log";
        std::string error;
        if (!game_.start(args_, stderrFile_, error)) {
            tally_.errorAnswers["cannot start the game: " + error]++;
            return false;
        }
        ++tally_.gameStarts;
        trail_.clear();
        // The store as the run found it, so a replay on a fresh folder starts where this run did.
        std::vector<json> lines;
        // The data folder is kept from run to run, so stored values differ at each start. They go
        // straight into trail_ and not through exec, because this game already has them; an
        // integer 5 under key k becomes "setpref k 5".
        if (exec("prefs", lines) != GameProcess::Answer::Ok) return false;
        for (auto& l : lines)
            if (l.value("type", "") == "prefs")
                for (auto& [k, v] : l["prefs"].items())
                    if (v.is_number_integer() || v.is_string())
                        trail_.push_back("setpref " + k + " " + (v.is_string() ? v.get<std::string>() : v.dump()));
        // Asked once and kept for later games. Stages given in the options replace the built ones
        // found here, and position 0 stands in when there are none, so startStage has something to
        // pick.
        if (stages_.empty()) {
            if (exec("stages", lines) != GameProcess::Answer::Ok) return false;
            for (auto& l : lines)
                if (l.value("type", "") == "stages")
                    for (auto& s : l["stages"])
                        if (s.value("built", false)) stages_.push_back(s.value("scene_pos", 0));
            if (!opts_.stages.empty()) stages_ = opts_.stages;
            if (stages_.empty()) stages_.push_back(0);
        }
        // The rewarded video answers as it would: after a download, at once, or with an error.
        const char* videos[] = {"download", "prepared", "error"};
        if (exec(std::string("video ") + videos[pick(3)], lines) != GameProcess::Answer::Ok) return false;
        // Between 300 and 999 actions from step, after which the game is quit and started anew.
        untilRestart_ = 300 + pick(700);
        return startStage();
    }

    bool startStage() {
        std::vector<json> lines;
        ++tally_.plays;
        ++tally_.actions;
        actionsInPlay_ = 0;
        outcomeSeen_ = false;
        // Just a death counts as failure. After a hang this is true as well, but exec has killed
        // the game by then, so the next pass of run spawns another.
        return exec("start " + std::to_string(stages_[pick(static_cast<int>(stages_.size()))]), lines) !=
               GameProcess::Answer::Died;
    }

    void step() {
        std::vector<json> lines;
        // Once an outcome was seen, each step has a one in three chance to start over; without
        // one, a play ends after 401 actions.
        if ((outcomeSeen_ && pick(3) == 0) || actionsInPlay_ > 400) {
            startStage();
            return;
        }
        std::string action;
        // Rolls 0 to 11 drag, 12 to 23 use and 24 to 79 tap; without a held item or an object to
        // drop on, the first two become taps as well. From 80 on: 8 in 100 wait, 6 settle, and the
        // last 6 tap anywhere, except that a roll of 99 starts a stage one time in four.
        int roll = pick(100);
        if (roll < 80) {
            // Only what a finger reaches now: the targets on screen, and the filled slots among them.
            if (exec("targets", lines) != GameProcess::Answer::Ok) return;
            std::vector<std::string> taps, drops;
            std::vector<int> held;
            for (auto& l : lines)
                if (l.value("type", "") == "targets")
                    for (auto& t : l["targets"]) {
                        std::string path = t.value("path", "");
                        std::string kind = t.value("kind", "");
                        taps.push_back(path);
                        if (kind == "object") drops.push_back(path);
                        if (kind == "slot" && t.contains("item") && !t["item"].is_null()) held.push_back(t.value("slot", 0));
                    }
            if (roll < 24 && !held.empty() && !drops.empty())
                action = std::string(roll < 12 ? "drag " : "use ") +
                         std::to_string(held[pick(static_cast<int>(held.size()))]) + " " +
                         drops[pick(static_cast<int>(drops.size()))];
            else if (!taps.empty()) action = "tap " + taps[pick(static_cast<int>(taps.size()))];
        }
        // A roll under 80 also gets here when nothing is on screen to touch. It is below 88, so it
        // becomes a wait, which gives the game time to bring something up.
        if (action.empty()) {
            if (roll < 88) action = "wait " + std::to_string(uniform(0.05, 1.5));
            else if (roll < 94) action = "settle";
            else if (roll < 99 || pick(4)) action = "tap_at " + std::to_string(pick(1080)) + " " + std::to_string(pick(1920));
            else {
                startStage();
                return;
            }
        }
        ++tally_.actions;
        ++actionsInPlay_;
        if (exec(action, lines) == GameProcess::Answer::Died) return;
        if (--untilRestart_ <= 0) quit();
    }

    void quit() {
        std::vector<json> lines;
        // The answer is ignored, since a game may close before it replies. exec leaves a death on
        // quit alone, so ended runs once, below; if the game hung instead, exec has killed it and
        // ended is skipped.
        exec("quit", lines);
        std::ofstream last(dir_ + "/last-run.txt");
        for (auto& l : trail_) last << l << "\n";
        if (game_.running()) ended(game_.finish(10));
    }

    GameProcess::Answer exec(const std::string& command, std::vector<json>& lines) {
        std::string verb = command.substr(0, command.find(' '));
        // Noted before sending, so the command that brings the game down is the last line of the
        // replay.
        if (!isQuestion(verb)) trail_.push_back(command);
        ++tally_.commands;
        GameProcess::Answer a = game_.send(command, lines, kHangSeconds);
        for (auto& l : lines) {
            std::string type = l.value("type", "");
            if (type == "log" && app::looksLikeFault(l.value("text", ""))) tally_.faultLines[l.value("text", "")]++;
            if (type == "outcome") {
                ++tally_.outcomes;
                outcomeSeen_ = true;
            }
            // Keyed by the verb and not the whole command, so the same message for taps on
            // different targets counts as one kind of error.
            if (type == "error") tally_.errorAnswers[verb + ": " + l.value("message", "")]++;
        }
        // A hang does not go through ended, where the SIGKILL would count it as a crash too. The
        // log is read after the kill, when the game can add nothing more to it.
        if (a == GameProcess::Answer::Hung) {
            ++tally_.hangs;
            saveReplay("hang", "no answer to \"" + command + "\" in 30 s");
            game_.kill();
            checkStderr();
        } else if (a == GameProcess::Answer::Died && verb != "quit") {
            ended(game_.finish(10));
        }
        return a;
    }

    // The process has ended: a crash unless it quit cleanly, and a sanitizer report if its log has one.
    void ended(int status) {
        bool crashed = false;
        std::string how = describeStatus(status, crashed);
        // Each call that finds a report adds one to the tally, so a run's log must be checked
        // once.
        bool report = checkStderr();
        if (crashed) {
            ++tally_.crashes;
            saveReplay("crash", how + (report ? ", with a sanitizer report in " + stderrFile_ : ""));
        } else if (report) {
            // A report does not have to end the game: undefined behaviour can be reported and the
            // game still exit with 0. Such a run gets a replay but is no crash.
            saveReplay("sanitizer", "report in " + stderrFile_);
        }
    }

    bool checkStderr() {
        if (!hasSanitizerReport(readFile(stderrFile_))) return false;
        ++tally_.sanitizerReports;
        return true;
    }

    void saveReplay(const std::string& kind, const std::string& what) {
        faulted_ = true;
        // The first fault of worker 2, if a crash, is saved as crash-w2-1.txt; the number runs on
        // across the kinds.
        std::string name = kind + "-w" + std::to_string(index_) + "-" + std::to_string(++faults_) + ".txt";
        fs::path file = fs::path(opts_.out) / "faults" / name;
        std::ofstream out(file);
        out << "# soak " << kind << ": " << what << "\n# replay headless on a fresh data folder:\n#  ";
        // The worker's folder is written as a shell call that makes a new one, so the printed
        // command starts without this worker's stored data. These lines begin with #, which
        // replayCrashes skips.
        for (size_t i = 0; i < args_.size(); ++i) out << " " << (args_[i] == dataDir_ ? "\"$(mktemp -d)\"" : args_[i]);
        out << " < " << file.string() << "\n";
        for (auto& l : trail_) out << l << "\n";
        // The game's own replay, when it wrote one on dying, kept beside the soak's.
        std::string gameFile;
        std::error_code ec;
        fs::path left = fs::path(dataDir_) / app::crash_replay::kFileName;
        if (fs::is_regular_file(left, ec)) {
            gameFile = fs::path(file).replace_extension(".game.txt").string();
            // Moved, not copied: a file left in the data folder would be taken for the next
            // fault's. If the move fails, the name is cleared and the fault counts as having no
            // replay from the game.
            fs::rename(left, gameFile, ec);
            if (ec) gameFile.clear();
        }
        // The arguments and the log go along because replayCrashes starts the same command line
        // and compares its sanitizer summary with the one in this log.
        tally_.replays.push_back({file.string(), gameFile, args_, stderrFile_});
    }

    // Held by reference, so the options must outlive the worker.
    const SoakOptions& opts_;
    int index_;
    std::mt19937_64 rng_;
    std::string dir_, dataDir_, stderrFile_;
    std::vector<std::string> args_, trail_;
    std::vector<int> stages_;
    GameProcess game_;
    Tally tally_;
    int runs_ = 0, faults_ = 0, untilRestart_ = 0, actionsInPlay_ = 0;
    bool outcomeSeen_ = false, faulted_ = false;
};

}  // namespace

// The worker lives for this call alone; a game still running at its end is killed by the
// GameProcess destructor.
Tally runWorker(const SoakOptions& opts, int index, std::chrono::steady_clock::time_point deadline) {
    Worker w(opts, index);
    return w.run(deadline);
}

}  // namespace soak
