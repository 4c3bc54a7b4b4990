#include "game/flow/system_ui_manager.h"

#include "game/core/stage_manager.h"
#include "game/flow/stage_select_panel_ctrl.h"

namespace th {

ENG_REGISTER(SystemUIManager)
void SystemUIManager::describe(eng::TypeBuilder<SystemUIManager>& t) {
    t.field("stageSelectPanel", &SystemUIManager::stageSelectPanel, "the stage select panel");
    t.method("startStage", &SystemUIManager::startStage);
}

void SystemUIManager::startStage(int stageID) {
    if (auto* panel = stageSelectPanel.get()) panel->hidePanel();
    if (auto* sm = StageManager::Instance()) sm->startStage(stageID);
    else world().log("SystemUIManager.startStage: no StageManager in the scene");
}

}  // namespace th
