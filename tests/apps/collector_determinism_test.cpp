// Analytics uploads run in the background: with a collector set, a run settles exactly as it does
// without one, whether the collector takes the events, never answers or refuses the connection.
#include <gtest/gtest.h>

#include "tests/apps/driver_run.h"
#include "tests/game/support/misbehaving_server.h"

namespace th {
namespace {

using nlohmann::json;
using Way = test::MisbehavingServer::Way;

const char* const kCommands[] = {"start 0", "settle", "start 1", "settle", "wait 1.5", "settle", "start 0"};

// The hash and game time after each command of one run.
std::vector<std::string> play(const std::string& collector) {
    test::TempDir dir("collector");
    app::Options opts;
    if (!collector.empty()) {
        dir.write("settings.json", json{{"analyticsCollectorUrl", collector}, {"httpTimeoutSeconds", 20}}.dump());
        opts.settingsFile = dir.path() + "/settings.json";
    }
    test::DriverRun run(opts);
    EXPECT_TRUE(run.ok()) << run.error();
    if (!run.ok()) return {};
    std::vector<std::string> trace;
    for (const char* line : kCommands) {
        EXPECT_EQ(run.errorOf(line), "") << line;
        json s = run.state();
        trace.push_back(std::string(line) + ": " + s["hash"].get<std::string>() + " at " + s["time"].dump());
    }
    return trace;
}

TEST(CollectorDeterminism, FiveRunsWithACollectorGiveTheSameHashesAndTimesAsNone) {
    const std::vector<std::string> without = play("");
    ASSERT_EQ(without.size(), std::size(kCommands));
    test::MisbehavingServer silent(Way::NoAnswer);
    test::MisbehavingServer taking(Way::Body, "{}");
    const std::string refusing = "http://127.0.0.1:" + std::to_string(test::freeLoopbackPort()) + "/events";
    // Five identical runs against a collector that never answers, then one that takes the events
    // and one that refuses the connection.
    for (int run = 0; run < 5; ++run) EXPECT_EQ(play(silent.url()), without) << "run " << run;
    EXPECT_EQ(play(taking.url()), without) << "a collector that answers";
    EXPECT_EQ(play(refusing), without) << "a collector that refuses";
}

TEST(CollectorDeterminism, ASilentCollectorDoesNotHoldSettleBack) {
    test::MisbehavingServer silent(Way::NoAnswer);
    test::TempDir dir("collector");
    dir.write("settings.json", json{{"analyticsCollectorUrl", silent.url()}, {"httpTimeoutSeconds", 30}}.dump());
    app::Options opts;
    opts.settingsFile = dir.path() + "/settings.json";
    test::DriverRun run(opts);
    ASSERT_TRUE(run.ok()) << run.error();
    ASSERT_EQ(run.errorOf("start 0"), "");
    auto lines = run.run("settle");
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(lines.back().value("settled", false));
    EXPECT_LT(lines.back().value("frames", 0), 60) << "settle waited for the upload";
}

}  // namespace
}  // namespace th
