// The remote-analytics half of FirebaseManager: each operation sends one event, only for players
// of the configured cohort. Stage numbers are play positions counted from 1.
#include "game/services/analytics_log.h"
#include "game/services/firebase_manager.h"

namespace th {

namespace {
constexpr const char* kService = "firebase";
constexpr const char* kLevelStart = "level_start";
constexpr const char* kLevelEnd = "level_end";
constexpr const char* kLevelName = "level_name";
}  // namespace

// The cohort test sits here and in sendText, so the callers below need none of their own. While
// IsLogging is false an event is dropped, not kept for later.
void FirebaseManager::send(const std::string& name, const std::string& param, int value) {
    if (!IsLogging) return;
    AnalyticsLog::instance().record(world(), kService, name, {{param, value}});
}

void FirebaseManager::sendText(const std::string& name, const std::string& param, const std::string& value) {
    if (!IsLogging) return;
    AnalyticsLog::instance().record(world(), kService, name, {{param, value}});
}

void FirebaseManager::logFirstTitleOpen() { send("FIRST_TITLE_OPEN", "num", 1); }

// The stage number goes into both the event name and the value: stageID 0 sends STAGE_CLEAR_1 with
// stage = 1.
void FirebaseManager::logStageClear(int stageID) {
    int n = stageID + 1;
    send("STAGE_CLEAR_" + std::to_string(n), "stage", n);
}

// The event name is fixed and the stage travels in the text: stageID 4 sends level_end with
// level_name = stage_complete:5.
void FirebaseManager::logStageComplete(int stageID) {
    sendText(kLevelEnd, kLevelName, "stage_complete:" + std::to_string(stageID + 1));
}

// The number at the end is the stage, not a number of plays: stageID 0 gives stage_play_count:1.
void FirebaseManager::logPlayCount(int stageID) {
    sendText(kLevelStart, kLevelName, "stage_play_count:" + std::to_string(stageID + 1));
}

void FirebaseManager::logInterImp() { send("INTER_IMP", "interImp", 1); }
void FirebaseManager::logInterClick() { send("INTER_CLICK", "interClick", 1); }
void FirebaseManager::logRewardImp() { send("REWARD_IMP", "rewardImp", 1); }

}  // namespace th
