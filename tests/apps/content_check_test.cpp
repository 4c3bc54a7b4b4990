// `trickhouse --check-content` on a copy of the content with one mistake (or two) put in: every
// mistake is refused and reported at its own file, line and column; the real content passes.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/app.h"
#include "backends/headless/headless_platform.h"
#include "trickhouse/build_paths.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// The exit code is -1 when the program could not be started through the pipe or did not exit
// normally, so it matches neither the 0 nor the 2 the tests expect.
struct CheckRun {
    int exitCode;
    std::string output;
};

// Runs the built program through the shell as a user would. Standard error is merged into standard
// output, because popen reads one stream and the tests search both for messages.
CheckRun checkContent(const fs::path& content) {
    std::string cmd = std::string(TRICKHOUSE_BIN) + "/trickhouse --check-content --content " + content.string() + " 2>&1";
    CheckRun r{-1, ""};
    if (FILE* p = ::popen(cmd.c_str(), "r")) {
        char buf[4096];
        // Reads to the end of the stream before pclose waits for the child; a child with more
        // output than the pipe holds would otherwise be cut off.
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.output.append(buf, n);
        int status = ::pclose(p);
        // pclose returns a wait status, not the exit code, so an exit with 2 has to be unpacked
        // before it can be compared with 2.
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return r;
}

std::string readText(const fs::path& p) {
    // Binary mode keeps the bytes as they are, so offsets counted in this text match those in the
    // file.
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The temporary stream closes at the end of the statement, so the text is written out before a
// check reads the file.
void writeText(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

// "file:line:col" of the first occurrence of `needle` in the text (columns from 1), moved on by
// `skip` characters (to point past a key at its value).
std::string placeOf(const std::string& file, const std::string& text, const std::string& needle, size_t skip = 0) {
    size_t at = text.find(needle);
    // The message matches no reported place, so the caller's search fails and its output can name
    // the missing text.
    if (at == std::string::npos) return "(" + needle + " not in " + file + ")";
    at += skip;
    size_t lineStart = text.rfind('\n', at);
    lineStart = lineStart == std::string::npos ? 0 : lineStart + 1;
    int line = 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(at), '\n'));
    return file + ":" + std::to_string(line) + ":" + std::to_string(at - lineStart + 1);
}

// A private copy of the game's content, removed afterwards.
struct ContentCopy {
    fs::path dir;
    ContentCopy() {
        // The process id and the test's name keep tests that run side by side out of each other's
        // folder. The name comes from the running test, so a copy can be made only inside one.
        dir = fs::temp_directory_path() / ("trickhouse-content-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run with the same process id may have left, so that no old
        // file mixes with the new copy.
        fs::remove_all(dir);
        fs::copy(TRICKHOUSE_CONTENT_DIR, dir, fs::copy_options::recursive);
    }
    ~ContentCopy() { fs::remove_all(dir); }
    // Edits a JSON file as data and writes it back in a plain layout; returns the new text.
    std::string edit(const std::string& rel, const std::function<void(json&)>& fn) {
        json doc = json::parse(readText(dir / rel));
        fn(doc);
        // The json type sorts keys, and dump(1) puts members and elements on separate lines, so
        // positions differ from those in the source file. Expected places must be worked out from
        // the returned text.
        std::string text = doc.dump(1);
        writeText(dir / rel, text);
        return text;
    }
};

// Returns a reference into the document, so edits through it stick. The controller and state must
// exist, as operator[] would add a missing name instead of failing.
json& state(json& doc, const std::string& ctrl, const std::string& st) { return doc["animations"][ctrl]["states"][st]; }

TEST(ContentCheck, TheGamesContentPasses) {
    CheckRun r = checkContent(TRICKHOUSE_CONTENT_DIR);
    // The real content is checked in place, as nothing is edited here; the other tests rely on it
    // passing, so that a failure comes from the mistake they put in.
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("content ok"), std::string::npos) << r.output;
}

TEST(ContentCheck, AMisspeltEventMethodInAStageFileNoSceneIncludes) {
    ContentCopy c;
    const std::string rel = "scenes/stages/renga_tana.json";
    // If the main scene named this stage, the error could come from following the scene's includes
    // and would not show that unreached files are checked.
    ASSERT_EQ(readText(c.dir / "scenes/Main.json").find("renga_tana"), std::string::npos) << "the file must be unreached";
    std::string text = c.edit(rel, [](json& d) {
        for (auto& [name, ctrl] : d["animations"].items())
            for (auto& [s, st] : ctrl["states"].items())
                if (st.contains("events"))
                    for (auto& e : st["events"])
                        if (e["method"] == "stageClear") e["method"] = "stageCleer";
    });
    CheckRun r = checkContent(c.dir);
    EXPECT_EQ(r.exitCode, 2);
    // The colon and blank after the place close the column number; without them column 5 would
    // also match column 52.
    EXPECT_NE(r.output.find(placeOf(rel, text, "\"stageCleer\"") + ": "), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("\"stageCleer\" is none"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("content ok"), std::string::npos);
}

TEST(ContentCheck, AnEndingNumberPastTheStagesCount) {
    ContentCopy c;
    const std::string rel = "scenes/stages/bond.json";  // scene position 8: one ending
    std::string text = c.edit(rel, [](json& d) {
        // With one ending the accepted numbers are -1 and 0, so 3 is past the end while still
        // being of the right type.
        for (auto& e : state(d, "bond_stage", "miss")["events"])
            if (e["method"] == "gameOver") e["arg"] = 3;
    });
    CheckRun r = checkContent(c.dir);
    EXPECT_EQ(r.exitCode, 2);
    // The skip is 7 characters, the quoted key with its colon and blank, so the expected column is
    // that of the number and not of the key.
    std::string at = placeOf(rel, text, "\"arg\": 3", std::string("\"arg\": ").size());
    EXPECT_NE(r.output.find(at + ": "), std::string::npos) << at << "\n" << r.output;
    EXPECT_NE(r.output.find("an ending number from -1 to 0 (StageBond at scene position 8 counts 1 ending; 3 is past it)"),
              std::string::npos)
        << r.output;
}

TEST(ContentCheck, ATriggerTheCodeFiresThatTheControllerLacks) {
    ContentCopy c;
    const std::string rel = "scenes/stages/tubo.json";
    std::string text = c.edit(rel, [](json& d) {
        for (auto& [name, ctrl] : d["animations"].items()) {
            if (!ctrl["parameters"].contains("miss_tubo")) continue;
            // The parameter and the transitions that use it are renamed together. The controller
            // stays consistent in itself, which leaves the code's trigger as the one thing without
            // a match.
            ctrl["parameters"].erase("miss_tubo");
            ctrl["parameters"]["miss_jar"] = "trigger";
            for (auto& t : ctrl["transitions"])
                if (t.value("trigger", "") == "miss_tubo") t["trigger"] = "miss_jar";
        }
    });
    CheckRun r = checkContent(c.dir);
    EXPECT_EQ(r.exitCode, 2);
    // The place is the controller's parameters object.
    std::string at = placeOf(rel, text, "\"parameters\": ", std::string("\"parameters\": ").size());
    EXPECT_NE(r.output.find(at + ": "), std::string::npos) << at << "\n" << r.output;
    EXPECT_NE(r.output.find("a trigger parameter \"miss_tubo\" (StageTubo on \"TuboStage\" fires it on \"animator\")"),
              std::string::npos)
        << r.output;
}

TEST(ContentCheck, TwoErrorsInOneFileAreBothReportedWhereTheyAre) {
    ContentCopy c;
    const std::string rel = "scenes/stages/bond.json";
    std::string text = c.edit(rel, [](json& d) {
        for (auto& comp : d["object"]["components"])
            if (comp["type"] == "StageBond") comp["type"] = "StageBonnd";
        // Every event of the state gets the wrong name, and placeOf points at the first. Finding
        // this error as well as the unknown type shows that the check goes on after a mistake.
        for (auto& e : state(d, "bond_stage", "set")["events"]) e["method"] = "FinishBondSett";
    });
    CheckRun r = checkContent(c.dir);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.output.find(placeOf(rel, text, "\"StageBonnd\"") + ": "), std::string::npos) << r.output;
    EXPECT_NE(r.output.find(placeOf(rel, text, "\"FinishBondSett\"") + ": "), std::string::npos) << r.output;
    // The stage list in the main scene is not blamed for the stage's unknown type.
    EXPECT_EQ(r.output.find("scenes/Main.json"), std::string::npos) << r.output;
}

TEST(ContentCheck, TheOtherContentFilesAreCheckedToo) {
    // A case turns the file's text into its broken form and names a piece of the report to look
    // for. Cases that cut the text short test parsing, those that edit the parsed data test the
    // values.
    struct Case {
        const char* name;
        const char* file;
        std::function<std::string(const std::string&)> change;
        const char* expected;
    };
    const Case cases[] = {
        {"truncated hints", "hints.json", [](const std::string& t) { return t.substr(0, t.size() / 2); },
         "hints.json:"},
        {"wrong-typed hint", "hints.json",
         [](const std::string& t) {
             json d = json::parse(t);
             // Records count from 0, so this is the sixth hint; its stage becomes a string that
             // merely looks like a number.
             d["hints"][5]["stage"] = "3";
             return d.dump(1);
         },
         "record 5 needs \"stage\""},
        {"no hints", "hints.json", [](const std::string&) { return std::string(R"({"hints": []})"); },
         "expected at least one hint"},
        {"wrong-typed setting", "settings.json",
         [](const std::string& t) {
             json d = json::parse(t);
             d["httpTimeoutSeconds"] = "five";
             d["adUnits"] = 3;
             return d.dump(1);
         },
         "settings.json: \"httpTimeoutSeconds\" must be a number"},
        {"broken sprite table", "sprites.json", [](const std::string& t) { return t.substr(0, t.size() / 3); },
         "sprites.json: not a JSON object of sprites"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // A new copy for each case keeps the damage of one from showing in the next. The folder
        // name is the same within one test, so the copy must be gone before the next is made,
        // which the loop's scope ensures.
        ContentCopy c;
        writeText(c.dir / k.file, k.change(readText(c.dir / k.file)));
        CheckRun r = checkContent(c.dir);
        EXPECT_EQ(r.exitCode, 2) << r.output;
        EXPECT_NE(r.output.find(k.expected), std::string::npos) << r.output;
        EXPECT_EQ(r.output.find("content ok"), std::string::npos);
    }
}

// The browser page checks the scene files after its title is up, one a frame: a broken stage no
// scene includes lets the game start, then comes out of the later checks with the very text the
// check at start gives, and the real content comes out clean.
TEST(ContentCheck, ScenesCheckedAfterTheStartFindWhatTheCheckAtStartFinds) {
    ContentCopy c;
    c.edit("scenes/stages/renga_tana.json", [](json& d) {
        for (auto& [name, ctrl] : d["animations"].items())
            for (auto& [s, st] : ctrl["states"].items())
                if (st.contains("events"))
                    for (auto& e : st["events"])
                        if (e["method"] == "stageClear") e["method"] = "stageCleer";
    });
    // Starts the game in this process, with the scene check either inside init or left for later.
    // Init must fail in the first mode and succeed in the second, hence the comparison with the
    // flag itself.
    auto start = [&c](const fs::path& content, bool later, std::string& error) {
        app::Options opts;
        opts.headless = true;
        opts.contentDir = content.string();
        // The flag becomes 0 or 1 in the name, so the two modes write to separate data folders,
        // both removed with the copy.
        opts.dataDir = (c.dir / ("data" + std::to_string(later))).string();
        auto game = std::make_unique<app::App>(opts, std::make_unique<headless::HeadlessPlatform>());
        game->platform().logToStderr = false;
        EXPECT_EQ(game->init(error, later), later) << error;
        return game;
    };
    std::string atStart, none;
    // The returned game is dropped at once; only the error text is kept for the comparison.
    start(c.dir, false, atStart);
    auto game = start(c.dir, true, none);
    std::vector<std::string> problems;
    // Starts at 1 because the last call, which returns false, never reaches the loop's body: true,
    // true, false makes 3 calls.
    int calls = 1;
    while (game->checkNextScene(problems)) ++calls;
    int scenes = 0;  // one file a call: at least one for each top-level scene
    // The iterator does not go into subfolders, so stage files are left out and the count is a
    // lower bound; a true comparison adds 1.
    for (auto& e : fs::directory_iterator(c.dir / "scenes")) scenes += e.path().extension() == ".json";
    EXPECT_GE(calls, scenes);
    // Guards the comparison above, which would hold for an empty folder too, since calls is at
    // least 1.
    EXPECT_GT(scenes, 3);
    EXPECT_EQ(app::contentProblemsText(problems), atStart);

    auto good = start(TRICKHOUSE_CONTENT_DIR, true, none);
    problems.clear();
    while (good->checkNextScene(problems)) {
    }
    EXPECT_TRUE(problems.empty()) << app::contentProblemsText(problems);
}

}  // namespace
