#pragma once
// How the explorer's findings are shown: a readable report per stage with walkthroughs a person can
// replay with `trickhouse --headless`, a summary table, and the same as JSON for programs.
#include <nlohmann/json.hpp>

#include <iosfwd>
#include <string>
#include <vector>

#include "app/explore/explorer.h"

namespace app {

// The driver commands of a walkthrough: the stage start, then each action followed by its settle.
std::vector<std::string> walkthroughCommands(const StageReport& r, const Walkthrough& w,
                                             const std::string& settleCommand = "settle");

void printStageReport(std::ostream& out, const StageReport& r, const std::string& settleCommand = "settle");
// One line per stage: states, clear, endings found/expected, dead ends, problems, result.
void printSummaryTable(std::ostream& out, const std::vector<StageReport>& reports);
nlohmann::json reportJson(const StageReport& r, const std::string& settleCommand = "settle");

// What a person runs first, so that the walkthroughs start without the tutorial.
const char* walkthroughPreamble();

}  // namespace app
