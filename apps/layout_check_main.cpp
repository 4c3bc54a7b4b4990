// The layout check: every room of every built stage and every screen of apps/layout/screens.txt,
// in English, Japanese, Simplified and Traditional Chinese, drawn offscreen; prints each text that
// overflows its box or is clipped, lacks a glyph, stands out too little from what is drawn behind
// it, and each control under 90 x 90 or off the canvas. Exits 1 when it finds anything.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

#include "apps/layout/layout_run.h"
#include "trickhouse/build_paths.h"

namespace {

const char* kUsage =
    "usage: trickhouse-layout [--lang L]... [--only NAME]... [--no-rooms] [--screens FILE] [--content DIR]\n"
    "                         [--size WxH] [--shots DIR]\n"
    "  --lang L       check in L only (repeatable; default en, ja, zh-Hans, zh-Hant)\n"
    "  --only NAME    check only the screens whose names start with NAME (repeatable), e.g. stage21, hint\n"
    "  --no-rooms     leave out the rooms of the built stages\n"
    "  --screens FILE the table of screens (default apps/layout/screens.txt)\n"
    "  --size WxH     the screen the game is drawn on (default 360x640, a third of the canvas)\n"
    "  --shots DIR    also write a PNG of every screen checked\n";

}  // namespace

// Exits with 0 when nothing is found or help is asked for, 1 with findings, 2 when the table
// cannot be read or the check cannot run, and 64 for a bad command line.
int main(int argc, char** argv) {
    layout::RunOptions o;
    std::string table = TRICKHOUSE_LAYOUT_SCREENS;
    std::vector<std::string> langs;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the next argument and moves i past it, so the loop does not read it as an option.
        // It must be called once per option, and it ends the program when no argument is left.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::cerr << "trickhouse-layout: " << a << " needs a value\n" << kUsage;
                std::exit(64);
            }
            return argv[++i];
        };
        if (a == "--help" || a == "-h") {
            std::cout << kUsage;
            return 0;
        } else if (a == "--lang") langs.push_back(value());
        else if (a == "--only") o.only.push_back(value());
        else if (a == "--no-rooms") o.rooms = false;
        else if (a == "--screens") table = value();
        else if (a == "--content") o.contentDir = value();
        else if (a == "--shots") o.shotsDir = value();
        else if (a == "--size") {
            std::string v = value();
            // The numbers go straight into the options, over the defaults. "360" alone fills only
            // the width, so the count is 1 and the value is refused.
            if (std::sscanf(v.c_str(), "%dx%d", &o.width, &o.height) != 2 || o.width < 90 || o.height < 160 ||
                o.width > 4320 || o.height > 7680) {
                std::cerr << "trickhouse-layout: --size takes WxH, from 90x160 to 4320x7680\n";
                return 64;
            }
        } else {
            std::cerr << "trickhouse-layout: unknown option " << a << "\n" << kUsage;
            return 64;
        }
    }
    // The first --lang replaces the whole default list rather than adding to it.
    if (!langs.empty()) o.langs = langs;
    std::ifstream in(table, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    // A bare file name has an empty parent path; "." then stands for it, so that "./" words in the
    // table still resolve beside it.
    const std::string folder = std::filesystem::path(table).parent_path().string();
    // A file that did not open leaves `in` failed, and the table is then not parsed; the message
    // below uses the same state to tell the two failures apart.
    if (!in || !layout::readScreenTable(text.str(), o.screens, error, folder.empty() ? "." : folder)) {
        std::cerr << "trickhouse-layout: " << table << ": " << (in ? error : "cannot be read") << "\n";
        return 2;
    }
    layout::RunResult r = layout::runLayoutCheck(o);
    if (!r.error.empty()) {
        std::cerr << "trickhouse-layout: " << r.error << "\n";
        return 2;
    }
    // The map sorts by rule name, so the summary keeps the same order from run to run.
    std::map<std::string, int> byRule;
    for (auto& f : r.findings) {
        std::cout << f.line() << "\n";
        ++byRule[f.rule];
    }
    std::cout << r.screens << " screens checked (" << o.langs.size() << (o.langs.size() == 1 ? " language" : " languages")
              << "): " << r.findings.size() << (r.findings.size() == 1 ? " finding" : " findings");
    // The first rule opens the bracket and the rest follow a comma, as in " (contrast 3, overflow
    // 2)"; with no findings there is no bracket.
    for (auto& [rule, n] : byRule) std::cout << (rule == byRule.begin()->first ? " (" : ", ") << rule << " " << n;
    std::cout << (byRule.empty() ? "" : ")") << "\n";
    return r.findings.empty() ? 0 : 1;
}
