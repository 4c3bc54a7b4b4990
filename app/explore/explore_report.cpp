/*
 * Turns a finished StageReport into text for people and JSON for programs without changing it.
 * Small helpers word the outcomes, step counts and search bounds, and both forms get their
 * replayable lines from walkthroughCommands, so they list the same commands for a walkthrough. The
 * settle command is passed down from the caller to that function. Optional parts of the report are
 * tested before use, except the no-way-out example, which printStageReport expects whenever its
 * count is not zero.
 */
#include "app/explore/explore_report.h"

#include "app/explore/dial_guide.h"

#include <cstdio>
#include <ostream>

namespace app {

using nlohmann::json;

namespace {

std::string outcomeName(const OutcomeFound& o) {
    if (o.result == "clear") return "the clear";
    return "ending " + (o.ending ? std::to_string(*o.ending) : std::string("(none)"));
}

// Says nothing about reproduction when no replay was made, so an unchecked walkthrough does not
// look like a failed one.
std::string steps(const Walkthrough& w) {
    std::string s = std::to_string(w.actions.size()) + (w.actions.size() == 1 ? " action" : " actions");
    if (!w.replayed) return s;
    return s + (w.verified ? ", replayed from a fresh start" : ", NOT reproduced by a replay from a fresh start");
}

// Builds one line from the configured limits, what was seen of each kind of lock, and the limits
// that were hit. For two dials with clues 4 and 7 the middle part reads "2 dials seen, turned only
// to the digits shown in the rooms (4, 7)".
std::string boundsLine(const StageReport& r) {
    std::string s = "at most " + std::to_string(r.limits.maxRepeats) + " presses of one control in a path, " +
                    std::to_string(r.limits.maxDepth) + " actions in a path, " + std::to_string(r.limits.maxStates) +
                    " states";
    if (r.dials) {
        s += "; " + std::to_string(r.dials) + (r.dials == 1 ? " dial" : " dials") + " seen, ";
        // After a second search that pressed the dials freely, the digits no longer bounded the
        // result, so they are not listed as a bound.
        if (r.cluesFellShort) {
            s += "and turning them to the digits shown in the rooms left an outcome unreached, so every press was tried";
        } else {
            s += "turned only to the digits shown in the rooms (";
            for (size_t i = 0; i < r.clueDigits.size(); ++i) s += (i ? ", " : "") + std::to_string(r.clueDigits[i]);
            s += ")";
        }
    }
    if (r.letterWheels) {
        s += "; " + std::to_string(r.letterWheels) + (r.letterWheels == 1 ? " letter wheel" : " letter wheels") +
             " seen, turned only to the words shown in the rooms (";
        for (size_t i = 0; i < r.clueWords.size(); ++i) s += (i ? ", " : "") + r.clueWords[i];
        s += ")";
    }
    auto list = [](const std::vector<std::string>& v) {
        std::string out;
        for (size_t i = 0; i < v.size(); ++i) out += (i ? ", " : "") + v[i];
        return out;
    };
    if (r.gauges)
        s += "; " + std::to_string(r.gauges) + (r.gauges == 1 ? " gauge" : " gauges") +
             " seen, turned only to the levels shown in the rooms (" + list(r.gaugeLevels) + ")";
    if (r.reels)
        s += "; " + std::to_string(r.reels) + (r.reels == 1 ? " slot reel" : " slot reels") +
             " seen, stopped only on the symbols they showed (" + list(r.reelSymbols) + ")";
    // Several limits can be hit in one search, so they are gathered first. Only an empty list
    // allows the claim that every action was tried.
    std::vector<std::string> hit;
    if (r.stateLimitHit) hit.push_back("state limit reached");
    if (r.depthLimitHit) hit.push_back("path length limit reached");
    if (r.repeatCapHit) hit.push_back("press cap reached");
    if (r.abandoned) hit.push_back(std::to_string(r.abandoned) + " states could not be reached again");
    if (hit.empty()) return s + "; every action of every state tried";
    s += "; ";
    for (size_t i = 0; i < hit.size(); ++i) s += (i ? ", " : "") + hit[i];
    return s;
}

std::string states(size_t n) { return std::to_string(n) + (n == 1 ? " state" : " states"); }

void printPath(std::ostream& out, const std::vector<std::string>& path) {
    // An empty path is a finding at the very start of the stage, and would otherwise print as
    // nothing.
    if (path.empty()) out << " the fresh start";
    for (auto& a : path) out << " [" << a << "]";
}

// Counts only endings within the expected range, as in "2/3"; the extra ones are kept in another
// list and cannot push the first number above the second.
std::string endingsCell(const StageReport& r) {
    return std::to_string(r.endings.size()) + "/" + std::to_string(r.expectedEndings);
}

json walkJson(const StageReport& r, const Walkthrough& w, const std::string& settle) {
    return {{"actions", w.actions},
            {"replayed", w.replayed},
            {"verified", w.verified},
            {"commands", walkthroughCommands(r, w, settle)}};
}

json outcomeJson(const StageReport& r, const OutcomeFound& o, const std::string& settle) {
    json j = walkJson(r, o.walk, settle);
    j["result"] = o.result;
    // An outcome without an ending number is written as null, so the key is present either way.
    j["ending"] = o.ending ? json(*o.ending) : json(nullptr);
    return j;
}

}  // namespace

const char* walkthroughPreamble() {
    // The doubled backslashes leave \n in the printed text, for the shell's printf to turn into
    // line breaks. Both runs name the same data directory because the second needs the preference
    // the first one stored.
    return "To replay a walkthrough: printf 'setpref TUTORIAL_DONE 1\\nquit\\n' | trickhouse --headless "
           "--data-dir DIR, then feed its lines to trickhouse --headless --data-dir DIR.";
}

// Prefers the commands recorded during the replay, written one by one as they stand. Without them
// it works from the actions and unrolls repeats: "3* tap A" becomes three times "tap A", each
// followed by the settle command, since a single settle after three taps would be a different
// play.
std::vector<std::string> walkthroughCommands(const StageReport& r, const Walkthrough& w, const std::string& settle) {
    std::vector<std::string> out{"start " + std::to_string(r.play)};
    if (!w.played.empty()) {
        for (auto& c : w.played) {
            out.push_back(c);
            out.push_back(settle);
        }
        return out;
    }
    for (auto& a : w.actions) {
        Repeat step = splitRepeat(a);
        for (int i = 0; i < step.times; ++i) {
            out.push_back(step.command);
            out.push_back(settle);
        }
    }
    return out;
}

// Writes the findings from general to detailed, with the walkthroughs last because they are the
// longest part.
void printStageReport(std::ostream& out, const StageReport& r, const std::string& settle) {
    out << "Stage " << r.scenePos << (r.name.empty() ? "" : " " + r.name);
    if (r.play >= 0) out << " (play position " << r.play << ")";
    out << "\n";
    // A stage that did not start has no findings, so the rest would only print misleading zeros
    // and "NOT REACHED" lines.
    if (!r.startError.empty()) {
        out << "  could not be started: " << r.startError << "\n";
        return;
    }
    char line[200];
    // snprintf cuts the line at the buffer's size instead of running past it. The formats must
    // match the field types, %zu for the size_t counts and %lld for the command count.
    std::snprintf(line, sizeof line, "  %s, %zu actions tried, %lld commands run, %d fresh starts, %.2f s\n",
                  states(r.states).c_str(), r.actionsTried, r.commands, r.restarts, r.seconds);
    out << line;
    out << "  bounds: " << boundsLine(r) << "\n";
    out << "  clear: " << (r.clear ? "reached in " + steps(r.clear->walk) : std::string("NOT REACHED")) << "\n";
    // Goes through the expected numbers, not the endings found, so that a missing one gets its own
    // line.
    for (int k = 0; k < r.expectedEndings; ++k) {
        auto it = r.endings.find(k);
        out << "  ending " << k << ": " << (it != r.endings.end() ? "reached in " + steps(it->second.walk) : "NOT REACHED")
            << "\n";
    }
    if (r.expectedEndings == 0) out << "  endings: none expected\n";
    for (auto& e : r.extraEndings)
        out << "  also " << outcomeName(e) << " (outside the stage's " << r.expectedEndings << "): " << steps(e.walk)
            << "\n";
    out << "  dead ends: " << (r.deadEndStates ? states(r.deadEndStates) + " with nothing to do" : std::string("none"))
        << "\n";
    // These are examples and may be fewer than the count printed above them.
    for (auto& d : r.deadEnds) {
        out << "    after:";
        printPath(out, d.actions);
        out << (d.trusted() ? "" : " (not reproduced)") << "\n";
    }
    if (r.noWayOut) {
        out << "  no way to any outcome from " << states(r.noWayOut) << " (only the menu helps), for example after:";
        // Dereferences the optional without a test: whoever fills in noWayOut must set the example
        // as well.
        printPath(out, r.noWayOutExample->actions);
        out << "\n";
    }
    out << "  problems: " << (r.problems.empty() ? "none" : std::to_string(r.problems.size())) << "\n";
    for (auto& p : r.problems) {
        out << "    " << p.line << " (" << p.count << "x), first after:";
        printPath(out, p.path);
        out << "\n";
    }
    if (!r.leftOut.empty()) {
        out << "  not explored:";
        bool first = true;
        for (auto& [path, why] : r.leftOut) {
            out << (first ? " " : ", ") << path << " (" << why << ")";
            first = false;
        }
        out << "\n";
    }
    auto walk = [&](const OutcomeFound& o) {
        out << "  walkthrough to " << outcomeName(o) << ":\n";
        // The default start position and settle lines come with the commands, so each block can be
        // fed to the driver as it is.
        for (auto& c : walkthroughCommands(r, o.walk, settle)) out << "    " << c << "\n";
    };
    if (r.clear) walk(*r.clear);
    for (auto& [k, e] : r.endings) walk(e);
    for (auto& e : r.extraEndings) walk(e);
}

void printSummaryTable(std::ostream& out, const std::vector<StageReport>& reports) {
    char line[240];
    // The widths here must stay equal to those of the row format below, or the columns drift
    // apart.
    std::snprintf(line, sizeof line, "%5s  %-22s %7s  %-5s  %-7s  %9s  %8s  %-9s  %s\n", "stage", "name", "states",
                  "clear", "endings", "dead ends", "problems", "explored", "result");
    out << line;
    for (auto& r : reports) {
        std::snprintf(line, sizeof line, "%5d  %-22s %7zu  %-5s  %-7s  %9zu  %8zu  %-9s  %s\n", r.scenePos,
                      r.name.substr(0, 22).c_str(), r.states, r.clear ? "yes" : "NO", endingsCell(r).c_str(),
                      r.deadEndStates, r.problems.size(), r.complete() ? "all" : "bounded",
                      r.passed() ? "ok" : "FAILED");
        out << line;
    }
}

// Keeps the same keys from stage to stage, with null or an empty container where nothing was
// found. The exceptions are start_error and no_way_out_example, which appear only when they apply.
json reportJson(const StageReport& r, const std::string& settle) {
    json j = {{"scene_pos", r.scenePos},
              {"play", r.play},
              {"name", r.name},
              {"passed", r.passed()},
              {"states", r.states},
              {"actions_tried", r.actionsTried},
              {"commands", r.commands},
              {"fresh_starts", r.restarts},
              {"seconds", r.seconds},
              {"complete", r.complete()},
              {"bounds",
               {{"max_repeats", r.limits.maxRepeats},
                {"max_depth", r.limits.maxDepth},
                {"max_states", r.limits.maxStates},
                {"state_limit_hit", r.stateLimitHit},
                {"depth_limit_hit", r.depthLimitHit},
                {"repeat_cap_hit", r.repeatCapHit},
                {"abandoned", r.abandoned},
                {"dials", r.dials},
                {"clue_digits", r.clueDigits},
                {"clues_fell_short", r.cluesFellShort}}},
              {"expected_endings", r.expectedEndings},
              {"missing_endings", r.missingEndings()},
              {"dead_end_states", r.deadEndStates},
              {"no_way_out_states", r.noWayOut},
              {"left_out", r.leftOut}};
    if (!r.startError.empty()) j["start_error"] = r.startError;
    j["clear"] = r.clear ? outcomeJson(r, *r.clear, settle) : json(nullptr);
    // Starting from an explicit object makes a stage without endings give {} and not null. The
    // ending numbers become strings because JSON keys must be strings.
    json endings = json::object();
    for (auto& [k, e] : r.endings) endings[std::to_string(k)] = outcomeJson(r, e, settle);
    j["endings"] = endings;
    json extra = json::array();
    for (auto& e : r.extraEndings) extra.push_back(outcomeJson(r, e, settle));
    j["extra_endings"] = extra;
    json dead = json::array();
    // Dead ends have no result or ending, so they use the plain walkthrough form.
    for (auto& d : r.deadEnds) dead.push_back(walkJson(r, d, settle));
    j["dead_ends"] = dead;
    if (r.noWayOutExample) j["no_way_out_example"] = walkJson(r, *r.noWayOutExample, settle);
    json problems = json::array();
    // Here "after" is the bare list of actions, not driver commands with their settles.
    for (auto& p : r.problems) problems.push_back({{"line", p.line}, {"count", p.count}, {"after", p.path}});
    j["problems"] = problems;
    return j;
}

}  // namespace app
