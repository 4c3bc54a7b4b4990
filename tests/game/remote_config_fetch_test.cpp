// The remote configuration fetched from the dev server: the live stage list takes a new order,
// the values are read in their fixed order and a bad one stops the reading there, out-of-range
// values are ignored, and bad stage orders never reach the stage list.
#include <gtest/gtest.h>

#include <numeric>

#include "game/core/stage_base.h"
#include "game/services/firebase_manager.h"
#include "game/services/max_ad_manager.h"
#include "tests/game/support/dev_server.h"
#include "tests/game/support/main_scene.h"
#include "tests/game/support/net_world.h"

namespace th {
namespace {

using nlohmann::json;
using test::DevServer;
using test::NetWorld;
using test::TempDir;

std::string orderText(const std::vector<int>& order) {
    std::string s;
    for (size_t i = 0; i < order.size(); ++i) s += (i ? "_" : "") + std::to_string(order[i]);
    return s;
}

std::vector<int> identity(int n = 64) {
    std::vector<int> v(n);
    std::iota(v.begin(), v.end(), 0);
    return v;
}

// Every key with a value that differs from the value before the fetch.
json goodValues() {
    return {{"ad_interval", "45.5"}, {"first_inste_go", "3"},  {"stage_order", orderText(test::orderPlacing(5, 0))},
            {"ex_type", "2"},        {"short_tuto", "true"},   {"easy_mode", "off"},
            {"show_skip", "yes"},    {"app_ver", "v2"},        {"user_string", "hello"}};
}

class RemoteConfigFetch : public ::testing::Test {
protected:
    TempDir root{"remote"};
    std::unique_ptr<DevServer> server;
    std::unique_ptr<NetWorld> net;

    // Serves `values`, loads the main scene for a cohort player and waits for the fetch. A failure
    // is returned, not asserted: a fatal assertion in a helper would leave the test running on
    // with null pointers. Callers write ASSERT_TRUE(fetch(...)).
    ::testing::AssertionResult fetch(const json& values, bool inCohort = true) {
        root.write("remote_config.json", values.dump());
        server = std::make_unique<DevServer>(root.path());
        if (!server->running()) return ::testing::AssertionFailure() << "the dev server did not start";
        net = std::make_unique<NetWorld>(json{{"remoteConfigUrl", server->url("/remote-config")}});
        net->g.prefs().setString("NEW_USER", inCohort ? FirebaseManager::kDefaultAppVer : "an earlier version");
        sm = test::loadMain(net->g);
        if (!sm) return ::testing::AssertionFailure() << "the main scene has no StageManager";
        fb = FirebaseManager::Instance();
        if (!fb) return ::testing::AssertionFailure() << "no FirebaseManager";
        if (!net->waitForFetch()) return ::testing::AssertionFailure() << "the fetch did not end";
        return ::testing::AssertionSuccess();
    }
    eng::GameObject* sceneStage(int scenePos) { return net->g.find("StageListWrap")->children()[scenePos]; }
    StageManager* sm = nullptr;
    FirebaseManager* fb = nullptr;
};

TEST_F(RemoteConfigFetch, ASuccessfulFetchSetsEveryValueAndReordersTheLiveStageList) {
    ASSERT_TRUE(fetch(goodValues()));
    ASSERT_TRUE(fb->IsLogging);
    EXPECT_TRUE(net->g.logged("Fetch completed successfully!"));
    EXPECT_TRUE(fb->RemoteConfigIsReady());
    EXPECT_EQ(fb->exType, ExType::EX204060);
    EXPECT_EQ(fb->first_inste_go, 3);
    EXPECT_TRUE(fb->isShortTuto);
    EXPECT_FALSE(fb->isEasyMode);
    EXPECT_TRUE(fb->showSkipPanel);
    EXPECT_FLOAT_EQ(MAXAdManager::Instance()->insteInterval, 45.5f);
    EXPECT_EQ(fb->APP_VER, "v2");
    EXPECT_EQ(fb->USER_STRING, "hello");
    EXPECT_EQ(fb->firebaseOrder, test::orderPlacing(5, 0));
    EXPECT_EQ(sm->stageList[0]->gameObject(), sceneStage(5));
    EXPECT_EQ(sm->stageList[5]->gameObject(), sceneStage(0));
    EXPECT_EQ(sm->stageList[1]->gameObject(), sceneStage(1));
    EXPECT_TRUE(net->g.logged("[RemoteConfig] ex_type:2"));
    EXPECT_TRUE(net->g.logged("[RemoteConfig] app_ver:v2"));
    EXPECT_TRUE(net->g.logged("[RemoteConfig] Current Keys:ad_interval,app_ver,easy_mode,ex_type,first_inste_go,"
                              "short_tuto,show_skip,stage_order,user_string"));
    // The order now in force is the one the stage select and the next main scene use.
    EXPECT_EQ(fb->convertToFirebaseOrder(0), 5);
}

TEST_F(RemoteConfigFetch, APlayerOutsideTheCohortKeepsTheSceneOrder) {
    ASSERT_TRUE(fetch(goodValues(), /*inCohort=*/false));
    EXPECT_FALSE(fb->IsLogging);
    EXPECT_EQ(fb->firebaseOrder, test::orderPlacing(5, 0));
    EXPECT_EQ(sm->stageList[0]->gameObject(), sceneStage(0));
    EXPECT_EQ(fb->getExType(), ExType::None) << "the scheme applies to the cohort only";
}

// The values are read in this order; a value that cannot be read stops the reading there.
struct StrictStop {
    const char* name;
    const char* key;
    const char* value;  // nullptr: the key is left out
    int applied;        // how many of exType, first_inste_go, isShortTuto, isEasyMode, showSkipPanel took the new value
};

class StrictReading : public RemoteConfigFetch, public ::testing::WithParamInterface<StrictStop> {};

TEST_P(StrictReading, StopsAtTheValueAndKeepsEverythingAfterIt) {
    const StrictStop& c = GetParam();
    json values = goodValues();
    if (c.value) values[c.key] = c.value;
    else values.erase(c.key);
    ASSERT_TRUE(fetch(values));
    EXPECT_TRUE(fb->RemoteConfigIsReady()) << "ready is set before the values are read";
    EXPECT_EQ(fb->exType, c.applied > 0 ? ExType::EX204060 : ExType::None);
    EXPECT_EQ(fb->first_inste_go, c.applied > 1 ? 3 : 0);
    EXPECT_EQ(fb->isShortTuto, c.applied > 2);
    EXPECT_EQ(fb->isEasyMode, c.applied > 3 ? false : true);
    EXPECT_EQ(fb->showSkipPanel, c.applied > 4);
    // Everything after the switches: the interval, the versions and the order stay.
    EXPECT_FLOAT_EQ(MAXAdManager::Instance()->insteInterval, 20.0f);
    EXPECT_EQ(fb->APP_VER, FirebaseManager::kDefaultAppVer);
    EXPECT_EQ(fb->USER_STRING, "");
    EXPECT_EQ(fb->firebaseOrder, fb->stageOrderToList(fb->defaultStageOrder));
    EXPECT_EQ(sm->stageList[0]->gameObject(), sceneStage(0));
}

INSTANTIATE_TEST_SUITE_P(
    EachStop, StrictReading,
    ::testing::Values(StrictStop{"ExTypeNotANumber", "ex_type", "two", 0},
                      StrictStop{"ExTypeEmpty", "ex_type", "", 0},
                      StrictStop{"IntervalNotANumber", "ad_interval", "soon", 1},
                      StrictStop{"IntervalNotFinite", "ad_interval", "inf", 1},
                      StrictStop{"FirstInsteGoMissing", "first_inste_go", nullptr, 1},
                      StrictStop{"FirstInsteGoDecimal", "first_inste_go", "2.5", 1},
                      StrictStop{"FirstInsteGoBeyond32Bits", "first_inste_go", "3000000000", 1},
                      StrictStop{"ShortTutoNotABoolean", "short_tuto", "maybe", 2},
                      StrictStop{"EasyModeNotABoolean", "easy_mode", "2", 3},
                      StrictStop{"ShowSkipNotABoolean", "show_skip", "sometimes", 4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RemoteConfigFetch, AnExTypeOutsideTheSchemesIsLoggedAndIgnored) {
    json values = goodValues();
    values["ex_type"] = "7";
    ASSERT_TRUE(fetch(values));
    EXPECT_TRUE(net->g.logged("[RemoteConfig] ex_type:7"));
    EXPECT_EQ(fb->exType, ExType::None);
    EXPECT_EQ(fb->APP_VER, "v2") << "the rest is read";
    EXPECT_EQ(fb->firebaseOrder, test::orderPlacing(5, 0));
}

TEST_F(RemoteConfigFetch, AMissingShowSkipReadsAsFalse) {
    json values = goodValues();
    values.erase("show_skip");
    ASSERT_TRUE(fetch(values));
    EXPECT_FALSE(fb->showSkipPanel);
    EXPECT_EQ(fb->APP_VER, "v2");
}

struct OrderCase {
    const char* name;
    std::string text;
    std::vector<int> expectedOrder;  // firebaseOrder after the fetch
    bool applied;                    // the live list takes it
    const char* logLine;             // a line that must be logged ("" for none)
};

class RemoteStageOrder : public RemoteConfigFetch, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(RemoteStageOrder, ReachesTheStageListOnlyWhenUsable) {
    const OrderCase& c = GetParam();
    json values = goodValues();
    values["stage_order"] = c.text;
    ASSERT_TRUE(fetch(values));
    EXPECT_EQ(fb->firebaseOrder, c.expectedOrder);
    for (int k = 0; k < 64; ++k)
        ASSERT_EQ(sm->stageList[k]->gameObject(), sceneStage(c.applied ? c.expectedOrder[k] : k)) << "play position " << k;
    if (*c.logLine) {
        EXPECT_TRUE(net->g.logged(c.logLine)) << c.logLine;
    }
    EXPECT_EQ(fb->HasFirebaseOrder(), !c.expectedOrder.empty());
}

std::vector<int> withRepeat() {
    auto v = test::orderPlacing(7, 2);
    v.insert(v.begin() + 10, 7);  // 7 again, later: the first one stays
    return v;
}

std::vector<int> slice(const std::vector<int>& v, size_t from, size_t to) {
    return std::vector<int>(v.begin() + static_cast<std::ptrdiff_t>(from), v.begin() + static_cast<std::ptrdiff_t>(to));
}

std::vector<int> reversed() {
    auto v = identity();
    std::reverse(v.begin(), v.end());
    return v;
}

INSTANTIATE_TEST_SUITE_P(
    Orders, RemoteStageOrder,
    ::testing::Values(
        OrderCase{"ARepeatIsRemoved", orderText(withRepeat()), test::orderPlacing(7, 2), true, ""},
        OrderCase{"AnySeparatorSeparates", "63, 62;61 60|" + orderText(slice(reversed(), 4, 64)), reversed(), true, ""},
        OrderCase{"SixtyThreeEntriesAreRejected", orderText(identity(63)), {}, false,
                  "[StageManager] ステージ数が正しくありません。stageList:64 firebaseOrder:63"},
        OrderCase{"AnEntryOf64IsRejected", orderText(slice(identity(), 0, 63)) + "_64", {},
                  false, "[FirebaseManager] stage_order has the entry 64, outside 0 to 63; the order is not used"},
        OrderCase{"NoDigitsMeansNoOrder", "none", {}, false, "[FirebaseManager] firebase order not found"},
        OrderCase{"EmptyMeansNoOrder", "", {}, false, "[FirebaseManager] firebase order not found"},
        OrderCase{"ANumberBeyond32BitsEmptiesTheList", "0_1_4294967296", {}, false,
                  "[RemoteConfig] stage_orderが正しくParseできませんでした"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace th
