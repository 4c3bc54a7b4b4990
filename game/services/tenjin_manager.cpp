/*
 * Records a connect event for the attribution service in the analytics log when the instance
 * starts and when the app resumes, provided the key has the right form. Its update also drives the
 * analytics log's tick.
 */
#include "game/services/tenjin_manager.h"

#include "game/services/analytics_log.h"
#include "game/services/service_settings.h"

namespace th {

ENG_REGISTER(TenjinManager)
void TenjinManager::describe(eng::TypeBuilder<TenjinManager>& t) {
    t.method("OnApplicationPause", &TenjinManager::OnApplicationPause);
}

bool TenjinManager::validKey(const std::string& key) {
    if (key.size() != 32) return false;
    for (char c : key)
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

void TenjinManager::Init() {
    // The object has to be a root to survive scene loads; with a parent, the problem is logged and
    // setup goes on.
    gameObject()->dontDestroyOnLoad = true;
    if (gameObject()->parent())
        world().log("TenjinManager: " + gameObject()->path() + " is not a root object, so it cannot survive scene loads");
}

void TenjinManager::start() {
    // A second instance must not connect, or the start would be recorded twice.
    if (isDuplicate()) return;
    connect();
}

void TenjinManager::update() { AnalyticsLog::instance().tick(world()); }

void TenjinManager::OnApplicationPause(bool paused) {
    if (!paused) connect();
}

void TenjinManager::connect() {
    const std::string& key = serviceSettings().attributionKey;
    // The log line tells an empty key from a malformed one without showing the key.
    if (!validKey(key)) {
        world().log(key.empty() ? "[Tenjin] no attribution key is set; not connecting"
                                : "[Tenjin] the attribution key is not 32 upper-case letters and digits; not connecting");
        return;
    }
    AnalyticsLog::instance().record(world(), "tenjin", "connect", nlohmann::json::object());
}

}  // namespace th
