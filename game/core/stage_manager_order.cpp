// The stage list: scene order, the remote play order, stage names, and the extra-stage scheme.
#include <set>

#include "game/core/stage_base.h"
#include "game/core/stage_manager.h"
#include "game/flow/stage_select_panel_ctrl.h"
#include "game/flow/system_ui_manager.h"
#include "game/services/firebase_manager.h"

namespace th {

void StageManager::StageOrderToHierarchy() {
    eng::GameObject* wrap = StageListWrap.get();
    if (!wrap) {
        world().log("[StageManager] StageListWrap is not set; there are no stages");
        return;
    }
    const auto& children = wrap->children();
    int count = static_cast<int>(children.size());
    // The scene sizes the list to the number of stages; a scene that leaves it empty gets one
    // entry per stage object.
    if (stageList.empty()) stageList.resize(children.size());
    if (count != STAGE_COUNT())
        world().log("[StageManager] StageListWrap has " + std::to_string(count) + " stage objects but stageList has " +
                    std::to_string(STAGE_COUNT()) + " entries");
    for (int i = 0; i < count && i < STAGE_COUNT(); ++i) {
        StageBase* stage = children[i]->getComponent<StageBase>();
        if (!stage) world().log("[StageManager] " + children[i]->path() + " has no stage component");
        stageList[i] = eng::Ref<StageBase>(stage);
    }
    if (FirebaseManager* fb = FirebaseManager::Instance(); fb && fb->HasFirebaseOrder()) StageOrderToFirebase();
}

void StageManager::StageOrderToFirebase() {
    FirebaseManager* fb = FirebaseManager::Instance();
    eng::GameObject* wrap = StageListWrap.get();
    if (!fb || !wrap) return;
    std::vector<int>& order = fb->firebaseOrder;
    if (STAGE_COUNT() != static_cast<int>(order.size())) {
        world().log("[StageManager] ステージ数が正しくありません。stageList:" + std::to_string(STAGE_COUNT()) +
                    " firebaseOrder:" + std::to_string(order.size()));
        order.clear();
        return;
    }
    // Every entry indexes the scene's stage objects, so an order that does not name each of them
    // exactly once is rejected like one of the wrong length.
    const auto& children = wrap->children();
    std::set<int> seen;
    for (int scenePos : order)
        if (scenePos < 0 || scenePos >= static_cast<int>(children.size()) || !seen.insert(scenePos).second) {
            world().log("[StageManager] firebaseOrderが正しくありません。stage index:" + std::to_string(scenePos) +
                        " stage objects:" + std::to_string(children.size()));
            order.clear();
            return;
        }
    std::vector<eng::Ref<StageBase>> reordered;
    reordered.reserve(order.size());
    for (int scenePos : order) reordered.push_back(eng::Ref<StageBase>(children[scenePos]->getComponent<StageBase>()));
    stageList = std::move(reordered);
}

void StageManager::SetExType(ExType type) {
    world().log("exType:" + exTypeName(type));
    if (type == exType) return;
    exType = type;
    if (SystemUIManager* flow = SystemUIManager::Instance())
        if (StageSelectPanelCtrl* panel = flow->stageSelectPanel.get()) panel->SetExType(type);
}

int StageManager::StageNameToID(const std::string& stageName) {
    for (int i = 0; i < STAGE_COUNT(); ++i) {
        StageBase* stage = stageList[i].get();
        std::string name = stage ? stage->gameObject()->name() : "";
        world().log("stageList[i].name:" + name);
        if (stage && name == stageName) return i;
    }
    return -1;
}

}  // namespace th
