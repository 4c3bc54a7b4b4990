// The services live from the start-up scene: through the real start path (start-up, title, start
// button, tutorial, stage) a fetched order, scheme and cohort hold for every load of a run and for
// the next run.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/anim/animator.h"
#include "game/core/stage_manager.h"
#include "game/flow/system_ui_manager.h"
#include "game/services/ad_manager.h"
#include "tests/game/support/game_run.h"
#include "tests/game/support/main_scene.h"
#include "tests/game/support/dev_server.h"

namespace th {
namespace {

using nlohmann::json;
using test::GameRun;

// Runs the whole game against a config file and a data folder in a temporary directory, then
// compares what the services report with the stage that was really loaded. A fixture writes the
// config once; each run it makes shares the same data folder, so a second run sees what the first
// one saved. Steps are sent as driver commands or as direct calls on the flow controller, and
// their events are gathered into one record per stage load. Later tests follow the banner, the
// first-time events and the tutorial hand along the same start path.
std::string orderText(const std::vector<int>& order) {
    std::string s;
    for (int v : order) s += (s.empty() ? "" : "_") + std::to_string(v);
    return s;
}

// Position 0 plays the fireplace-brick stage (scene 51), position 5 the cardboard stage (scene 22).
std::vector<int> fetchedOrder() {
    // The swap keeps every stage in the order exactly once. It puts 22 at position 5 because
    // orderPlacing leaves value 22 at index 22.
    std::vector<int> order = test::orderPlacing(51, 0);
    std::swap(order[5], order[22]);
    return order;
}

// Holds the config and the saved data for one test. Runs must follow one another, not overlap,
// because they use the same data folder.
struct Fixture {
    test::TempDir dir{"services"};
    Fixture() {
        // The values are strings, numbers and booleans included. An ex_type of 2 is what the tests
        // later expect to see as EX204060.
        dir.write("rc.json", json{{"stage_order", orderText(fetchedOrder())}, {"ex_type", "2"}, {"app_ver", "v7"},
                                  {"first_inste_go", "0"}, {"show_skip", "false"}, {"ad_interval", "20"}}
                                 .dump());
    }
    std::unique_ptr<GameRun> run() {
        std::string rc = dir.path() + "/rc.json";
        // The path is captured by value, so the lambda does not depend on a local of this method.
        return std::make_unique<GameRun>(dir.path() + "/data", [rc](app::Options& o) { o.remoteConfig = rc; });
    }
};

// What one load of the main scene played, as the player and the services saw it.
struct Seen {
    // Stays -1 when no stage is loaded, which matches no expected row.
    int scenePos = -1;
    ExType exType = ExType::None;
    int playCountEvents = 0;  // Firebase play-count events of this step
    std::string hint;         // the first hint offered for the current stage
    std::string shownsHint;   // the catalogue's first hint of the stage shown
};

// Looks a hint up by the stage's place in the scenes, not by play position. It gives an
// independent value to hold against GetHintString, and an empty string when the catalogue has no
// entry.
std::string catalogueHint(int scenePos) {
    for (auto& h : AdManager::Instance()->hintList)
        if (h.stage == scenePos && h.hint == 0) return h.en;
    return "";
}

// Reads the driver's state and the game's singletons, which live in this process, so it must be
// called while the run is alive and before the next step changes the stage. stepEvents should hold
// the events of that one load, or the play count covers more than one.
Seen see(GameRun& run, const std::vector<json>& stepEvents) {
    Seen s;
    json state = run.answer("state", "state");
    s.scenePos = state["stage"].is_object() ? state["stage"]["scene_pos"].get<int>() : -1;
    s.exType = StageManager::exType;
    // The service is checked too, so the same event sent to another service is not counted twice.
    for (auto& e : stepEvents)
        if (e["type"] == "analytics" && e["service"] == "firebase" && e["name"] == "level_start") ++s.playCountEvents;
    if (AdManager* ad = AdManager::Instance(); ad && StageManager::Instance())
    {
        // Asks by the current play position. If the fetched order were ignored here, position 0
        // would give the hint of another stage than scene 51.
        s.hint = ad->GetHintString(StageManager::Instance()->crntStageID, 0);
        s.shownsHint = catalogueHint(s.scenePos);
    }
    return s;
}

// Runs frames through a transition started by a panel's button.
std::vector<json> byPanel(GameRun& run, const std::function<void(SystemUIManager&)>& press) {
    // Calls the controller directly, as a panel's button would, then returns the events up to the
    // end of the transition.
    press(*SystemUIManager::Instance());
    return run.send("settle");
}

TEST(ServicesFromStartUp, AFetchedOrderHoldsOnFirstStartRetryNextAndAfterARestart) {
    Fixture f;
    struct Row {
        const char* how;
        int play, scenePos;
    };
    // Rows are collected first and checked at the end, so one wrong load does not hide the results
    // of the later ones.
    std::vector<std::pair<Row, Seen>> seen;
    {
        auto run = f.run();
        ASSERT_TRUE(run->ok());
        ASSERT_EQ(run->answer("state", "state")["scene"], "Title");
        run->send("tap Title/StartBtn");
        auto events = run->send("settle");
        seen.push_back({{"first start", 0, 51}, see(*run, events)});
        run->send("tap Panel/SafeArea/TutorialPanel/Window/OkBtn");
        events = byPanel(*run, [](SystemUIManager& m) { m.gotoStageWithFade(0); });
        seen.push_back({{"retry", 0, 51}, see(*run, events)});
        // The events of this start are dropped on purpose; position 4 just gives the next step a
        // stage to leave.
        run->send("start 4");
        events = byPanel(*run, [](SystemUIManager& m) { m.ExTypeGotoStage(5, false); });
        seen.push_back({{"next", 5, 22}, see(*run, events)});
        events = byPanel(*run, [](SystemUIManager& m) { m.gotoStageWithFade(5); });
        seen.push_back({{"retry", 5, 22}, see(*run, events)});
    }
    {
        // The first run has been destroyed at the end of its block, so this is a true restart on
        // the saved data.
        auto run = f.run();
        seen.push_back({{"restart", 5, 22}, see(*run, run->send("start 5"))});
        seen.push_back({{"restart", 0, 51}, see(*run, run->send("start 0"))});
    }
    for (auto& [row, s] : seen) {
        SCOPED_TRACE(std::string(row.how) + " at play position " + std::to_string(row.play));
        EXPECT_EQ(s.scenePos, row.scenePos);
        EXPECT_EQ(s.exType, ExType::EX204060);
        EXPECT_EQ(s.playCountEvents, 1);
        // Without this check two empty hints would count as equal below.
        EXPECT_FALSE(s.hint.empty());
        EXPECT_EQ(s.hint, s.shownsHint);
    }
}

TEST(ServicesFromStartUp, TheFirstTitleHasTheBannerTheStartSoundAndTheFirstTimeEvents) {
    Fixture f;
    auto run = f.run();
    ASSERT_TRUE(run->ok());
    ASSERT_EQ(run->answer("state", "state")["scene"], "Title");
    eng::GameObject* banner = run->app().world().findByPath("Ads/BannerAd");
    ASSERT_TRUE(banner);
    EXPECT_TRUE(banner->activeInHierarchy());
    auto tap = run->send("tap Title/StartBtn");
    bool btn = false;
    // value gives an empty string for a sound event without an id, where plain indexing would not.
    for (auto& e : tap) btn |= e["type"] == "sound" && e.value("id", "") == "btn";
    EXPECT_TRUE(btn);
    run->send("settle");
    // The start of the first stage hides the banner last, so it covers nothing of the item bar.
    EXPECT_FALSE(banner->activeInHierarchy());
    std::string file = f.dir.read("data/analytics.jsonl");
    EXPECT_NE(file.find("\"FirstTitleOpen\""), std::string::npos);
    EXPECT_NE(file.find("\"FirstStartBtn\""), std::string::npos);
}

}  // namespace
}  // namespace th

namespace th {
namespace {

// The hand's state, or "hidden".
std::string hand(test::GameRun& run) {
    // A missing object and an inactive one both count as hidden, so the test does not depend on
    // whether the hand is removed or switched off.
    eng::GameObject* h = run.app().world().findByPath("StageListWrap/RengaStage/room0/RengaTuto");
    if (!h || !h->activeInHierarchy()) return "hidden";
    auto* a = h->getComponent<eng::Animator>();
    return a ? a->currentState() : "no animator";
}

// The new temporary directory makes this a first play. The hand's state is noted after each step
// and the whole sequence is compared at once, so a failure prints every state in order.
TEST(FirstStageHand, ShowsAfterTheTutorialOnlyOnTheFirstPlayAndFollowsTheGetItemPanel) {
    test::TempDir dir("hand");
    const std::string stage = "tap StageListWrap/RengaStage/room0/cupboard/";
    std::vector<std::pair<std::string, std::string>> seen;
    {
        test::GameRun run(dir.path());
        run.send("tap Title/StartBtn");
        run.send("settle");
        seen.push_back({"tutorial open", hand(run)});
        run.send("tap Panel/SafeArea/TutorialPanel/Window/OkBtn");
        seen.push_back({"tutorial closed", hand(run)});
        // The cupboard has to be opened step by step before the brick can be taken.
        run.send(stage + "closet_bottom");
        run.send(stage + "closet_up");
        run.send(stage + "renga_item");
        run.send("settle");
        // Taking the brick opens the item panel. The hand waits while it is up and shows the drag
        // once it is closed.
        seen.push_back({"brick taken", hand(run)});
        run.send("tap Panel/SafeArea/GetItemPanel/Window/CloseBtn");
        run.send("settle");
        seen.push_back({"panel closed", hand(run)});
        // Same run and same stage, but no longer the first play, so the hand must stay away.
        run.send("start 0");
        seen.push_back({"replay", hand(run)});
    }
    using P = std::pair<std::string, std::string>;
    EXPECT_EQ(seen, (std::vector<P>{{"tutorial open", "hidden"},
                                    {"tutorial closed", "cupboard"},
                                    {"brick taken", "wait"},
                                    {"panel closed", "drag"},
                                    {"replay", "hidden"}}));
}

}  // namespace
}  // namespace th
