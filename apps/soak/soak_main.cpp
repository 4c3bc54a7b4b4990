// trickhouse-soak: random player actions over every built stage in several game processes for a
// while; reports the actions played and every crash, hang (no answer in 30 s), sanitizer report,
// error answer and log line that names a fault, and saves the actions that led to each crash, hang
// or sanitizer report as a replayable driver file. With --fixture it first proves itself on a stage
// broken on purpose: the soak must find its crash and the saved replay must crash the same way.
// Exits 0 when nothing crashed, hung, tripped a sanitizer, answered an error or logged a fault.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "apps/soak/game_process.h"
#include "apps/soak/soak_worker.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using soak::SoakOptions;
using soak::Tally;

const char* kUsage =
    "usage: trickhouse-soak --game PATH --out DIR [--minutes M] [--processes N] [--seed N]\n"
    "                       [--stages P,P,...] [--content DIR] [--fixture SOURCE_DIR]\n"
    "  --game        the game executable, built with the sanitizers\n"
    "  --out         logs, the workers' data folders and faults/ (the replays) go here\n"
    "  --minutes     how long to play (1; fractions allowed)\n"
    "  --processes   game processes at once (4)\n"
    "  --fixture     first check the soak on the broken stage of SOURCE_DIR/tests/soak/fixture\n";

// Runs the workers in their own processes and adds up their tallies.
Tally soakFor(const SoakOptions& o) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                            std::chrono::duration<double>(o.minutes * 60));
    std::vector<pid_t> kids;
    for (int i = 0; i < o.processes; ++i) {
        pid_t pid = fork();
        if (pid == 0) {
            Tally t = soak::runWorker(o, i, deadline);
            std::ofstream(fs::path(o.out) / ("worker-" + std::to_string(i)) / "tally.json") << t.toJson().dump();
            _exit(0);
        }
        kids.push_back(pid);
    }
    Tally all;
    for (size_t i = 0; i < kids.size(); ++i) {
        int status = 0;
        waitpid(kids[i], &status, 0);
        std::ifstream in(fs::path(o.out) / ("worker-" + std::to_string(i)) / "tally.json");
        json j = json::parse(in, nullptr, false);
        if (j.is_discarded()) all.errorAnswers["soak worker " + std::to_string(i) + " left no tally"]++;
        else all.add(Tally::fromJson(j));
    }
    return all;
}

void print(const Tally& t, double minutes) {
    double perHour = minutes > 0 ? t.actions / minutes * 60 : 0;
    std::printf("actions %lld (%.0f an hour at this rate), commands %lld, plays %lld, outcomes %lld, game starts %lld\n",
                t.actions, perHour, t.commands, t.plays, t.outcomes, t.gameStarts);
    std::printf("crashes %d, hangs %d, sanitizer reports %d\n", t.crashes, t.hangs, t.sanitizerReports);
    int errors = 0, lines = 0;
    for (auto& [k, v] : t.errorAnswers) errors += v;
    for (auto& [k, v] : t.faultLines) lines += v;
    std::printf("error answers %d (%zu different)\n", errors, t.errorAnswers.size());
    for (auto& [k, v] : t.errorAnswers) std::printf("  %6d  %s\n", v, k.c_str());
    std::printf("log lines that name a fault %d (%zu different)\n", lines, t.faultLines.size());
    for (auto& [k, v] : t.faultLines) std::printf("  %6d  %s\n", v, k.c_str());
    for (auto& r : t.replays)
        std::printf("replay: %s%s\n", r.file.c_str(), r.gameFile.empty() ? "" : (" (the game's: " + r.gameFile + ")").c_str());
}

// A copy of the game's content with the broken stage in place of scene position 3.
bool prepareFixture(const std::string& source, const std::string& dir, std::string& error) {
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(fs::path(dir).parent_path(), ec);
    fs::copy(fs::path(source) / "content", dir, fs::copy_options::recursive, ec);
    if (ec) return error = "cannot copy the content: " + ec.message(), false;
    fs::copy_file(fs::path(source) / "tests/soak/fixture/soak_fault.json", fs::path(dir) / "scenes/stages/soak_fault.json",
                  fs::copy_options::overwrite_existing, ec);
    if (ec) return error = "cannot copy the broken stage: " + ec.message(), false;
    fs::path mainFile = fs::path(dir) / "scenes/Main.json";
    std::ifstream in(mainFile);
    json main = json::parse(in, nullptr, false);
    if (main.is_discarded()) return error = "cannot read " + mainFile.string(), false;
    bool swapped = false;
    for (auto& o : main["objects"])
        if (o.value("name", "") == "StageListWrap" && o["children"].size() > 3) {
            o["children"][3]["include"] = "stages/soak_fault.json";
            swapped = true;
        }
    if (!swapped) return error = "no StageListWrap with a position 3 in " + mainFile.string(), false;
    std::ofstream(mainFile) << main.dump(2);
    return true;
}

std::string readText(const std::string& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The sanitizer's one-line summary of a report ("SUMMARY: AddressSanitizer: heap-buffer-overflow
// file:line in function"), or "".
std::string sanitizerSummary(const std::string& log) {
    size_t at = log.find("SUMMARY: ");
    return at == std::string::npos ? "" : log.substr(at, log.find('\n', at) - at);
}

// Plays a saved replay headless on a fresh data folder with the command line of the run that wrote
// it; true when the game dies again with the same sanitizer summary as that run.
bool replayCrashes(const Tally::Replay& r, const std::string& replay, const std::string& dir) {
    std::string data = dir + "/data";
    std::error_code ec;
    fs::remove_all(data, ec);
    fs::create_directories(data);
    std::vector<std::string> args = r.args;
    for (size_t i = 0; i + 1 < args.size(); ++i)
        if (args[i] == "--data-dir") args[i + 1] = data;
    soak::GameProcess g;
    std::string error;
    if (!g.start(args, dir + "/stderr.log", error)) return false;
    std::ifstream in(replay);
    std::string line;
    std::vector<json> lines;
    bool died = false;
    while (std::getline(in, line) && !died) {
        if (line.empty() || line[0] == '#') continue;
        died = g.send(line, lines, 30) == soak::GameProcess::Answer::Died;
    }
    bool crashed = false;
    soak::describeStatus(g.finish(10), crashed);
    std::string summary = sanitizerSummary(readText(dir + "/stderr.log"));
    return died && crashed && !summary.empty() && summary == sanitizerSummary(readText(r.stderrFile));
}

}  // namespace

int main(int argc, char** argv) {
    SoakOptions o;
    std::string fixture;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::cerr << "trickhouse-soak: " << a << " needs a value\n" << kUsage;
                std::exit(64);
            }
            return argv[++i];
        };
        try {
            if (a == "--game") o.game = value();
            else if (a == "--out") o.out = value();
            else if (a == "--minutes") o.minutes = std::stod(value());
            else if (a == "--processes") o.processes = std::stoi(value());
            else if (a == "--seed") o.seed = std::stoull(value());
            else if (a == "--content") o.content = value();
            else if (a == "--fixture") fixture = value();
            else if (a == "--stages") {
                std::stringstream ss(value());
                for (std::string p; std::getline(ss, p, ',');) o.stages.push_back(std::stoi(p));
            } else if (a == "--help" || a == "-h") {
                std::cout << kUsage;
                return 0;
            } else {
                std::cerr << "trickhouse-soak: unknown argument \"" << a << "\"\n" << kUsage;
                return 64;
            }
        } catch (const std::exception&) {
            std::cerr << "trickhouse-soak: " << a << " takes a number\n";
            return 64;
        }
    }
    if (o.game.empty() || o.out.empty() || o.minutes <= 0 || o.processes < 1 || o.processes > 64) {
        std::cerr << kUsage;
        return 64;
    }
    fs::create_directories(o.out);
    // A remote configuration as a player gets it, so every run's fetch succeeds and its values apply.
    o.remoteConfig = (fs::absolute(o.out) / "remote-config.json").string();
    std::ofstream(o.remoteConfig) << json{{"ad_interval", "30"}, {"show_skip", "true"}, {"short_tuto", "false"},
                                          {"easy_mode", "false"}}
                                          .dump();

    if (!fixture.empty()) {
        SoakOptions f = o;
        f.out = o.out + "/fixture";
        f.content = f.out + "/content";
        f.stages = {3};
        f.processes = 1;
        f.minutes = 1;
        f.stopAtFirstFault = true;
        std::string error;
        if (!prepareFixture(fixture, f.content, error)) {
            std::cerr << "trickhouse-soak: " << error << "\n";
            return 2;
        }
        Tally t = soakFor(f);
        bool found = t.crashes > 0 && t.sanitizerReports > 0 && !t.replays.empty();
        // Both replays must crash again: the soak's and the one the game wrote itself on dying.
        bool again = found && replayCrashes(t.replays.front(), t.replays.front().file, f.out + "/replay");
        bool gameAgain = found && !t.replays.front().gameFile.empty() &&
                         replayCrashes(t.replays.front(), t.replays.front().gameFile, f.out + "/replay-game");
        std::printf("self-check on the broken stage: %s; the soak's replay %s; the game's replay %s\n",
                    found ? "crash found" : "NO CRASH FOUND", again ? "crashes the same way" : "DOES NOT CRASH THE SAME WAY",
                    gameAgain ? "crashes the same way" : "DOES NOT CRASH THE SAME WAY");
        if (!found || !again || !gameAgain) return 1;
    }

    std::printf("soak: %d processes for %g minutes with %s\n", o.processes, o.minutes, o.game.c_str());
    std::fflush(stdout);
    Tally t = soakFor(o);
    print(t, o.minutes);
    // Every action is one a player could make, so an error answer or a fault line is a fault too.
    bool bad = t.crashes || t.hangs || t.sanitizerReports || !t.errorAnswers.empty() || !t.faultLines.empty();
    std::printf("%s\n", bad ? "the soak found faults"
                             : "no crash, hang, sanitizer report, error answer or log line that names a fault");
    return bad ? 1 : 0;
}
