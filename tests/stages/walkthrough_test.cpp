// Every stage's walkthroughs, from the tables beside this file: each starts its stage fresh through
// the driver's `start`, plays its steps, and must end in its outcome with its progress keys. Every
// walkthrough that drags is played a second time with tap-then-tap (`use`) in place of each drag.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "app/app.h"
#include "app/driver.h"
#include "backends/headless/headless_platform.h"
#include "engine/scene/world.h"
#include "engine/store/pref_store.h"
#include "engine/ui/widgets.h"
#include "game/core/ending_counts.h"
#include "game/core/stage_base.h"
#include "game/core/stage_manager.h"
#include "trickhouse/build_paths.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

struct Walkthrough {
    std::string file;
    json entry;
    bool taps = false;  // each `drag SLOT PATH` played as `use SLOT PATH`
};

bool drags(const json& entry) {
    for (auto& s : entry["steps"])
        if (s.get<std::string>().rfind("drag ", 0) == 0) return true;
    return false;
}

// The step as played: with tap-then-tap, a drag becomes a tap on the slot and a tap on the target.
std::string asPlayed(std::string step, bool taps) {
    if (taps && step.rfind("drag ", 0) == 0) step.replace(0, 4, "use");
    return step;
}

// The tables' shorthands, as driver commands:
//   take PATH     tap PATH, let the get-item panel come up, close it
//   right, left   the room arrows
//   tap PATH xN   N taps on PATH
//   dial BUTTON TEXT   taps on a lock wheel's BUTTON until its digit shows what TEXT shows (a
//                 code the stage draws at random, read from the room as a player reads it)
std::vector<std::string> driverCommands(const std::string& step, eng::World& world) {
    if (step.rfind("dial ", 0) == 0) {
        std::istringstream words(step.substr(5));
        std::string button, clue;
        words >> button >> clue;
        auto digitAt = [&world](const std::string& path) {
            eng::GameObject* o = world.findByPath(path);
            eng::Text* t = o ? o->getComponent<eng::Text>() : nullptr;
            return t && t->text.size() == 1 && std::isdigit(static_cast<unsigned char>(t->text[0])) ? t->text[0] - '0' : -1;
        };
        int shown = digitAt(button + "/digit"), wanted = digitAt(clue);
        if (shown < 0 || wanted < 0) return {"dial: no digit at " + button + " or " + clue};
        return std::vector<std::string>((wanted - shown + 10) % 10, "tap " + button);
    }
    if (step.rfind("take ", 0) == 0)
        return {"tap " + step.substr(5), "settle", "tap Panel/SafeArea/GetItemPanel/Window/CloseBtn"};
    if (step == "right") return {"tap GameUI/child/RBtn"};
    if (step == "left") return {"tap GameUI/child/LBtn"};
    if (step.rfind("tap ", 0) == 0) {
        size_t x = step.rfind(" x");
        if (x != std::string::npos && x > 4 && step.find_first_not_of("0123456789", x + 2) == std::string::npos &&
            x + 2 < step.size())
            return std::vector<std::string>(std::stoul(step.substr(x + 2)), step.substr(0, x));
    }
    return {step};
}

std::vector<Walkthrough> loadTables() {
    std::vector<Walkthrough> all;
    std::vector<fs::path> files;
    for (auto& e : fs::directory_iterator(TRICKHOUSE_STAGE_TABLES))
        if (e.path().extension() == ".json") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    for (auto& f : files) {
        std::ifstream in(f);
        json doc = json::parse(in);
        for (auto& w : doc["walkthroughs"]) {
            all.push_back({f.filename().string(), w});
            if (drags(w)) all.push_back({f.filename().string(), w, true});
        }
    }
    return all;
}

std::string readText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void PrintTo(const Walkthrough& w, std::ostream* os) {
    *os << w.file << ": " << w.entry.value("name", "") << (w.taps ? " (tap-then-tap)" : "");
}

class WalkthroughTest : public ::testing::TestWithParam<Walkthrough> {};

TEST_P(WalkthroughTest, ReachesItsOutcome) {
    const json& w = GetParam().entry;
    SCOPED_TRACE(GetParam().file + ": " + w["name"].get<std::string>() + (GetParam().taps ? " (tap-then-tap)" : ""));
    fs::path dataDir = fs::temp_directory_path() / ("trickhouse-walk-" + std::to_string(::getpid()) + "-" +
                                                    std::to_string(reinterpret_cast<uintptr_t>(&w)));
    fs::remove_all(dataDir);

    app::Options opts;
    opts.headless = true;
    opts.lang = "en";
    opts.dataDir = dataDir.string();
    app::App game(opts, std::make_unique<headless::HeadlessPlatform>());
    game.platform().logToStderr = false;
    int scenePos = w["scene_pos"];
    if (w.contains("swap")) {
        // A stage with no place of its own is played in place of another position.
        std::string content = game.contentDir();
        std::string swap = w["swap"];
        game.readContentFile = [content, swap, scenePos](const std::string& path, std::string& out) {
            out = readText(fs::path(content) / path);
            if (path != "scenes/Main.json") return !out.empty();
            json main = json::parse(out);
            for (auto& o : main["objects"])
                if (o["name"] == "StageListWrap") o["children"][scenePos]["include"] = swap;
            out = main.dump();
            return true;
        };
    }
    std::string error;
    ASSERT_TRUE(game.init(error)) << error;
    if (w.value("tutorial_done", true)) game.prefs().setInt("TUTORIAL_DONE", 1);

    std::ostringstream out;
    app::Driver driver(game, out);
    std::vector<json> events;
    auto run = [&](const std::string& line) {
        out.str("");
        driver.handle(line);
        std::istringstream lines(out.str());
        std::string l;
        json last;
        while (std::getline(lines, l)) {
            last = json::parse(l);
            events.push_back(last);
        }
        return last;
    };

    // The play position of the scene position under the remote order in force once Main reloads.
    // The play position of the scene position depends on the remote order in force; start where the
    // table says (or at the scene position), and when another stage came up, look the position up in
    // the live stage list and start again from a fresh load.
    int play = w.contains("play") ? w["play"].get<int>() : scenePos;
    json state;
    for (int attempt = 0; attempt < 2; ++attempt) {
        json started = run("start " + std::to_string(play));
        ASSERT_EQ(started["type"], "ok") << started.dump();
        run("state");
        state = events[events.size() - 2];
        ASSERT_TRUE(state["stage"].is_object()) << state.dump();
        if (state["stage"]["scene_pos"] == scenePos) break;
        auto* sm = th::StageManager::Instance();
        ASSERT_NE(sm, nullptr);
        for (size_t k = 0; k < sm->stageList.size(); ++k)
            if (sm->stageList[k] && sm->stageList[k]->stageID == scenePos) play = static_cast<int>(k);
    }
    EXPECT_EQ(state["stage"]["scene_pos"], scenePos);
    EXPECT_EQ(state["stage"]["play"], play);
    std::string stagePath = state["stage"]["path"];
    // Started through the stage controller's own path.
    bool loadedLine = false;
    for (auto& e : events)
        loadedLine |= e["type"] == "log" && e["text"] == "stage:" + std::to_string(play + 1) + " loaded.";
    EXPECT_TRUE(loadedLine);

    size_t before = events.size();
    auto substituted = [&stagePath](std::string step) {
        for (size_t at; (at = step.find("$S")) != std::string::npos;) step.replace(at, 2, stagePath);
        return step;
    };
    for (const std::string& written : w["steps"])
        for (std::string step : driverCommands(substituted(written), game.world())) {
            step = asPlayed(step, GetParam().taps);
            json answer = run(step);
            ASSERT_EQ(answer["type"], "ok") << written << " (" << step << "): " << answer.dump();
            if (step.rfind("tap ", 0) == 0) {
                EXPECT_EQ(answer["hit"].get<std::string>().rfind(answer["path"].get<std::string>(), 0), 0u) << step;
            }
        }
    run("settle 30");

    std::vector<json> outcomes;
    for (size_t i = before; i < events.size(); ++i)
        if (events[i]["type"] == "outcome") outcomes.push_back(events[i]);
    ASSERT_EQ(outcomes.size(), 1u) << "expected exactly one outcome";
    EXPECT_EQ(outcomes[0]["result"], w["outcome"]);
    EXPECT_EQ(outcomes[0]["ending"], w["ending"]);
    EXPECT_EQ(outcomes[0]["play"], play);
    EXPECT_EQ(outcomes[0]["scene_pos"], scenePos);

    run("prefs");
    json prefs = events[events.size() - 2]["prefs"];
    for (auto& [key, v] : w["prefs"].items()) {
        std::string k = key;
        for (size_t at; (at = k.find("{P}")) != std::string::npos;) k.replace(at, 3, std::to_string(play));
        EXPECT_EQ(prefs.value(k, json()), v) << "pref " << k;
    }
    fs::remove_all(dataDir);
}

std::string caseName(const ::testing::TestParamInfo<Walkthrough>& info) {
    std::string n = "s" + std::to_string(info.param.entry["scene_pos"].get<int>()) + "_" + std::to_string(info.index);
    if (info.param.taps) n += "_taps";
    return n;
}

INSTANTIATE_TEST_SUITE_P(Stages, WalkthroughTest, ::testing::ValuesIn(loadTables()), caseName);

// Every built stage of the main scene has a walkthrough for its clear and for each of its endings.
TEST(WalkthroughTables, CoverTheClearAndEveryEndingOfEveryBuiltStage) {
    json main = json::parse(readText(fs::path(TRICKHOUSE_CONTENT_DIR) / "scenes/Main.json"));
    std::vector<std::pair<int, std::string>> built;  // scene position, stage file
    for (auto& o : main["objects"])
        if (o["name"] == "StageListWrap")
            for (size_t k = 0; k < o["children"].size(); ++k) {
                std::string file = o["children"][k].value("include", "");
                if (file.find("placeholder") == std::string::npos) built.push_back({static_cast<int>(k), file});
            }
    ASSERT_FALSE(built.empty());
    std::set<std::pair<int, json>> covered;  // scene position, ending (null for the clear)
    for (auto& w : loadTables())
        if (!w.entry.contains("swap"))
            covered.insert({w.entry["scene_pos"].get<int>(),
                            w.entry["outcome"] == "clear" ? json(nullptr) : w.entry["ending"]});
    for (auto& [pos, file] : built) {
        if (!covered.count({pos, json(nullptr)}))
            ADD_FAILURE() << "scene position " << pos << " (" << file << ") has no walkthrough for its clear";
        for (int e = 0; e < th::kStageGameOverCount[pos]; ++e)
            if (!covered.count({pos, json(e)}))
                ADD_FAILURE() << "scene position " << pos << " (" << file << ") has no walkthrough for ending " << e;
    }
}

}  // namespace
