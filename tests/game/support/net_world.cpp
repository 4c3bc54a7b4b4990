/*
 * Routes a game world to real HTTP by installing the threaded client, listening in on the event
 * stream and applying service settings, which live outside the world and so are reset on
 * destruction.
 */
#include "tests/game/support/net_world.h"

#include "backends/native/threaded_http_client.h"
#include "game/services/service_settings.h"
#include "tests/game/support/dev_server.h"

namespace th::test {

NetWorld::NetWorld(const nlohmann::json& settings, Stages stages) : g("en", stages) {
    g.platform().setHttp(std::make_unique<native::ThreadedHttpClient>());
    // The earlier sink is copied before it is replaced, because the new one still calls it to pass
    // events on.
    auto shown = g.platform().eventSink;
    g.platform().eventSink = [this, shown](const nlohmann::json& e) {
        if (e.value("type", "") == "analytics") analytics.push_back(e);
        shown(e);
    };
    configureServices(g.world(), settings);
}

NetWorld::~NetWorld() { resetServiceSettings(); }

bool NetWorld::fetchEnded() const {
    return g.logged("Fetch completed successfully!") || g.logged("Fetch encountered an error.") ||
           g.logged("Fetch canceled.");
}

bool NetWorld::waitForFetch(double maxSeconds, double* longestStepMs) {
    return stepUntil(g.world(), [this] { return fetchEnded(); }, maxSeconds, longestStepMs);
}

}  // namespace th::test
