#pragma once
// Game-analytics events the stage controller sends; the events themselves are filled in later.
#include "game/core/singleton_component.h"

namespace th {

class GameAnalyticsManager : public SingletonComponent<GameAnalyticsManager> {
    ENG_TYPE(GameAnalyticsManager, SingletonComponent<GameAnalyticsManager>)
public:
    void logFirstTutorialOpen() {}
    void logStageClear(int) {}
};

}  // namespace th
