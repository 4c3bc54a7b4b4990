// The layout check on a fixture scene with one fault of each kind (and a text that is let off on
// purpose), and its table reader.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "apps/layout/layout_run.h"
#include "trickhouse/build_paths.h"

namespace {

// Reads the whole file as raw bytes. A file that cannot be opened gives an empty string rather
// than an error, which the content hook below uses to tell that a file is missing.
std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Runs the check in one language on the fixture alone: the rooms are turned off and the screen
// list is replaced by a single entry of name, options and commands.
layout::RunResult checkFixture(const std::string& lang) {
    layout::RunOptions o;
    o.langs = {lang};
    o.rooms = false;
    o.screens = {{"fixture", {"--scene", "LayoutFixture"}, {"settle 1"}}};
    const std::string fixture = fileText(TRICKHOUSE_LAYOUT_FIXTURE);
    // Only the fixture scene's path is answered from the test's own file; every other path is read
    // from the real content folder. The text is captured by value, so the hook does not depend on
    // this function's locals.
    o.readContentFile = [fixture](const std::string& path, std::string& out) {
        if (path == "scenes/LayoutFixture.json") {
            out = fixture;
            return true;
        }
        out = fileText(std::string(TRICKHOUSE_CONTENT_DIR) + "/" + path);
        return !out.empty();
    };
    return layout::runLayoutCheck(o);
}

// Reduces the findings to path and rule, so their order does not matter and repeats of the same
// pair count once.
std::set<std::pair<std::string, std::string>> pathsAndRules(const layout::RunResult& r) {
    std::set<std::pair<std::string, std::string>> out;
    for (auto& f : r.findings) out.insert({f.path, f.rule});
    return out;
}

// Fine, the watermark under its allowance and the tiny button with room around it (a control takes
// taps over at least 90 x 90 however small it is drawn) pass; the tiny button crowded by its
// neighbour does not.
TEST(LayoutCheck, FindsEachFaultOfTheFixtureAndNothingElse) {
    layout::RunResult r = checkFixture("en");
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.screens, 1);
    using P = std::pair<std::string, std::string>;
    // Compared as a whole set, so a missed fault and a false alarm both fail the test.
    EXPECT_EQ(pathsAndRules(r), (std::set<P>{
                                    {"Fixture/Long", "overflow"},
                                    {"Fixture/Cut", "overflow"},
                                    {"Fixture/Pale", "contrast"},
                                    {"Fixture/Tofu", "glyphs"},
                                    {"Fixture/Under", "clipped"},
                                    {"Fixture/Tiny", "size"},
                                    {"Fixture/Edge", "canvas"},
                                }));
    // The set above says which faults were found; this loop checks what each one tells the reader,
    // such as the measured colours and the ratio needed, the missing character's code point, the
    // cut text, or the covering object.
    for (auto& f : r.findings) {
        SCOPED_TRACE(f.line());
        EXPECT_EQ(f.screen, "fixture");
        EXPECT_EQ(f.lang, "en");
        if (f.path == "Fixture/Pale") EXPECT_NE(f.detail.find("(#f8f8f8 on #ffffff), needs 4.50:1"), std::string::npos);
        if (f.path == "Fixture/Tofu") EXPECT_NE(f.detail.find("U+1F98A"), std::string::npos);
        if (f.path == "Fixture/Cut") EXPECT_NE(f.detail.find("\"Advertisement\""), std::string::npos);
        if (f.path == "Fixture/Tiny") EXPECT_NE(f.detail.find("90 x 90"), std::string::npos);
        if (f.path == "Fixture/Under") EXPECT_NE(f.detail.find("Fixture/Lid"), std::string::npos);
    }
}

// Looks only for the translation rule on two paths and leaves the other faults of the fixture
// aside, as the test above covers them.
TEST(LayoutCheck, TraditionalChineseWantsItsOwnText) {
    layout::RunResult r = checkFixture("zh-Hant");
    auto found = pathsAndRules(r);
    EXPECT_TRUE(found.count({"Fixture/Simplified", "translation"}));
    EXPECT_FALSE(found.count({"Fixture/Fine", "translation"}));
}

TEST(LayoutCheck, AScreenThatCannotBeReachedIsAFinding) {
    // No content hook is set here, so this runs on the real Title scene. A failed command must
    // come back as a finding that quotes the command, not stop the run.
    layout::RunOptions o;
    o.langs = {"en"};
    o.rooms = false;
    o.screens = {{"nowhere", {"--scene", "Title"}, {"tap No/Such/Button"}}};
    layout::RunResult r = layout::runLayoutCheck(o);
    ASSERT_EQ(r.findings.size(), 1u);
    EXPECT_EQ(r.findings[0].rule, "screen");
    EXPECT_NE(r.findings[0].detail.find("tap No/Such/Button"), std::string::npos);
}

TEST(ScreenTable, ReadsNamesOptionsAndCommands) {
    std::vector<layout::Screen> s;
    std::string error;
    // The note and the blank line yield no screen, so one row is left. The uneven spaces around
    // ";" check that each command is trimmed.
    ASSERT_TRUE(layout::readScreenTable("# a note\n\nmenu | --lang ja --ads nofill | start 0; settle 5 ;tap X\n", s, error));
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].name, "menu");
    EXPECT_EQ(s[0].options, (std::vector<std::string>{"--lang", "ja", "--ads", "nofill"}));
    EXPECT_EQ(s[0].commands, (std::vector<std::string>{"start 0", "settle 5", "tap X"}));
    // Emptied so that s[0] below can only be a row of the next table.
    s.clear();
    // The last argument is the folder that relative file names start from: "./ex.json" becomes
    // "/tables/ex.json", while the plain value "3" stays as written.
    ASSERT_TRUE(layout::readScreenTable("ex | --remote-config ./ex.json --seed 3 | settle\n", s, error, "/tables"));
    EXPECT_EQ(s[0].options, (std::vector<std::string>{"--remote-config", "/tables/ex.json", "--seed", "3"}));
    s.clear();
    // The first row shows that an empty options column is accepted. The second has no bars at all,
    // and the error counts lines from 1.
    EXPECT_FALSE(layout::readScreenTable("ok | | settle\nbroken line\n", s, error));
    EXPECT_EQ(error, "line 2: expected \"name | options | commands\"");
}

}  // namespace
