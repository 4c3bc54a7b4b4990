// Progress records: clears, endings seen, completion, and the extra-stage test. Keys follow the
// play position; the ending counts follow the scene position.
#include "engine/store/pref_store.h"
#include "game/core/progress_keys.h"
#include "game/core/stage_manager.h"
#include "game/services/firebase_manager.h"

namespace th {

// Both out parameters get a value before the early return. isClearFirstTime turns true only when
// no clear key existed, so a replayed clear reports false.
void StageManager::saveClearData(bool& isClearFirstTime, bool& isCompFirstTime) {
    isClearFirstTime = false;
    isCompFirstTime = false;
    if (crntStageID < 0) {
        world().log("StageManager.saveClearData: no stage has been started");
        return;
    }
    eng::PrefStore& prefs = world().prefs();
    std::string key = clearKey(crntStageID);
    if (!prefs.hasKey(key)) {
        isClearFirstTime = true;
        prefs.setInt(key, 1);
    }
    // Opens the next play position, held at the last one, and only ever raises the stored value:
    // with 64 stages, clearing 63 gives min(64, 63) = 63, and replaying 5 when 30 is stored leaves
    // 30.
    int next = std::min(crntStageID + 1, STAGE_COUNT() - 1);
    if (prefs.getInt(kPlayOkStage, 0) < next) {
        prefs.setInt(kPlayOkStage, next);
        world().log("nextStageID:" + std::to_string(next));
    }
    // Without endings a clear is enough to complete the stage; with endings, completion is left to
    // checkComplete.
    if (GetStageGameOverCount(crntStageID) == 0) prefs.setInt(completeKey(crntStageID), 1);
}

// Returns true only on the call that completes the stage, since checkComplete answers false once
// the completion key exists.
bool StageManager::saveGameOverData(int gameOverID) {
    world().log("stage:" + std::to_string(crntStageID) + " gameOver:" + std::to_string(gameOverID) + " called");
    if (crntStageID < 0) {
        world().log("StageManager.saveGameOverData: no stage has been started");
        return false;
    }
    // A stage without endings has no ending to record; a miss there (an early start) shows its
    // game-over panel but neither counts an ending nor completes the stage: that takes a clear.
    if (GetStageGameOverCount(crntStageID) == 0) {
        world().log("stage:" + std::to_string(crntStageID) + " has no endings; game over " + std::to_string(gameOverID) +
                    " is not recorded");
        return false;
    }
    // An id of -1 records no ending, yet the completion test still runs.
    if (gameOverID != -1) {
        std::string key = gameOverKey(crntStageID, gameOverID);
        if (!world().prefs().hasKey(key)) world().prefs().setInt(key, 1);
    }
    return checkComplete();
}

// With a count of 0 the loop is skipped and the stage would complete at once; saveGameOverData
// returns earlier in that case.
bool StageManager::checkComplete() {
    if (crntStageID < 0 || GetCompleteFlag(crntStageID)) return false;
    int count = GetStageGameOverCount(crntStageID);
    bool all = true;
    for (int k = 0; k < count; ++k) all = GetGameOverFlag(crntStageID, k) && all;
    if (!all) return false;
    world().prefs().setInt(completeKey(crntStageID), 1);
    world().log("stage:" + std::to_string(crntStageID) + " completed!");
    return true;
}

// These flags test only that the key exists, so a key stored with the value 0 would still count.
bool StageManager::GetClearFlag(int stageID) const { return world().prefs().hasKey(clearKey(stageID)); }

bool StageManager::GetCompleteFlag(int stageID) const { return world().prefs().hasKey(completeKey(stageID)); }

bool StageManager::GetGameOverFlag(int stageID, int gameOverID) const {
    return world().prefs().hasKey(gameOverKey(stageID, gameOverID));
}

// Takes a play position and converts it for this lookup alone. An index outside the table gives 0,
// which callers treat as a stage without endings.
int StageManager::GetStageGameOverCount(int stageID) const {
    if (FirebaseManager* fb = FirebaseManager::Instance(); fb && fb->HasFirebaseOrder())
        stageID = fb->convertToFirebaseOrder(stageID);
    if (stageID < 0 || stageID >= static_cast<int>(StageGameOverCount.size())) {
        world().log("GetStageGameOverCount: no ending count for stage index " + std::to_string(stageID));
        return 0;
    }
    return StageGameOverCount[stageID];
}

// Tests play positions 0 to num - 1: 20 tests 0 to 19, and 0 passes with nothing tested.
bool StageManager::CanChalengeExStage(int num) const {
    bool all = true;
    for (int n = 0; n < num; ++n) all = GetCompleteFlag(n) && all;
    return all;
}

void StageManager::CanPlayAllStages() {
    world().prefs().setInt(kTutorialDone, 1);
    world().prefs().setInt(kPlayOkStage, 121);
}

// Writes completion keys alone; clear and ending keys stay as they were.
void StageManager::Complete20Stages() {
    for (int n = 0; n < 120; ++n) world().prefs().setInt(completeKey(n), 1);
}

}  // namespace th
