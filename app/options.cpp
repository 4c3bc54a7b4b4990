/*
 * Turns the command line and the environment into the game's start-up choices. The argument parser
 * walks argv once, fills the caller's options as it goes and stops at the first bad one with a
 * message. The two environment readers hold no state and give the language tag and data folder for
 * callers whose options left them empty.
 */
#include "app/options.h"

#include <cstdlib>
#include <cstring>

namespace app {

const char* usageText() {
    return "usage: trickhouse [--headless] [--lang ja|en|zh-Hans|zh-Hant|zh|..] [--data-dir DIR]\n"
           "                  [--settings FILE] [--remote-config URL|FILE] [--offline] [--seed N]\n"
           "                  [--ads fill|nofill|slow] [--content DIR] [--scene NAME] [--debug]\n"
           "                  [--screenshot FILE [--frames N]] [--record FILE] [--safe-area T,B]\n"
           "                  [--size WxH] [--check-content]\n";
}

// Options are written into o as they are met, so a false return can leave earlier ones applied,
// and a repeated option keeps its last value. --help does not end the loop, so a bad option after
// it still fails.
bool parseOptions(int argc, char** argv, Options& o, std::string& error, bool& help) {
    help = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Advancing i here keeps the loop from reading the value as an option of its own. As the
        // last argument, `--seed` has nothing to take and gives "--seed needs a value".
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = a + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") help = true;
        else if (a == "--headless") o.headless = true;
        else if (a == "--debug") o.debug = true;
        else if (a == "--offline") o.offline = true;
        else if (a == "--check-content") o.checkContent = true;
        else if (a == "--lang") { if (!value(o.lang)) return false; }
        else if (a == "--data-dir") { if (!value(o.dataDir)) return false; }
        else if (a == "--settings") { if (!value(o.settingsFile)) return false; }
        else if (a == "--remote-config") { if (!value(o.remoteConfig)) return false; }
        else if (a == "--content") { if (!value(o.contentDir)) return false; }
        else if (a == "--scene") { if (!value(o.startScene)) return false; }
        else if (a == "--screenshot") { if (!value(o.screenshot)) return false; }
        else if (a == "--record") { if (!value(o.record)) return false; }
        else if (a == "--safe-area") { if (!value(o.safeArea)) return false; }
        else if (a == "--ads") {
            if (!value(o.ads)) return false;
            if (o.ads != "fill" && o.ads != "nofill" && o.ads != "slow") {
                error = "--ads takes fill, nofill or slow";
                return false;
            }
        } else if (a == "--seed" || a == "--frames") {
            if (!value(v)) return false;
            char* end = nullptr;
            unsigned long long n = std::strtoull(v.c_str(), &end, 10);
            // strtoull leaves end at the first character it did not use, so "12x" is refused. An
            // empty value would leave end on the terminator and look fully read, hence its own
            // check.
            if (v.empty() || *end) {
                error = a + " takes a number";
                return false;
            }
            if (a == "--seed") o.seed = n;
            else o.screenshotFrames = static_cast<int>(n);
        } else if (a == "--size") {
            if (!value(v)) return false;
            int w = 0, h = 0;
            if (std::sscanf(v.c_str(), "%dx%d", &w, &h) != 2 || w < 90 || h < 160) {
                error = "--size takes WxH, at least 90x160";
                return false;
            }
            o.width = w;
            o.height = h;
        } else {
            error = "unknown option " + a;
            return false;
        }
    }
    return true;
}

std::string languageFromEnvironment() {
    const char* vars[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::string tag;
    // The first variable that is set, not empty and not the plain C or POSIX locale decides; later
    // ones are not looked at.
    for (auto* name : vars)
        if (const char* v = std::getenv(name); v && *v && std::strcmp(v, "C") != 0 && std::strcmp(v, "POSIX") != 0) {
            tag = v;
            break;
        }
    if (tag.empty()) return "en";
    // zh_TW.UTF-8 becomes zh_TW here, then language zh and region TW, and so zh-Hant; ja_JP.UTF-8
    // ends as ja.
    tag = tag.substr(0, tag.find_first_of(".@"));
    std::string lang = tag.substr(0, tag.find_first_of("_-"));
    if (lang == "zh") {
        std::string region = tag.size() > 3 ? tag.substr(3) : "";
        if (region == "CN" || region == "SG" || region == "Hans") return "zh-Hans";
        if (region == "TW" || region == "HK" || region == "MO" || region == "Hant") return "zh-Hant";
        return "zh";
    }
    return lang.empty() ? "en" : lang;
}

std::string defaultDataDir() {
    // A variable that is set but empty counts as unset, so the folder never starts at the file
    // system root by accident.
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/trickhouse";
    if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/trickhouse";
    return "./trickhouse-data";
}

}  // namespace app
