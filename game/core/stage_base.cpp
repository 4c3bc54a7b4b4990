/*
 * Turns the end of a play into an event, a picture, a saved record and a panel, and moves the view
 * between the stage's rooms. stageClear and gameOver take the same path through StageManager: the
 * outcome is reported first, then the result is saved, and the panel opens last because it shows
 * what the save found out. Records and analytics use the manager's play position, while stageID is
 * the scene position and goes into the outcome event.
 */
#include "game/core/stage_base.h"

#include "engine/scene/type_builder.h"
#include "engine/platform/platform.h"
#include "engine/scene/world.h"
#include "game/core/camera_manager.h"
#include "game/core/outcome_pictures.h"
#include "game/core/stage_manager.h"
#include "game/services/firebase_manager.h"
#include "game/services/game_analytics_manager.h"

namespace th {

ENG_REGISTER(StageBase)
void StageBase::describe(eng::TypeBuilder<StageBase>& t) {
    t.field("thisRT", &StageBase::thisRT, "the stage's own rectangle (taken from its object)");
    t.field("stageID", &StageBase::stageID, "scene position: index among the stage objects");
    t.field("rooms", &StageBase::rooms, "the rooms, left to right");
    t.field("initRoomIndex", &StageBase::initRoomIndex, "room shown when the stage (re)starts");
    t.field("crntRoomIndex", &StageBase::crntRoomIndex, "room shown now");
    t.method("stageClear", &StageBase::stageClear);
    t.method("gameOver", &StageBase::gameOver);
    t.method("playSE", &StageBase::playSE);
    t.method("resetStage", &StageBase::resetStage);
}

void StageBase::awake() { ensureIdentity(); }

void StageBase::ensureIdentity() {
    // Both values are filled in just when unset, so repeated calls are harmless and values given
    // by the scene stay. A stage that is the third child gets stageID 2.
    if (!thisRT) thisRT = eng::ObjRef(gameObject());
    if (stageID < 0) stageID = gameObject()->siblingIndex();
}

// The driver's outcome event: what ended, at which play and scene position, with which ending.
void StageBase::reportOutcome(StageManager* sm, const char* result, int ending) {
    ensureIdentity();
    nlohmann::json e = {{"type", "outcome"}, {"result", result}, {"play", sm->CrntStageID()}, {"scene_pos", stageID}};
    // A negative ending becomes JSON null: a clear passes -1 and has no ending number, while
    // ending 0 is a real one and stays 0.
    e["ending"] = ending < 0 ? nlohmann::json(nullptr) : nlohmann::json(ending);
    world().platform().emit(e);
}

void StageBase::stageClear() {
    StageManager* sm = StageManager::Instance();
    if (!sm) {
        world().log("StageBase.stageClear: no StageManager in the scene");
        return;
    }
    reportOutcome(sm, "clear", -1);
    // A skip clears the stage without its outcome being shown: no picture of it.
    if (!sm->skippingStage) keepOutcomePicture(*this, kClearOutcome);
    bool isClearFirstTime = false, isCompFirstTime = false;
    sm->saveClearData(isClearFirstTime, isCompFirstTime);
    sm->setClearPanel(true, isClearFirstTime, isCompFirstTime);
    if (isClearFirstTime) {
        if (auto* ga = GameAnalyticsManager::Instance()) ga->logStageClear(sm->CrntStageID());
        world().log("初めてこのステージクリアしました");
        if (auto* fb = FirebaseManager::Instance()) fb->logStageClear(sm->CrntStageID());
    }
}

void StageBase::gameOver(int gameOverID) {
    StageManager* sm = StageManager::Instance();
    if (!sm) {
        world().log("StageBase.gameOver: no StageManager in the scene");
        return;
    }
    reportOutcome(sm, "gameover", gameOverID);
    // With three endings, IDs 0 to 2 get a picture. Another ID gets none but is still reported and
    // handed to saveGameOverData.
    if (gameOverID >= 0 && gameOverID < sm->GetStageGameOverCount(sm->CrntStageID())) keepOutcomePicture(*this, gameOverID);
    bool isComplete = sm->saveGameOverData(gameOverID);
    sm->setGameOverPanel(true, isComplete);
    if (isComplete)
        if (auto* fb = FirebaseManager::Instance()) fb->logStageComplete(sm->CrntStageID());
}

void StageBase::playSE(const std::string& soundID) {
    if (auto* sm = StageManager::Instance()) sm->playSE(soundID);
}

void StageBase::resetStage() {
    ensureIdentity();
    // The index is set here because showRoom moves the view without storing it.
    crntRoomIndex = initRoomIndex;
    if (!rooms.empty()) showRoom(crntRoomIndex);
}

bool StageBase::showRoom(int index) {
    ensureIdentity();
    if (index < 0 || index >= roomCount() || !rooms[index]) {
        world().log(gameObject()->name() + ": no room " + std::to_string(index) + " (the stage has " +
                    std::to_string(roomCount()) + ")");
        return false;
    }
    // A missing camera still counts as success, so changeRoom goes on to store the new index.
    if (auto* cam = CameraManager::Instance()) cam->moveCam(thisRT.get(), rooms[index].get());
    else world().log("CameraManager is missing: the view stays where it is");
    return true;
}

}  // namespace th
