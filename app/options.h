#pragma once
// Command-line options of the game executable.
#include <cstdint>
#include <string>

namespace app {

struct Options {
    bool headless = false;
    bool debug = false;             // debug panels and buttons
    std::string lang;               // empty: from the environment
    std::string dataDir;            // empty: $XDG_DATA_HOME/trickhouse
    std::string settingsFile;       // empty: content/settings.json
    std::string remoteConfig;       // URL or file
    bool offline = false;
    uint64_t seed = 1;
    std::string ads = "fill";       // fill, nofill, slow
    std::string contentDir;         // empty: the built-in content folder
    std::string startScene;         // empty: PreLoad when it exists, else Main
    std::string screenshot;         // write a PNG after `screenshotFrames` frames, then quit
    int screenshotFrames = 30;
    std::string record;             // write the player's actions as driver commands
    std::string safeArea;           // "T,B" simulated insets in pixels
    int width = 540, height = 960;
    bool checkContent = false;      // validate every scene and exit
};

// Parses argv; returns false with a message for bad or unknown options. `help` is set for --help.
bool parseOptions(int argc, char** argv, Options& out, std::string& error, bool& help);
const char* usageText();

// Language tag from the environment (LC_ALL, LC_MESSAGES, LANG): "ja", "zh-Hans", "zh-Hant", "zh", "en", ...
std::string languageFromEnvironment();
// Data folder: the option, else $XDG_DATA_HOME/trickhouse, else ~/.local/share/trickhouse.
std::string defaultDataDir();

}  // namespace app
