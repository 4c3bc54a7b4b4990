#include "game/services/game_analytics_manager.h"

namespace th {

ENG_REGISTER(GameAnalyticsManager)
void GameAnalyticsManager::describe(eng::TypeBuilder<GameAnalyticsManager>&) {}

}  // namespace th
