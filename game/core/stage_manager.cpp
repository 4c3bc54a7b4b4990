/*
 * Runs the main scene from loading to the end of each play. start() settles the stage order, the
 * buttons, the item slots and the extra-stage scheme, then goes to the first stage or to the stage
 * select. startStage makes one entry of stageList current, and the arrows, hints, skip and
 * inventory then work on crntStage, crntStageID and crntItemList. The end of a play comes back
 * from the stage itself, whose stageClear or gameOver saves the result and opens a panel through
 * the setters here. Panels and service singletons are tested before use, because a scene may lack
 * them.
 */
#include "game/core/stage_manager.h"

#include "engine/store/pref_store.h"
#include "engine/time/scheduler.h"
#include "engine/ui/event_system.h"
#include "game/core/camera_manager.h"
#include "game/core/item_btn_ctrl.h"
#include "game/core/panels/all_clear_panel_ctrl.h"
#include "game/core/panels/clear_panel_ctrl.h"
#include "game/core/panels/game_over_panel_ctrl.h"
#include "game/core/panels/get_hint_panel_ctrl.h"
#include "game/core/panels/get_item_panel_ctrl.h"
#include "game/core/panels/hint_list_panel_ctrl.h"
#include "game/core/panels/menu_panel_ctrl.h"
#include "game/core/panels/no_get_item_panel_ctrl.h"
#include "game/core/panels/skip_check_panel_ctrl.h"
#include "game/core/panels/tutorial_panel_ctrl.h"
#include "game/core/progress_keys.h"
#include "game/core/shown.h"
#include "game/core/stage_base.h"
#include "game/flow/system_ui_manager.h"
#include "game/flow/stage_select_panel_ctrl.h"
#include "game/presentation/audio_manager.h"
#include "game/services/ad_manager.h"
#include "game/services/firebase_manager.h"
#include "game/services/game_analytics_manager.h"
#include "game/services/max_ad_manager.h"

namespace th {

namespace {
// The distance a pointer must move before a press counts as a drag. startStage sets the small
// value so that items follow the finger early; ChangeDragNum sets the larger one, six times as
// far, so that a slightly slipping tap is still a tap.
constexpr float kStageDragThreshold = 5;
constexpr float kSelectDragThreshold = 30;

}  // namespace

ENG_REGISTER(StageManager)
void StageManager::describe(eng::TypeBuilder<StageManager>& t) {
    t.field("menuBtn", &StageManager::menuBtn, "in-stage menu button");
    t.field("hintBtn", &StageManager::hintBtn, "in-stage hint-list button");
    t.field("skipBtn", &StageManager::skipBtn, "in-stage skip button");
    t.field("LBtn", &StageManager::LBtn, "previous-room arrow");
    t.field("RBtn", &StageManager::RBtn, "next-room arrow");
    t.field("moveText", &StageManager::moveText, "\"move to the next room\" prompt of two early stages");
    t.field("itemBtns", &StageManager::itemBtns, "item-bar slots, left to right");
    t.field("DraggedItemImg", &StageManager::DraggedItemImg, "picture that follows the finger during a drag");
    t.field("clearPanel", &StageManager::clearPanel, "stage-clear panel");
    t.field("gameOverPanel", &StageManager::gameOverPanel, "game-over panel");
    t.field("gameOverFlag", &StageManager::gameOverFlag, "a panel opened from the game-over panel returns to it");
    t.field("stageList", &StageManager::stageList, "the stages in play order (filled from StageListWrap at start)");
    t.field("menuPanel", &StageManager::menuPanel, "in-stage menu panel");
    t.field("getItemPanel", &StageManager::getItemPanel, "\"you got an item\" panel");
    t.field("noGetItemPanel", &StageManager::noGetItemPanel, "\"nothing more here\" panel");
    t.field("getHintPanel", &StageManager::getHintPanel, "older hint entry panel");
    t.field("hintListPanel", &StageManager::hintListPanel, "hint list panel");
    t.field("skipCheckPanel", &StageManager::skipCheckPanel, "skip confirmation panel");
    t.field("allClearPanel", &StageManager::allClearPanel, "all-clear panel");
    t.field("tutorialPanel", &StageManager::tutorialPanel, "first-play tutorial panel");
    t.field("noZaikoPanel", &StageManager::noZaikoPanel, "\"no video available\" notice");
    t.field("menuSkipBtn", &StageManager::menuSkipBtn, "skip button inside the menu");
    t.field("gameoverSkipBtn", &StageManager::gameoverSkipBtn, "skip button inside the game-over panel");
    t.field("StageListWrap", &StageManager::StageListWrap, "container of the stage objects, in scene order");
    t.field("preOtoshianaTuto", &StageManager::preOtoshianaTuto, "early pitfall stage: its tutorial hand");
    t.field("preOtoshianaStartBtn", &StageManager::preOtoshianaStartBtn, "early pitfall stage: its start button");
    t.field("preOtoshianaStartBtnTxt", &StageManager::preOtoshianaStartBtnTxt, "early pitfall stage: its start text");
    t.field("preLotionStartBtn", &StageManager::preLotionStartBtn, "early lotion stage: its start button");
    t.field("preLotionStartBtnTxt", &StageManager::preLotionStartBtnTxt, "early lotion stage: its start text");
    t.field("exName", &StageManager::exName, "labels of the three extra blocks");
    t.field("crntStageID", &StageManager::crntStageID, "play position of the current stage; -1 before the first");
    t.field("crntStage", &StageManager::crntStage, "the current stage");
    t.field("crntItemList", &StageManager::crntItemList, "the inventory, in order of pick-up");
    t.field("crntDragItem", &StageManager::crntDragItem, "item of the last drag begun this play");
    t.field("playSpeed", &StageManager::playSpeed, "time scale set when the controller starts");
    t.field("selectedSlot", &StageManager::selectedSlot, "item-bar slot chosen by a tap for tap-then-tap; -1 for none");

    t.method("startStage", &StageManager::startStage);
    t.method("endStage", &StageManager::endStage);
    t.method("showCrntStage", &StageManager::showCrntStage);
    t.method("hideCrntStage", &StageManager::hideCrntStage);
    t.method("hideAllStages", &StageManager::hideAllStages);
    t.method("changeRoom", &StageManager::changeRoomByIndex);
    t.method("updateLRBtns", &StageManager::updateLRBtns);
    t.method("StageOrderToHierarchy", &StageManager::StageOrderToHierarchy);
    t.method("StageOrderToFirebase", &StageManager::StageOrderToFirebase);
    t.method("SetExType", &StageManager::SetExTypeByIndex);
    t.method("skipStage", &StageManager::skipStage);
    t.method("showTutorialAgain", &StageManager::showTutorialAgain);
    t.method("ChangeDragNum", &StageManager::ChangeDragNum);
    t.method("speedUp", &StageManager::speedUp);
    t.method("playSE", &StageManager::playSE);
    t.method("playBtnSE", &StageManager::playBtnSE);
    t.method("changeSoundSettings", &StageManager::changeSoundSettings);
    t.method("showNoZaikoPanel", &StageManager::showNoZaikoPanel);
    t.method("ShowHintListPanel", &StageManager::ShowHintListPanel);
    t.method("ShowVideoAdAndHint", &StageManager::ShowVideoAdAndHint);
    t.method("ShowSkipCheckPanel", &StageManager::ShowSkipCheckPanel);
    t.method("addItem", &StageManager::addItem);
    t.method("AddItemPanel", &StageManager::AddItemPanel);
    t.method("FinishDragging", &StageManager::FinishDragging);
    t.method("setDraggedItemImg", &StageManager::setDraggedItemImg);
    t.method("updateItemBtns", &StageManager::updateItemBtns);
    t.method("deselectItem", &StageManager::deselectItem);
    t.method("CanPlayAllStages", &StageManager::CanPlayAllStages);
    t.method("Complete20Stages", &StageManager::Complete20Stages);
}

// Runs once per load of the main scene.
void StageManager::start() {
    // The cohort is decided before the order and the scheme are read, so the first load of a run
    // plays the same order as every later one.
    bool isNewUser = markNewUser();
    FirebaseManager* fb = FirebaseManager::Instance();
    if (fb) fb->ActivateLogging();
    // Has to come before startFirstStageOrSelect at the end, which may start position 0 at once:
    // startStage looks positions up in stageList and refuses those without a stage.
    StageOrderToHierarchy();
    world().clock().timeScale = playSpeed;
    bindButtons();
    bindItemSlots();
    // A tap that reaches nothing (the bare floor or wall) lets go of a chosen item.
    world().events().onMissedTap = [](eng::GameObject*) {
        // The controller is looked up when the tap happens. A captured pointer would dangle if the
        // event system kept this handler longer than the controller lives.
        if (StageManager* sm = Instance()) sm->deselectItem();
    };
    if (auto* ads = MAXAdManager::Instance()) ads->ShowBanner();
    // Without Firebase the scheme is None. exType is static, so it keeps its value when the
    // controller is created anew, and SetExType returns early if the type is unchanged.
    SetExType(fb ? fb->getExType() : ExType::None);
    updateItemBtns();
    startFirstStageOrSelect(isNewUser);
}

void StageManager::bindButtons() {
    // Shared click handling: the button sound plays first, then the action runs. The inner lambda
    // copies the action because the parameter is gone by the time of a click. A button the scene
    // does not set is skipped.
    auto bind = [this](const eng::Ref<eng::Button>& btn, std::function<void()> action) {
        if (eng::Button* b = btn.get())
            b->onClick().subscribe(this, [this, action](const eng::Unit&) {
                playBtnSE();
                action();
            });
    };
    bind(menuBtn, [this] {
        if (auto* p = menuPanel.get()) p->showPanel();
    });
    bind(hintBtn, [this] { ShowHintListPanel(); });
    bind(skipBtn, [this] { ShowSkipCheckPanel(); });
    bind(LBtn, [this] { changeRoom(DirType::L); });
    bind(RBtn, [this] { changeRoom(DirType::R); });
}

void StageManager::bindItemSlots() {
    for (size_t i = 0; i < itemBtns.size(); ++i) {
        ItemBtnCtrl* slot = itemBtns[i].get();
        if (!slot) continue;
        eng::Ref<ItemBtnCtrl> ref = itemBtns[i];
        slot->OnBeginDragItem().subscribe(this, [this, ref](const eng::Vec2&) {
            ItemBtnCtrl* s = ref.get();
            // A drag from an empty slot leaves crntDragItem and the hidden picture as they were.
            if (!s || !s->thisItem) return;
            // A drag takes the place of a choice made by tapping, so one item is not offered in
            // both ways at once.
            deselectItem();
            // Stored before setDraggedItemImg, which takes the sprite from it. The optional holds
            // its own Item, so the slot can be refilled while the drag goes on.
            crntDragItem = s->thisItem;
            world().log(crntDragItem->itemName + "をドラッグしました");
            setDraggedItemImg(true);
        });
        slot->OnDragItem().subscribe(this, [this](const eng::Vec2& p) {
            if (eng::Image* img = DraggedItemImg.get()) img->gameObject()->setWorldPosition(p);
        });
        // Hides the picture but keeps crntDragItem, which stays set until another drag replaces it
        // or endStage resets it. HasDragItem therefore does not tell whether a finger is dragging
        // now.
        slot->OnEndDragItem().subscribe(this, [this](const eng::Unit&) { setDraggedItemImg(false); });
        slot->OnDropItem().subscribe(this, [this, i](const eng::Unit&) {
            world().log("itemBtn[" + std::to_string(i) + "]にドロップされました");
        });
    }
}

// A first-time player (neither "TUTORIAL_DONE" nor "NEW_USER") gets "NEW_USER" = the configuration
// version in force now.
bool StageManager::markNewUser() {
    eng::PrefStore& prefs = world().prefs();
    // Either key marks a known player. NEW_USER is thus written once, and a later configuration
    // version does not replace the one stored on the first run.
    if (prefs.hasKey(kTutorialDone) || prefs.hasKey(kNewUser)) return false;
    FirebaseManager* fb = FirebaseManager::Instance();
    std::string appVer = fb ? fb->APP_VER : FirebaseManager::kDefaultAppVer;
    prefs.setString(kNewUser, appVer);
    prefs.save();
    world().log("New user! app_ver : " + appVer);
    return true;
}

// Play position 0 with the tutorial for a new player, else the stage select.
void StageManager::startFirstStageOrSelect(bool isNewUser) {
    eng::PrefStore& prefs = world().prefs();
    SystemUIManager* flow = SystemUIManager::Instance();
    // The second test catches a player who left before finishing the tutorial: on the next launch
    // NEW_USER exists, so isNewUser is false, but TUTORIAL_DONE is still missing and position 0
    // starts again.
    if (isNewUser || !prefs.hasKey(kTutorialDone)) {
        if (flow) flow->startStage(0);
        else startStage(0);
        return;
    }
    if (flow && flow->stageSelectPanel) flow->stageSelectPanel->showPanel();
    else world().log("StageManager: no stage select panel to show");
}

// stageID is the zero-based play position, while the log and kPrePlayNum count from one:
// startStage(4) logs stage 5 and stores 5. The order of the steps below matters, as several read
// state that an earlier one has set.
void StageManager::startStage(int stageID) {
    world().events().dragThreshold = kStageDragThreshold;
    // An entry can be empty when its scene object has no stage component. A refused position
    // leaves the play in progress untouched.
    if (stageID < 0 || stageID >= STAGE_COUNT() || !stageList[stageID]) {
        world().log("stage[" + std::to_string(stageID + 1) + "]は未実装です");
        return;
    }
    world().log("stage:" + std::to_string(stageID + 1) + " loaded.");
    eng::PrefStore& prefs = world().prefs();
    prefs.setInt(kPrePlayNum, stageID + 1);
    // Must run before the new stage is assigned, because endStage empties crntStage. It also
    // clears the inventory, so items do not carry over into the next play, even when the same
    // stage is restarted.
    if (HasStage()) endStage();
    crntStageID = stageID;
    crntStage = stageList[stageID];
    showCrntStage(stageID);
    // Reads the room index that showCrntStage has just reset. It also hides moveText, so
    // adjustEarlyStages has to come later or its prompt would vanish at once.
    updateLRBtns();
    updateItemBtns();

    if (crntStageID == 0 && !prefs.hasKey(kTutorialDone)) {
        // The first opening is logged once, guarded by its own key, but the panel appears on each
        // start of position 0 until the tutorial is done.
        if (prefs.getInt(kLogFirstTutorial, 0) == 0) {
            world().log("はじめてのチュートリ");
            prefs.setInt(kLogFirstTutorial, 1);
            if (auto* fb = FirebaseManager::Instance()) fb->logFirstTutorial();
            if (auto* ga = GameAnalyticsManager::Instance()) ga->logFirstTutorialOpen();
        }
        if (auto* p = tutorialPanel.get()) p->showPanel();
    }

    adjustEarlyStages();

    // A stage with no hints offers the skip from the beginning, in the stage, the menu and the
    // game-over panel. Without an AdManager the three buttons keep their state.
    if (AdManager* ad = AdManager::Instance(); ad && ad->GetHintList(crntStageID).empty()) {
        setShown(skipBtn, true);
        setShown(menuSkipBtn, true);
        setShown(gameoverSkipBtn, true);
    }

    if (auto* fb = FirebaseManager::Instance()) fb->logPlayCount(crntStageID);
}

// Two early stages show a tutorial hand and a start text instead of a start button, and two more a
// "move to the next room" prompt, while they are played early. Later positions keep the scene's state.
void StageManager::adjustEarlyStages() {
    const std::string& name = crntStage->gameObject()->name();
    // Positions count from zero, so <= 5 means the first six plays and <= 4 below means the first
    // five. Stages are recognised by the exact name of their scene object, so renaming one there
    // turns its adjustment off.
    if (name == "PreOtoshianaStage" && crntStageID <= 5) {
        setShown(preOtoshianaTuto, true);
        setShown(preOtoshianaStartBtn, false);
        setShown(preOtoshianaStartBtnTxt, true);
    } else if (name == "PrelotionStage" && crntStageID <= 5) {
        setShown(preLotionStartBtn, false);
        setShown(preLotionStartBtnTxt, true);
    } else if ((name == "StunGunTanaStage" || name == "HelmetStage") && crntStageID <= 4) {
        // The prompt stays until the next updateLRBtns, normally the first change of room.
        setShown(moveText, true);
    }
}

// Drops the state of the play but neither hides the stage object nor redraws the item bar;
// startStage does both afterwards. crntStageID keeps the last position, so HasStage, not the ID,
// tells whether a stage is current.
void StageManager::endStage() {
    deselectItem();
    crntStage = {};
    crntItemList.clear();
    crntDragItem.reset();
}

void StageManager::showCrntStage(int stageID) {
    // The reset comes before activation, so the stage may not have run awake yet; resetStage calls
    // ensureIdentity for that case. It acts on crntStage while the loop goes by stageID, so the
    // caller must have set both to the same stage.
    if (StageBase* stage = crntStage.get()) stage->resetStage();
    for (int k = 0; k < STAGE_COUNT(); ++k)
        if (StageBase* s = stageList[k].get()) s->gameObject()->setActive(k == stageID);
}

// The play itself goes on: crntStage and the inventory are kept.
void StageManager::hideCrntStage() {
    if (StageBase* stage = crntStage.get()) stage->gameObject()->setActive(false);
}

void StageManager::hideAllStages() {
    for (auto& ref : stageList)
        if (StageBase* s = ref.get(); s && s->gameObject()->activeSelf()) s->gameObject()->setActive(false);
}

void StageManager::changeRoom(DirType dir) {
    StageBase* stage = crntStage.get();
    if (!stage) return;
    int next = stage->crntRoomIndex + (dir == DirType::L ? -1 : 1);
    // The arrows are hidden at the ends; a stage asking for a room it lacks is refused.
    if (!stage->showRoom(next)) return;
    // Stored after showRoom has accepted the room, so the index does not point past the ends, and
    // before the arrows are worked out from it.
    stage->crntRoomIndex = next;
    updateLRBtns();
}

void StageManager::updateLRBtns() {
    if (StageBase* stage = crntStage.get()) {
        // With three rooms, room 0 shows the right arrow, room 1 both and room 2 the left one. A
        // stage with one room or none shows neither; roomCount is signed, so zero rooms give -1
        // here and do not wrap around.
        setShown(LBtn, stage->crntRoomIndex > 0);
        setShown(RBtn, stage->crntRoomIndex < stage->roomCount() - 1);
    }
    if (eng::GameObject* prompt = moveText.get(); prompt && prompt->activeSelf()) prompt->setActive(false);
}

void StageManager::skipStage() {
    StageBase* stage = crntStage.get();
    if (!stage) return;
    if (auto* ads = MAXAdManager::Instance()) ads->resetInsteTimer();
    eng::GameObject* root = stage->gameObject();
    // Takes the boy out of the stage before it is cleared. room1 is searched when room0 has none,
    // so at most one object is destroyed.
    if (eng::GameObject* boy = root->find("room0/boy")) world().destroy(boy);
    else if (eng::GameObject* boy1 = root->find("room1/boy")) world().destroy(boy1);
    // stageClear reads this flag to leave out the outcome picture. It must be lowered right after
    // the call, or the next real clear would get no picture either. Apart from that, a skip is
    // reported and saved like a normal clear.
    skippingStage = true;
    stage->stageClear();
    skippingStage = false;
    // A skip can be asked for from the menu or the game-over panel, so panels that may still be
    // open are closed after the clear panel has been set.
    if (auto* p = menuPanel.get()) p->hidePanel();
    if (auto* p = hintListPanel.get()) p->hidePanel();
    if (auto* p = gameOverPanel.get()) p->hidePanel();
}

void StageManager::showTutorialAgain() { world().scheduler().start(this, tutorialAgainRoutine()); }

eng::Routine StageManager::tutorialAgainRoutine() {
    if (auto* p = tutorialPanel.get()) p->hidePanel();
    // Leaves the panel hidden for one frame, so that showing it again is a fresh opening. The
    // panel is looked up again after the wait.
    co_await eng::NextFrame{};
    if (auto* p = tutorialPanel.get()) p->showPanel();
}

void StageManager::ChangeDragNum() { world().events().dragThreshold = kSelectDragThreshold; }

// Stays in force until the time scale is set again, as start() does with playSpeed; starting
// another stage does not reset it.
void StageManager::speedUp() { world().clock().timeScale = 5; }

void StageManager::playSE(const std::string& soundID) {
    if (auto* audio = AudioManager::Instance()) audio->playSE(soundID);
}

void StageManager::playBtnSE() { playSE("btn"); }

void StageManager::changeSoundSettings() {
    if (auto* audio = AudioManager::Instance()) audio->changeSoundSettings();
}

void StageManager::showNoZaikoPanel() { setShown(noZaikoPanel, true); }

void StageManager::setClearPanel(bool isOn, bool isClearFirstTime, bool isCompFirstTime) {
    if (auto* p = clearPanel.get()) p->setPanel(isOn, isClearFirstTime, isCompFirstTime);
    else world().log("StageManager: clearPanel is not set");
}

void StageManager::setGameOverPanel(bool isOn, bool isComplete) {
    if (auto* p = gameOverPanel.get()) p->setPanel(isOn, isComplete);
    else world().log("StageManager: gameOverPanel is not set");
}

void StageManager::ShowHintListPanel() {
    AdManager* ad = AdManager::Instance();
    if (!ad) {
        world().log("AdManagerが存在しないためhintが見れません");
        return;
    }
    // Hints are looked up by play position, so the list belongs to the stage started last.
    if (auto* p = hintListPanel.get()) p->showPanel(ad->GetHintList(crntStageID));
}

void StageManager::ShowVideoAdAndHint(int hintID) {
    if (auto* ad = AdManager::Instance()) ad->ShowVideoAdAndHint(crntStageID, hintID);
}

void StageManager::ShowSkipCheckPanel() {
    // The confirmation does not open without an AdManager, although nothing else here uses it.
    if (!AdManager::Instance()) {
        world().log("AdManagerが存在しないためskipできません");
        return;
    }
    if (auto* p = skipCheckPanel.get()) p->showPanel();
}

}  // namespace th
