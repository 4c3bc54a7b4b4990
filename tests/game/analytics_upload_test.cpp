// Sending analytics to a collector: a collector that is down for a while loses nothing; once it
// is back, every event recorded meanwhile arrives, in batches, each once.
#include <gtest/gtest.h>

#include <set>
#include <thread>

#include "game/services/analytics_log.h"
#include "game/services/game_analytics_manager.h"
#include "tests/game/support/dev_server.h"
#include "tests/game/support/net_world.h"

namespace th {
namespace {

using nlohmann::json;

TEST(AnalyticsUpload, EventsSurviveACollectorThatIsDownForAWhile) {
    test::TempDir root("collector");
    int port = test::freeLoopbackPort();
    ASSERT_GT(port, 0);
    test::NetWorld net(json{{"analyticsCollectorUrl", "http://127.0.0.1:" + std::to_string(port) + "/analytics"},
                            {"httpTimeoutSeconds", 1.0}});
    net.g.addScene({{"scene", "Ga"}, {"objects", {{{"name", "Services"}, {"components", {{{"type", "GameAnalyticsManager"}}}}}}}});
    net.g.step();
    GameAnalyticsManager* ga = GameAnalyticsManager::Instance();
    ASSERT_TRUE(ga);
    AnalyticsLog& log = AnalyticsLog::instance();

    const int total = 3 * static_cast<int>(AnalyticsLog::kBatchSize) + 7;
    // Down: events recorded while the sends fail.
    for (int i = 0; i < total; ++i) {
        ga->logStageClear(i);
        net.g.step();
    }
    test::stepUntil(net.g.world(), [] { return false; }, 1.5);
    EXPECT_EQ(log.queued(), static_cast<size_t>(total)) << "nothing is dropped while the collector is away";

    // Back: everything arrives.
    test::DevServer server(root.path(), port);
    ASSERT_TRUE(server.running());
    ASSERT_TRUE(test::stepUntil(net.g.world(), [&] { return log.queued() == 0; }, 30));
    json stored = json::parse(server.get("/analytics"), nullptr, false);
    ASSERT_TRUE(stored.is_array());
    std::set<int> seqs;
    std::set<std::string> names;
    for (auto& e : stored) {
        seqs.insert(e.value("seq", 0));
        names.insert(e.value("name", ""));
    }
    EXPECT_EQ(seqs.size(), static_cast<size_t>(total));
    EXPECT_EQ(names.size(), static_cast<size_t>(total));
    EXPECT_TRUE(names.count("Stage1") && names.count("Stage" + std::to_string(total)));
}

}  // namespace
}  // namespace th
