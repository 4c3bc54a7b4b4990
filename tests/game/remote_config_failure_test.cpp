// Remote configuration fetches that go wrong, one row per way, against loopback servers that
// misbehave on purpose. Every row: the fetch fails with the usual log lines, the main thread keeps
// stepping (the longest frame is reported, not asserted), and play goes on with the defaults.
#include <gtest/gtest.h>

#include <iostream>

#include "game/core/stage_base.h"
#include "game/services/firebase_manager.h"
#include "game/services/max_ad_manager.h"
#include "tests/game/support/dev_server.h"
#include "tests/game/support/main_scene.h"
#include "tests/game/support/misbehaving_server.h"
#include "tests/game/support/net_world.h"

namespace th {
namespace {

using nlohmann::json;
using Way = test::MisbehavingServer::Way;

// nested(2) gives "[[]]". The text is well-formed JSON at any depth, so only the depth itself can
// make the fetch fail.
std::string nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// One way for a fetch to fail. When refused is true no server is started, and way and body are not
// used.
struct FailureRow {
    const char* name;
    bool refused;  // no server at all
    Way way;
    std::string body;
};

class RemoteConfigFailure : public ::testing::TestWithParam<FailureRow> {};

TEST_P(RemoteConfigFailure, PlayGoesOnWithTheDefaults) {
    const FailureRow& row = GetParam();
    // Declared before the NetWorld so that it is destroyed after it: the server outlives the
    // client that may still be connected.
    std::unique_ptr<test::MisbehavingServer> server;
    std::string url;
    if (row.refused) {
        // The port was just found free and nothing listens on it, so the connection is refused.
        url = "http://127.0.0.1:" + std::to_string(test::freeLoopbackPort()) + "/remote-config";
    } else {
        server = std::make_unique<test::MisbehavingServer>(row.way, row.body);
        ASSERT_GT(server->port(), 0);
        url = server->url();
    }
    // The short time limit keeps the rows whose server stalls from holding up the whole suite.
    test::NetWorld net(json{{"remoteConfigUrl", url}, {"httpTimeoutSeconds", 1.5}});
    // Makes the player part of the cohort, for whom fetched values would count. It has to be
    // stored before the main scene loads.
    net.g.prefs().setString("NEW_USER", FirebaseManager::kDefaultAppVer);
    double longestMs = 0;
    StageManager* sm = test::loadMain(net.g);
    ASSERT_TRUE(sm);
    FirebaseManager* fb = FirebaseManager::Instance();
    // The checks below only make sense once the fetch has ended, so a fetch that hangs stops the
    // test here.
    ASSERT_TRUE(net.waitForFetch(20, &longestMs)) << "the fetch must end by its time limit";
    std::cout << "[ measure  ] " << row.name << ": longest frame " << longestMs << " ms\n";
    RecordProperty("longest_frame_ms", std::to_string(longestMs));

    EXPECT_TRUE(net.g.logged("Fetch encountered an error."));
    EXPECT_TRUE(net.g.logged("Fetch failed for unknown reason"));
    EXPECT_FALSE(net.g.logged("Fetch completed successfully!"));
    EXPECT_FALSE(fb->RemoteConfigIsReady());
    // A reply of the wrong shape is refused as a whole. The WrongTypes row sends ex_type 2, which
    // as the text "2" would select a scheme, but nothing of it may be applied.
    EXPECT_EQ(fb->exType, ExType::None);
    EXPECT_EQ(fb->APP_VER, FirebaseManager::kDefaultAppVer);
    EXPECT_EQ(fb->first_inste_go, 0);
    EXPECT_TRUE(fb->isEasyMode);
    EXPECT_FLOAT_EQ(MAXAdManager::Instance()->insteInterval, 20.0f);
    // The order in force is still the built-in one, parsed from its text form in the same way as a
    // fetched one.
    EXPECT_EQ(fb->firebaseOrder, fb->stageOrderToList(fb->defaultStageOrder));

    // The game plays on: a stage starts and frames keep coming.
    sm->startStage(3);
    net.g.step(30);
    EXPECT_EQ(sm->CrntStageID(), 3);
    // The log counts stages from one, so stage ID 3 appears as stage:4.
    EXPECT_TRUE(net.g.logged("stage:4 loaded."));
}

// The row names become part of the test names, so they must be unique and use only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    EachWay, RemoteConfigFailure,
    ::testing::Values(FailureRow{"ConnectionRefused", true, Way::NoAnswer, ""},
                      FailureRow{"NoAnswer", false, Way::NoAnswer, ""},
                      FailureRow{"TrickledOneByteASecond", false, Way::Trickle, ""},
                      FailureRow{"HundredMegabyteBody", false, Way::HugeBody, ""},
                      FailureRow{"TruncatedBody", false, Way::Truncated, ""},
                      FailureRow{"Http500", false, Way::Status500, ""},
                      FailureRow{"WrongTypes", false, Way::Body, R"({"ex_type": 2, "stage_order": [1, 2], "app_ver": null})"},
                      FailureRow{"TopLevelArray", false, Way::Body, R"(["ex_type", "2"])"},
                      FailureRow{"NestedHundredThousandDeep", false, Way::Body, nested(100000)},
                      FailureRow{"NotJson", false, Way::Body, "ex_type=2"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RemoteConfigSource, NoAddressIsAFailedFetchAndPlayGoesOn) {
    // With no remoteConfigUrl at all the fetch still has to end and report failure, or waiting for
    // it would never finish.
    test::NetWorld net(json::object());
    StageManager* sm = test::loadMain(net.g);
    ASSERT_TRUE(net.waitForFetch());
    EXPECT_TRUE(net.g.logged("Fetch failed for unknown reason"));
    EXPECT_FALSE(FirebaseManager::Instance()->RemoteConfigIsReady());
    sm->startStage(0);
    EXPECT_EQ(sm->CrntStageID(), 0);
}

TEST(RemoteConfigSource, AThrottledFetchSaysUntilWhen) {
    test::MisbehavingServer server(Way::Status429);
    test::NetWorld net(json{{"remoteConfigUrl", server.url()}});
    test::loadMain(net.g);
    FirebaseManager* fb = FirebaseManager::Instance();
    ASSERT_TRUE(net.waitForFetch());
    bool throttled = false;
    // rfind at position 0 tests how the line starts. The rest is a time that changes from run to
    // run, so it is not compared.
    for (auto& line : net.g.logs()) throttled |= line.rfind("Fetch throttled until 20", 0) == 0;
    EXPECT_TRUE(throttled);
    // Throttling is reported in place of the general failure line, not in addition to it.
    EXPECT_FALSE(net.g.logged("Fetch failed for unknown reason"));
    EXPECT_FALSE(fb->RemoteConfigIsReady());
}

TEST(RemoteConfigSource, AFetchStillPendingStopsTheHandler) {
    test::NetWorld net(json::object());
    test::loadMain(net.g);
    FirebaseManager* fb = FirebaseManager::Instance();
    ASSERT_TRUE(net.waitForFetch());
    // The real fetch has ended, so the odd combination is set up by hand: a completed task whose
    // last status is still pending. The handler must look at the status too, not just at the task.
    fb->remoteConfig.lastFetchStatus = RemoteConfigService::FetchStatus::Pending;
    fb->OnFetchComplete(RemoteConfigService::TaskState::Completed);
    EXPECT_TRUE(net.g.logged("Latest Fetch call still pending."));
    EXPECT_FALSE(fb->RemoteConfigIsReady());
}

TEST(RemoteConfigSource, ValuesFromAFileGiveTheSameResultAsFromTheServer) {
    test::TempDir dir("file");
    dir.write("remote.json", R"({"ex_type":"1","first_inste_go":"2","show_skip":"1","app_ver":"from-file"})");
    // A plain path in place of an http address makes the values come from a file.
    test::NetWorld net(json{{"remoteConfigUrl", dir.path() + "/remote.json"}});
    test::loadMain(net.g);
    ASSERT_TRUE(net.waitForFetch());
    FirebaseManager* fb = FirebaseManager::Instance();
    EXPECT_TRUE(fb->RemoteConfigIsReady());
    EXPECT_EQ(fb->exType, ExType::EX20);
    // app_ver is read after the switches, so reaching it shows that the absent ad_interval,
    // short_tuto and easy_mode did not stop the reading.
    EXPECT_EQ(fb->APP_VER, "from-file");
    EXPECT_TRUE(fb->showSkipPanel);
}

TEST(RemoteConfigSource, AFileThatIsNotARegularFileIsAFailedFetch) {
    // A device that never reaches an end, a path that does not exist and a directory. Reading the
    // first one to its end would never finish, so it has to be turned down beforehand.
    for (const char* path : {"/dev/zero", "/nonexistent/remote.json", "/tmp"}) {
        test::NetWorld net(json{{"remoteConfigUrl", path}});
        test::loadMain(net.g);
        ASSERT_TRUE(net.waitForFetch()) << path;
        EXPECT_TRUE(net.g.logged("Fetch failed for unknown reason")) << path;
        EXPECT_FALSE(FirebaseManager::Instance()->RemoteConfigIsReady()) << path;
    }
}

}  // namespace
}  // namespace th
