#pragma once
// Progression events for the game-analytics service: every operation sends one "complete"
// progression event, for every player (no cohort gate). Stage numbers are play positions from 1.
#include <string>

#include "game/core/singleton_component.h"

namespace th {

class GameAnalyticsManager : public SingletonComponent<GameAnalyticsManager> {
    ENG_TYPE(GameAnalyticsManager, SingletonComponent<GameAnalyticsManager>)
public:
    // Initialises the service once; the object survives scene loads.
    void Init() override;
    void update() override;

    void logFirstTitleOpen() { progression("FirstTitleOpen"); }
    void logFirstStartBtn() { progression("FirstStartBtn"); }
    void logFirstTutorialOpen() { progression("logFirstTutorialOpen"); }
    void logFirstFinishTutorialNext0() { progression("logFirstFinishTutorialNext0"); }
    void logFirstFinishTutorialNext1() { progression("logFirstFinishTutorialNext1"); }
    void logFirstFinishTutorial() { progression("logFirstFinishTutorial"); }
    void logStageClear(int stageID) { progression("Stage" + std::to_string(stageID + 1)); }

private:
    void progression(const std::string& name);
};

}  // namespace th
