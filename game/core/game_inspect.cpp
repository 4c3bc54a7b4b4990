#include "game/core/game_inspect.h"

#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "engine/ui/widgets.h"
#include "game/core/item_btn_ctrl.h"
#include "game/core/panels/clear_panel_ctrl.h"
#include "game/core/panels/game_over_panel_ctrl.h"
#include "game/core/stage_base.h"
#include "game/core/stage_manager.h"
#include "game/core/stage_placeholder.h"
#include "game/flow/ending.h"
#include "game/flow/system_ui_manager.h"
#include "game/flow/title.h"
#include "game/services/ads/ad_placeholder_panel.h"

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

int selectedSlot() {
    StageManager* sm = StageManager::Instance();
    return sm ? sm->selectedSlot : -1;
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

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kPatienceFrames = 60 * 30;  // how long the way to a stage may take

// Presses a button as a finger would (its bindings and listeners run); false when there is none.
bool press(eng::GameObject* o) {
    eng::Button* b = o ? o->getComponent<eng::Button>() : nullptr;
    if (!b || !o->activeInHierarchy() || !b->isInteractable()) return false;
    b->click();
    return true;
}

// Goes from whatever scene is showing to the main scene the way a player does: through the
// start-up scene, the title's start button, the black scene and the ending's title button.
bool reachMain(eng::World& w, std::string& error) {
    for (int f = 0; f < kPatienceFrames; ++f) {
        const std::string scene = w.scenes().activeScene();
        bool loading = w.scenes().busy();
        if (!loading && StageManager::Instance()) {
            SystemUIManager* flow = SystemUIManager::Instance();
            if (!flow || !flow->inTransition()) return true;
        }
        if (scene.empty() && !loading) {
            error = "no stage controller: the main scene is not loaded";
            return false;
        }
        if (!loading && scene == "Title")
            if (Title* title = w.findFirst<Title>(false); title && !title->isLoadingMain())
                if (!press(title->StartBtn.get())) title->PushStartButton();
        if (!loading && scene == "Ending")
            if (Ending* ending = w.findFirst<Ending>(false)) press(ending->TitleBtn.get());
        w.step(kFrame);
    }
    error = "the main scene could not be reached from scene \"" + w.scenes().activeScene() + "\"";
    return false;
}

// What a player closes before going on to another stage: a full-screen ad by its close button,
// then a result panel as its retry button does, which takes the panel's rectangle ad with it.
void closeWhatCoversTheStage(eng::World& w) {
    for (AdPlaceholderPanel* ad : w.findAll<AdPlaceholderPanel>(false))
        if (ad->isPlaying() && !press(ad->closeBtn.get() ? ad->closeBtn->gameObject() : nullptr)) ad->close();
    for (ClearPanelCtrl* panel : w.findAll<ClearPanelCtrl>(false))
        if (panel->isShown()) panel->hidePanel();
    for (GameOverPanelCtrl* panel : w.findAll<GameOverPanelCtrl>(false))
        if (panel->isShown()) panel->hidePanel();
}

}  // namespace

bool startPlay(long long play, std::string& error) {
    eng::World* w = eng::World::current();
    if (!w) {
        error = "no game world";
        return false;
    }
    if (!reachMain(*w, error)) return false;
    StageManager* sm = StageManager::Instance();
    if (play < 0 || play >= sm->STAGE_COUNT()) {
        error = "no play position " + std::to_string(play) + " (there are " + std::to_string(sm->STAGE_COUNT()) +
                " stages, 0 to " + std::to_string(sm->STAGE_COUNT() - 1) + ")";
        return false;
    }
    const int position = static_cast<int>(play);  // in range: checked above
    closeWhatCoversTheStage(*w);
    SystemUIManager* flow = SystemUIManager::Instance();
    if (!flow) {  // a main scene without the flow controller
        sm->startStage(position);
        return true;
    }
    // As a stage select button does: the block gate, then the fade and the reload of the main scene.
    ExGate gate = flow->ExTypeGotoStage(position, true);
    if (!gate.allowed) {
        if (gate.notice == ExNotice::None) {
            error = "the extra-block scheme " + exTypeName(StageManager::exType) + " starts no stage";
        } else {
            error = "play position " + std::to_string(play) + " is locked: positions 0 to " +
                    std::to_string(gate.needsComplete - 1) + " are not all complete (notice " +
                    exNoticeName(gate.notice) + " shown)";
        }
        return false;
    }
    for (int f = 0; f < kPatienceFrames && flow->inTransition(); ++f) w->step(kFrame);
    return true;
}

}  // namespace th
