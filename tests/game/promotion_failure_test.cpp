// Promotion replies are outside input: a server that refuses, stays silent, trickles, floods,
// cuts its reply short or answers with wrong types, deep nesting, huge lists or links of other
// schemes leaves every promotion feature off, with a log line, and the game plays on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/ui/widgets.h"
#include "game/core/stage_manager.h"
#include "game/services/ad_manager.h"
#include "game/services/promotion/check_admob_flag_manager.h"
#include "tests/game/support/dev_server.h"
#include "trickhouse/build_paths.h"  // the content folder (the dev server's sample root)
#include "tests/game/support/game_run.h"
#include "tests/game/support/misbehaving_server.h"

namespace th {
namespace {

using nlohmann::json;
using Way = test::MisbehavingServer::Way;
namespace fs = std::filesystem;

std::string nested(int depth) { return "{\"NoAdmobFlag\":" + std::string(depth, '[') + std::string(depth, ']') + "}"; }

// One reply for every feature: the flag, the video ad and the app list all read it.
std::string badLinks() {
    return json{{"NoAdmobFlag", true},  // a good flag: only the other two are refused
                {"adKey", true},
                {"iosUrl", "x"},
                {"androidUrl", "javascript:alert(1)"},
                {"movieUrl", "file:///etc/passwd"},
                {"listNum", 1},
                {"vantorList",
                 {{{"bundleId", "com.example.other"}, {"urlScheme", "other"}, {"iosUrl", "x"},
                   {"androidUrl", "intent://details"}, {"imgUrl", "file:///etc/passwd"}}}}}
        .dump();
}

std::string hugeList() {
    json entry = {{"bundleId", "com.example.other"}, {"urlScheme", "other"}, {"iosUrl", "x"},
                  {"androidUrl", "market://details?id=com.example.other"}, {"imgUrl", "http://127.0.0.1/p.png"}};
    json list = json::array();
    for (int i = 0; i < 1000; ++i) list.push_back(entry);
    return json{{"listNum", 1000}, {"vantorList", list}}.dump();
}

struct Row {
    const char* name;
    bool refused;  // no server at all
    Way way;
    std::string body;
    bool flag = false;  // NoAdmobFlag afterwards
};

class PromotionFailure : public ::testing::TestWithParam<Row> {};

TEST_P(PromotionFailure, NothingOpensAndPlayGoesOn) {
    const Row& row = GetParam();
    std::unique_ptr<test::MisbehavingServer> server;
    int port = 0;
    if (row.refused) {
        port = test::freeLoopbackPort();
    } else {
        server = std::make_unique<test::MisbehavingServer>(row.way, row.body);
        port = server->port();
    }
    ASSERT_GT(port, 0);
    test::TempDir dir("promotion-failure");
    dir.write("settings.json", json{{"promotionServer", "http://127.0.0.1:" + std::to_string(port)},
                                    {"httpTimeoutSeconds", 1.0}, {"videoPlayback", "prepared"}}
                                   .dump());
    std::string settings = dir.path() + "/settings.json";
    auto options = [settings](app::Options& o) {
        o.settingsFile = settings;
        o.lang = "ja";
    };
    test::GameRun(dir.path() + "/data", options).send("setpref PLAY_OK_STAGE 3");
    test::GameRun run(dir.path() + "/data", options);
    ASSERT_TRUE(run.ok());
    double longestMs = 0;
    test::stepUntil(run.app().world(), [] { return false; }, 2.5, &longestMs);
    std::cout << "[ measure  ] " << row.name << ": longest frame " << longestMs << " ms\n";

    EXPECT_EQ(CheckAdmobFlagManager::NoAdmobFlag, row.flag);
    for (const char* panel : {"MyMovieAdPanel", "AppAdPanel"}) {
        eng::GameObject* o = run.app().world().findByPath(panel);
        ASSERT_TRUE(o);
        EXPECT_FALSE(o->activeInHierarchy()) << panel;
    }
    ASSERT_TRUE(AdManager::Instance());
    EXPECT_EQ(AdManager::Instance()->storeURL, "");
    // The game plays on.
    EXPECT_EQ(run.answer("start 3", "ok")["play"], 3);
}

INSTANTIATE_TEST_SUITE_P(
    EachWay, PromotionFailure,
    ::testing::Values(Row{"ConnectionRefused", true, Way::NoAnswer, ""}, Row{"Silent", false, Way::NoAnswer, ""},
                      Row{"Slow", false, Way::Trickle, ""}, Row{"Huge", false, Way::HugeBody, ""},
                      Row{"Truncated", false, Way::Truncated, ""}, Row{"Http500", false, Way::Status500, ""},
                      Row{"WrongTypes", false, Way::Body,
                          R"({"NoAdmobFlag": "maybe", "adKey": [1], "iosUrl": 1, "androidUrl": null, "movieUrl": {},
                              "listNum": "2", "vantorList": {}})"},
                      Row{"DeepNesting", false, Way::Body, nested(100000)},
                      Row{"HugeList", false, Way::Body, hugeList()},
                      Row{"ListNumBeyondTheList", false, Way::Body, R"({"listNum": 3, "vantorList": []})"},
                      Row{"BadLinks", false, Way::Body, badLinks(), true},
                      Row{"NotJson", false, Way::Body, "NoAdmobFlag=true"}),
    [](const auto& info) { return std::string(info.param.name); });

// A list that is fine but whose picture is not a picture: the link still reaches the all-clear
// panel, the picture panel stays hidden.
TEST(PromotionFailure, APictureThatIsNotAPictureKeepsThePanelHidden) {
    test::TempDir dir("promotion-picture");
    fs::copy(std::string(TRICKHOUSE_CONTENT_DIR) + "/devserver", dir.path() + "/root", fs::copy_options::recursive);
    std::ofstream(dir.path() + "/root/pictures/otherapp-one.png") << "<html>not a picture</html>";
    test::DevServer server(dir.path() + "/root");
    ASSERT_TRUE(server.running());
    dir.write("settings.json", json{{"promotionServer", "http://127.0.0.1:" + std::to_string(server.port())}}.dump());
    std::string settings = dir.path() + "/settings.json";
    auto options = [settings](app::Options& o) { o.settingsFile = settings; };
    test::GameRun(dir.path() + "/data", options).send("setpref PLAY_OK_STAGE 3");
    test::GameRun run(dir.path() + "/data", options);
    run.send("video error");  // and the video fails: that panel closes too
    ASSERT_TRUE(test::stepUntil(
        run.app().world(), [] { return AdManager::Instance() && !AdManager::Instance()->storeURL.empty(); }, 10));
    test::stepUntil(run.app().world(), [] { return false; }, 1.0);
    EXPECT_EQ(AdManager::Instance()->storeURL, "market://details?id=com.example.otherapp.one");
    EXPECT_FALSE(run.app().world().findByPath("AppAdPanel")->activeInHierarchy());
}

}  // namespace
}  // namespace th
