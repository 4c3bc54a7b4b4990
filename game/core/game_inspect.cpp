#include "game/core/game_inspect.h"

#include "game/core/item_btn_ctrl.h"
#include "game/core/stage_base.h"
#include "game/core/stage_manager.h"
#include "game/core/stage_placeholder.h"
#include "game/flow/system_ui_manager.h"

namespace th {

std::optional<StageInfo> currentStage() {
    StageManager* sm = StageManager::Instance();
    StageBase* stage = sm ? sm->crntStage.get() : nullptr;
    if (!stage) return std::nullopt;
    StageInfo info;
    info.play = sm->crntStageID;
    info.scenePos = stage->stageID;
    info.name = stage->gameObject()->name();
    info.path = stage->gameObject()->path();
    info.room = stage->crntRoomIndex;
    info.rooms = stage->roomCount();
    return info;
}

std::vector<int> inventory() {
    std::vector<int> ids;
    if (StageManager* sm = StageManager::Instance())
        for (const Item& item : sm->crntItemList) ids.push_back(item.spriteID);
    return ids;
}

std::vector<StageEntry> stageEntries() {
    std::vector<StageEntry> out;
    StageManager* sm = StageManager::Instance();
    eng::GameObject* wrap = sm ? sm->StageListWrap.get() : nullptr;
    if (!wrap) return out;
    int index = 0;
    for (eng::GameObject* child : wrap->children()) {
        if (child->pendingDestroy) continue;
        StageBase* stage = child->getComponent<StageBase>();
        bool placeholder = stage && dynamic_cast<StagePlaceholder*>(stage) != nullptr;
        out.push_back({index++, child->name(), stage && !placeholder});
    }
    return out;
}

std::vector<std::string> itemSlotPaths() {
    std::vector<std::string> paths;
    if (StageManager* sm = StageManager::Instance())
        for (auto& ref : sm->itemBtns)
            if (ItemBtnCtrl* slot = ref.get()) paths.push_back(slot->gameObject()->path());
    return paths;
}

bool startPlay(int play, std::string& error) {
    StageManager* sm = StageManager::Instance();
    if (!sm) {
        error = "no stage controller: the main scene is not loaded";
        return false;
    }
    if (play < 0 || play >= sm->STAGE_COUNT()) {
        error = "no play position " + std::to_string(play) + " (there are " + std::to_string(sm->STAGE_COUNT()) +
                " stages, 0 to " + std::to_string(sm->STAGE_COUNT() - 1) + ")";
        return false;
    }
    if (SystemUIManager* flow = SystemUIManager::Instance()) flow->startStage(play);
    else sm->startStage(play);
    return true;
}

}  // namespace th
