/*
 * Slides the stage to the negated position of the chosen room: a room at (800, 0) puts the stage
 * at (-800, 0).
 */
#include "game/core/camera_manager.h"

namespace th {

ENG_REGISTER(CameraManager)
void CameraManager::describe(eng::TypeBuilder<CameraManager>& t) {
    t.field("mainCam", &CameraManager::mainCam, "the main camera object (not used)");
}

void CameraManager::moveCam(eng::GameObject* stageRT, eng::GameObject* roomRT) {
    if (!stageRT || !roomRT) return;
    stageRT->rect.anchoredPosition = -roomRT->rect.anchoredPosition;
}

}  // namespace th
