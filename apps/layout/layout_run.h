#pragma once
// Runs the layout check: every room of every built stage (started as the stage select starts it,
// each room reached with the right arrow) and every screen of the table, each in every language
// asked for, each from a fresh data folder, in the game in process with its headless driver.
#include <functional>
#include <string>
#include <vector>

#include "apps/layout/finding.h"
#include "apps/layout/screen_table.h"

namespace layout {

struct RunOptions {
    std::vector<std::string> langs = {"en", "ja", "zh-Hans", "zh-Hant"};
    std::vector<Screen> screens;
    bool rooms = true;
    std::vector<std::string> only;   // names (or name prefixes) of the screens to check; empty: all
    std::string contentDir;          // empty: the built-in content
    // Serves content files in place of the disk (the test's fixture scene).
    std::function<bool(const std::string& path, std::string& out)> readContentFile;
    int width = 360, height = 640;   // the offscreen drawing
    std::string shotsDir;            // when set, a PNG of every screen checked
};

struct RunResult {
    std::vector<Finding> findings;
    int screens = 0;                 // screens checked, over all languages
    std::string error;               // set when the check could not run at all
};

RunResult runLayoutCheck(const RunOptions& o);

}  // namespace layout
