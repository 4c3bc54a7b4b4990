// trickhouse-explore: proves by playing that stages can be cleared and every ending reached, with
// no dead ends and no faults on the way. Stages are named by scene position; --all takes every
// built stage. Exits 0 when every stage passed, 1 when one did not, 2 when the game cannot start.
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <set>

#include "app/explore/explore_report.h"
#include "app/explore/explorer.h"
#include "app/explore/play_session.h"

namespace {

const char* kUsage =
    "usage: trickhouse-explore [STAGE...] [--all] [--json] [--max-states N] [--max-depth N]\n"
    "                          [--max-repeats N] [--depth-slack N] [--settle SECONDS] [--fresh-app]\n"
    "                          [--no-reuse] [--no-verify] [--explain] [--taps] [--lang L] [--seed N]\n"
    "                          [--content DIR] [--remote-config URL|FILE]\n"
    "  STAGE          a scene position (0 to 63); --all explores every built stage\n"
    "  --max-states   states remembered per stage (5000)\n"
    "  --max-depth    actions in one path (60)\n"
    "  --max-repeats  presses of one control (or drags of one item onto one object) in one\n"
    "                 path (10; a code-lock wheel needs at most 9 to show any digit)\n"
    "  --depth-slack  how far past the shallowest unfinished state the live play goes on (3)\n"
    "  --settle       the most one action may take to come to rest, in seconds (30)\n"
    "  --fresh-app    a new game for every fresh start instead of relaunching the one game\n"
    "  --no-reuse     every action from a fresh start (plain breadth-first replay; slower)\n"
    "  --no-verify    skip replaying the walkthroughs found\n"
    "  --remote-config  as the game's (default: an empty reply, a server that sets nothing)\n"
    "  --taps         use held items by tap-then-tap (a tap on the slot, a tap on the object)\n"
    "  --explain      name the objects that differ when a replay reaches another state (more memory)\n";

// A signal handler is passed nothing but the signal number, so onCrash finds the session through
// this global. It points at a local of main and owns nothing.
const app::PlaySession* crashSession = nullptr;

// Writes straight to descriptor 2: write may be called from a signal handler, while the iostream
// and stdio functions may not. A failed write is ignored, as there is nobody left to tell.
void say(const char* s) {
    ssize_t ignored = ::write(2, s, std::strlen(s));
    (void)ignored;
}

// Best effort: name what was being played when the game crashed, then die as the signal says.
void onCrash(int sig) {
    say("trickhouse-explore: the game crashed (");
    say(strsignal(sig));
    say(")");
    if (crashSession) {
        say(" while exploring; since the last fresh start of the stage it ran:\n    ");
        say(crashSession->startCommand().c_str());
        for (auto& c : crashSession->trail()) {
            say("\n    ");
            say(c.c_str());
        }
    }
    say("\n");
    // Without the default action back in place, the raise would land in this handler again. With
    // it the process ends by the signal itself, so the caller sees a crash and not one of the exit
    // codes.
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

// Takes a decimal number from lo to 100000000 that fills the whole text: "12x" stops at the x and
// is refused, as is an empty text. The upper bound keeps the cast to int in range and also catches
// the LONG_MAX that strtol returns on overflow. On false, out is unchanged.
bool parseCount(const char* s, int lo, int& out) {
    char* end = nullptr;
    long v = std::strtol(s, &end, 10);
    if (!*s || *end || v < lo || v > 100000000) return false;
    out = static_cast<int>(v);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    app::SessionOptions session;
    session.app.lang = "en";
    app::ExploreOptions explore;
    std::vector<int> stages;
    bool all = false, json = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Moves i on to the next argument, so the loop does not read it as an option. Whatever
        // stands there is taken: "--lang --all" sets the language to "--all".
        auto value = [&]() -> const char* {
            if (i + 1 >= argc) {
                std::cerr << "trickhouse-explore: " << a << " needs a value\n" << kUsage;
                std::exit(64);
            }
            return argv[++i];
        };
        // Ends the program on a bad number, so the option chain needs no error path. The limits
        // pass 1 as lo, while the slack and the seed may be 0.
        auto count = [&](int lo, int& out) {
            const char* v = value();
            if (!parseCount(v, lo, out)) {
                std::cerr << "trickhouse-explore: " << a << " takes a whole number of at least " << lo << ", not \""
                          << v << "\"\n";
                std::exit(64);
            }
        };
        int n = 0;
        if (a == "--help" || a == "-h") {
            std::cout << kUsage;
            return 0;
        } else if (a == "--all") all = true;
        else if (a == "--json") json = true;
        else if (a == "--fresh-app") session.freshApp = true;
        else if (a == "--no-reuse") explore.reuseLiveState = false;
        else if (a == "--no-verify") explore.verify = false;
        else if (a == "--explain") explore.explain = true;
        else if (a == "--taps") explore.taps = true;
        else if (a == "--max-states") count(1, explore.limits.maxStates);
        else if (a == "--max-depth") count(1, explore.limits.maxDepth);
        else if (a == "--max-repeats") count(1, explore.limits.maxRepeats);
        else if (a == "--depth-slack") count(0, explore.depthSlack);
        else if (a == "--settle") {
            count(1, n);
            session.settleSeconds = n;
        } else if (a == "--seed") {
            count(0, n);
            session.app.seed = static_cast<uint64_t>(n);
        } else if (a == "--lang") session.app.lang = value();
        else if (a == "--content") session.app.contentDir = value();
        else if (a == "--remote-config") session.app.remoteConfig = value();
        else if (!a.empty() && a[0] != '-' && parseCount(a.c_str(), 0, n)) stages.push_back(n);
        else {
            std::cerr << "trickhouse-explore: unknown argument \"" << a << "\"\n" << kUsage;
            return 64;
        }
    }
    if (!all && stages.empty()) {
        std::cerr << "trickhouse-explore: name the stages to explore (scene positions) or give --all\n" << kUsage;
        return 64;
    }

    app::PlaySession play(session);
    std::string error;
    if (!play.open(error)) {
        std::cerr << "trickhouse-explore: the game cannot start: " << error << "\n";
        return 2;
    }
    // The stage list exists once the main scene has been loaded.
    app::StepOutput ignored;
    // Success is judged by the stage list below: if it is empty, the message left in error is
    // printed with it.
    play.restart(0, ignored, error);
    nlohmann::json list = play.app().game().stages();
    if (list.empty()) {
        std::cerr << "trickhouse-explore: the main scene has no stages" << (error.empty() ? "" : ": " + error) << "\n";
        return 2;
    }
    // The set drops repeats and sorts, so "5 3 5" explores 3 and then 5. With --all the named
    // stages are added to the built ones.
    std::set<int> wanted(stages.begin(), stages.end());
    std::set<int> placeholders;
    for (auto& s : list) {
        if (all && s.value("built", false)) wanted.insert(s.value("scene_pos", -1));
        // An unbuilt stage named on the command line is still explored; this set only adds a note
        // to its printed report.
        if (!s.value("built", false)) placeholders.insert(s.value("scene_pos", -1));
    }
    // Checked before the first stage is explored, so a wrong position does not surface after a
    // long run. With 64 stages in the list, 63 passes and 64 does not.
    for (int s : wanted)
        if (s < 0 || s >= static_cast<int>(list.size())) {
            std::cerr << "trickhouse-explore: no scene position " << s << " (there are " << list.size() << ", 0 to "
                      << list.size() - 1 << ")\n";
            return 64;
        }

    // Set before the handlers go in, so onCrash has a session to name from the first signal it can
    // get.
    crashSession = &play;
    for (int sig : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL}) std::signal(sig, onCrash);

    app::Explorer explorer(play, explore);
    std::vector<app::StageReport> reports;
    bool passed = true;
    if (!json) std::cout << app::walkthroughPreamble() << "\n\n";
    for (int s : wanted) {
        // The report is stored before passed is updated, so a failed stage does not keep later
        // ones from being explored.
        reports.push_back(explorer.explore(s));
        passed = passed && reports.back().passed();
        if (!json) {
            if (placeholders.count(s)) std::cout << "(stage " << s << " is a placeholder: it is not built yet)\n";
            app::printStageReport(std::cout, reports.back(), play.settleCommand());
            // endl flushes, so the finished reports are already out if a later stage crashes the
            // process.
            std::cout << std::endl;
        }
    }
    // With --json main prints nothing to standard output before this, so what it writes there is a
    // single document.
    if (json) {
        nlohmann::json out = {{"passed", passed}, {"stages", nlohmann::json::array()}};
        for (auto& r : reports) out["stages"].push_back(app::reportJson(r, play.settleCommand()));
        std::cout << out.dump(1) << "\n";
    } else {
        app::printSummaryTable(std::cout, reports);
        std::cout << (passed ? "every stage passed" : "SOME STAGES FAILED") << "\n";
    }
    return passed ? 0 : 1;
}
