/*
 * Records progression events in the shared AnalyticsLog and ticks that log once per update. The
 * operations in the header only choose a name; progression adds the fixed status and the world
 * before recording.
 */
#include "game/services/game_analytics_manager.h"

#include "game/services/analytics_log.h"

namespace th {

ENG_REGISTER(GameAnalyticsManager)
void GameAnalyticsManager::describe(eng::TypeBuilder<GameAnalyticsManager>& t) {
    t.method("logFirstTitleOpen", &GameAnalyticsManager::logFirstTitleOpen);
    t.method("logFirstStartBtn", &GameAnalyticsManager::logFirstStartBtn);
    t.method("logFirstTutorialOpen", &GameAnalyticsManager::logFirstTutorialOpen);
    t.method("logFirstFinishTutorialNext0", &GameAnalyticsManager::logFirstFinishTutorialNext0);
    t.method("logFirstFinishTutorialNext1", &GameAnalyticsManager::logFirstFinishTutorialNext1);
    t.method("logFirstFinishTutorial", &GameAnalyticsManager::logFirstFinishTutorial);
}

void GameAnalyticsManager::Init() {
    gameObject()->dontDestroyOnLoad = true;
    // A parented object is only reported: Init goes on and the component keeps working until its
    // scene is unloaded.
    if (gameObject()->parent())
        world().log("GameAnalyticsManager: " + gameObject()->path() + " is not a root object, so it cannot survive scene loads");
}

// FirebaseManager records into the same AnalyticsLog instance, so this tick is not for this
// class's events alone.
void GameAnalyticsManager::update() { AnalyticsLog::instance().tick(world()); }

void GameAnalyticsManager::progression(const std::string& name) {
    AnalyticsLog::instance().record(world(), "gameanalytics", name, {{"status", "Complete"}});
}

}  // namespace th
