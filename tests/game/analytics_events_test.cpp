// Analytics events: what each operation sends, the cohort gate on the remote-analytics events,
// the attribution connection, and where events go (the driver, the local file, the collector).
#include <gtest/gtest.h>

#include <sstream>

#include "game/core/stage_base.h"
#include "game/services/analytics_log.h"
#include "game/services/firebase_manager.h"
#include "game/services/game_analytics_manager.h"
#include "game/services/tenjin_manager.h"
#include "tests/game/support/dev_server.h"
#include "tests/game/support/main_scene.h"
#include "tests/game/support/net_world.h"

namespace th {
namespace {

using nlohmann::json;

// Calls the game's analytics services in a loaded main scene and compares what comes out in three
// places: the list net->analytics, the file analytics.jsonl in the data folder, and the JSON array
// a local server hands back. The fixture's start() ties these together by passing the server's
// address, the attribution key and the data folder to a new world, and it stores the cohort
// preference before the scene loads. Tests that look at particular calls clear net->analytics
// after start(), which drops what loading itself sent. The last two tests use no collector and
// build their own worlds.
const char* const kKey = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345";

// Order and duplicates are kept, so comparing the result with a list also checks the order of
// sending. An event without a service reads as "" and matches none of the services asked for here.
std::vector<std::string> namesOf(const std::vector<json>& events, const std::string& service) {
    std::vector<std::string> out;
    for (auto& e : events)
        if (e.value("service", "") == service) out.push_back(e.value("name", ""));
    return out;
}

// Every operation of both services, as the game calls them.
void callEveryOperation(FirebaseManager* fb, GameAnalyticsManager* ga) {
    fb->logFirstTitleOpen();
    ga->logFirstTitleOpen();
    fb->logFirstStartBtn();
    ga->logFirstStartBtn();
    fb->logFirstTutorial();
    ga->logFirstTutorialOpen();
    ga->logFirstFinishTutorialNext0();
    ga->logFirstFinishTutorialNext1();
    fb->logFirstFinishTutorial();
    ga->logFirstFinishTutorial();
    // Stage arguments count from zero and the sent names from one: 4 becomes Stage5 in one
    // service, STAGE_CLEAR_5 and stage_complete:5 in the other.
    ga->logStageClear(4);
    fb->logStageClear(4);
    fb->logStageComplete(4);
    fb->logPlayCount(4);
    fb->logInterImp();
    fb->logInterClick();
    fb->logRewardImp();
}

// One name for each of the seven ga calls in callEveryOperation, in call order, so a call added or
// moved there has to be matched here.
const std::vector<std::string> kEveryProgression = {
    "FirstTitleOpen",          "FirstStartBtn", "logFirstTutorialOpen", "logFirstFinishTutorialNext0",
    "logFirstFinishTutorialNext1", "logFirstFinishTutorial", "Stage5"};

class AnalyticsEvents : public ::testing::Test {
protected:
    test::TempDir data{"analytics"};
    test::TempDir root{"collector"};
    // Takes its folder from root, so it must be declared after it; destruction runs in reverse,
    // which stops the server before its folder goes.
    test::DevServer server{root.path()};

    std::unique_ptr<test::NetWorld> start(bool inCohort) {
        auto net = std::make_unique<test::NetWorld>(json{{"analyticsCollectorUrl", server.url("/analytics")},
                                                         {"attributionKey", kKey},
                                                         {"dataDir", data.path()}});
        // Set before loadMain because the tests read IsLogging as soon as start() returns. The
        // version string that equals kDefaultAppVer puts the player in the cohort; the other one
        // leaves them out.
        net->g.prefs().setString("NEW_USER", inCohort ? FirebaseManager::kDefaultAppVer : "an earlier version");
        test::loadMain(net->g);
        net->waitForFetch();
        return net;
    }
    json collected() {
        // Parsing without exceptions turns a bad reply into a discarded value, which is not an
        // array, so the caller sees an empty list and a failed comparison instead of a throw.
        json all = json::parse(server.get("/analytics"), nullptr, false);
        return all.is_array() ? all : json::array();
    }
};

TEST_F(AnalyticsEvents, APlayerOutsideTheCohortSendsEveryProgressionButNoRemoteAnalytics) {
    ASSERT_TRUE(server.running());
    auto net = start(false);
    FirebaseManager* fb = FirebaseManager::Instance();
    ASSERT_FALSE(fb->IsLogging);
    // Empties just the in-memory list. The connection made during start() has already gone towards
    // the collector, which is why "connect" is still expected among the stored events below.
    net->analytics.clear();
    callEveryOperation(fb, GameAnalyticsManager::Instance());
    StageManager::Instance()->startStage(2);  // a play count, which is a remote-analytics event
    EXPECT_TRUE(namesOf(net->analytics, "firebase").empty());
    EXPECT_EQ(namesOf(net->analytics, "gameanalytics"), kEveryProgression);

    // The collector gets the same: the attribution connection and the progressions, nothing else.
    ASSERT_TRUE(test::stepUntil(net->g.world(), [&] { return AnalyticsLog::instance().queued() == 0; }, 15));
    std::vector<json> stored;
    for (auto& e : collected()) stored.push_back(e);
    EXPECT_TRUE(namesOf(stored, "firebase").empty());
    EXPECT_EQ(namesOf(stored, "gameanalytics"), kEveryProgression);
    EXPECT_EQ(namesOf(stored, "tenjin"), std::vector<std::string>{"connect"});
}

TEST_F(AnalyticsEvents, ACohortPlayerSendsEachRemoteAnalyticsEventWithItsParameter) {
    auto net = start(true);
    FirebaseManager* fb = FirebaseManager::Instance();
    ASSERT_TRUE(fb->IsLogging);
    net->analytics.clear();
    callEveryOperation(fb, GameAnalyticsManager::Instance());
    std::vector<std::pair<std::string, json>> sent;
    for (auto& e : net->analytics)
        if (e["service"] == "firebase") sent.push_back({e["name"], e["params"]});
    // Ten calls go to fb and seven events are expected: logFirstStartBtn, logFirstTutorial and
    // logFirstFinishTutorial send nothing even for a cohort player. The pairs stand in call order,
    // and the comparison covers names, parameters and order.
    const std::vector<std::pair<std::string, json>> expected = {
        {"FIRST_TITLE_OPEN", {{"num", 1}}},
        {"STAGE_CLEAR_5", {{"stage", 5}}},
        {"level_end", {{"level_name", "stage_complete:5"}}},
        {"level_start", {{"level_name", "stage_play_count:5"}}},
        {"INTER_IMP", {{"interImp", 1}}},
        {"INTER_CLICK", {{"interClick", 1}}},
        {"REWARD_IMP", {{"rewardImp", 1}}},
    };
    EXPECT_EQ(sent, expected);
    for (auto& e : net->analytics) EXPECT_EQ(e["type"], "analytics");
}

TEST_F(AnalyticsEvents, EveryEventIsALineOfTheLocalFileAndTheKeyIsNeverWritten) {
    auto net = start(true);
    callEveryOperation(FirebaseManager::Instance(), GameAnalyticsManager::Instance());
    std::istringstream lines(data.read("analytics.jsonl"));
    size_t count = 0;
    for (std::string line; std::getline(lines, line); ++count) {
        json e = json::parse(line, nullptr, false);
        ASSERT_FALSE(e.is_discarded()) << line;
        EXPECT_TRUE(e.contains("service") && e.contains("name") && e["params"].is_object()) << line;
    }
    // The list was not cleared after start(), so events sent while loading, such as the
    // attribution connection, count on both sides.
    EXPECT_EQ(count, net->analytics.size());
    EXPECT_EQ(data.read("analytics.jsonl").find(kKey), std::string::npos);
    for (auto& line : net->g.logs()) EXPECT_EQ(line.find(kKey), std::string::npos) << line;
}

TEST_F(AnalyticsEvents, TheAttributionServiceConnectsAtStartAndOnEveryResume) {
    auto net = start(false);
    // The player is outside the cohort here, so this also shows that the cohort gate does not hold
    // back the attribution connection.
    EXPECT_EQ(namesOf(net->analytics, "tenjin").size(), 1u);
    TenjinManager* tj = TenjinManager::Instance();
    ASSERT_TRUE(tj);
    tj->OnApplicationPause(true);
    EXPECT_EQ(namesOf(net->analytics, "tenjin").size(), 1u) << "nothing on pause";
    tj->OnApplicationPause(false);
    tj->OnApplicationPause(true);
    tj->OnApplicationPause(false);
    // One connection from the start plus one for each of the two resumes; the two pauses add none.
    EXPECT_EQ(namesOf(net->analytics, "tenjin").size(), 3u);
}

TEST(AttributionKey, AMissingOrMalformedKeyConnectsNothingAndIsNotShown) {
    // The key that connects elsewhere in these tests is 32 capitals and digits. These are an empty
    // key, one of the right length in lower case, one that is too short, and one of the right
    // length ending in a character that is neither.
    for (const char* key : {"", "abcdefghijklmnopqrstuvwxyz012345", "ABC", "ABCDEFGHIJKLMNOPQRSTUVWXYZ01234!"}) {
        test::NetWorld net(json{{"attributionKey", key}});
        test::loadMain(net.g);
        EXPECT_TRUE(namesOf(net.analytics, "tenjin").empty()) << key;
        // An empty string is found at position 0 of any line, so the log check below would fail
        // for it whatever was logged.
        if (!*key) continue;
        for (auto& line : net.g.logs()) EXPECT_EQ(line.find(key), std::string::npos) << line;
    }
}

TEST(AnalyticsStages, ClearingTwiceSendsTheClearOnceAndEveryStartSendsAPlayCount) {
    test::NetWorld net(json::object());
    net.g.prefs().setString("NEW_USER", FirebaseManager::kDefaultAppVer);
    StageManager* sm = test::loadMain(net.g);
    ASSERT_TRUE(FirebaseManager::Instance()->IsLogging);
    net.analytics.clear();
    // Stage index 1 is started and cleared twice in one world. Both starts must send level_start,
    // while the second clear must add neither STAGE_CLEAR_2 nor Stage2.
    for (int i = 0; i < 2; ++i) {
        sm->startStage(1);
        sm->crntStage->stageClear();
    }
    auto fb = namesOf(net.analytics, "firebase");
    EXPECT_EQ(std::count(fb.begin(), fb.end(), "level_start"), 2);
    EXPECT_EQ(std::count(fb.begin(), fb.end(), "STAGE_CLEAR_2"), 1);
    EXPECT_EQ(namesOf(net.analytics, "gameanalytics"), std::vector<std::string>{"Stage2"});
}

}  // namespace
}  // namespace th
