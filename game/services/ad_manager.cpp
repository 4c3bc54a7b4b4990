/*
 * Loads the hint catalogue, looks up hint texts and keeps the references into the main scene up to
 * date. Init fills hintList, and each load of Main looks for whichever panel objects are not
 * currently held. Showing a hint goes from ShowHintPanel through GetHintString, which converts the
 * play position to a scene position, marks the record as watched and picks the language.
 * GetHintList reads the same marks back.
 */
#include "game/services/ad_manager.h"

#include "engine/platform/platform.h"
#include "engine/scene/scene_manager.h"
#include "game/core/panels/hint_panel_ctrl.h"
#include "game/core/stage_manager.h"
#include "game/presentation/language.h"
#include "game/services/firebase_manager.h"
#include "game/services/hint_catalogue.h"

namespace th {

ENG_REGISTER(AdManager)
void AdManager::describe(eng::TypeBuilder<AdManager>& t) {
    t.field("storeURL", &AdManager::storeURL, "store page opened by JumpToStoreURL; empty opens nothing");
    t.field("hintPanel", &AdManager::hintPanel, "found at Panel/SafeArea/HintPanel on every load of Main");
    t.field("dummyVideoAd", &AdManager::dummyVideoAd, "found at Panel/SafeArea/DummyVideoAdPanel");
    t.field("dummyRewardBtn", &AdManager::dummyRewardBtn, "found at Panel/SafeArea/DummyVideoAdPanel/rewardBtn");
    t.field("bannerIsRequested", &AdManager::bannerIsRequested, "not used");
    t.field("rectangleIsRequested", &AdManager::rectangleIsRequested, "not used");
    t.method("ShowHintPanel", &AdManager::ShowHintPanel);
    t.method("JumpToStoreURL", &AdManager::JumpToStoreURL);
}

void AdManager::Init() {
    gameObject()->dontDestroyOnLoad = true;
    buildCatalogue();
}

void AdManager::buildCatalogue() {
    // A filled list is kept, because reading it again would lose the watched marks.
    if (!hintList.empty()) return;
    auto* loader = world().scenes().loader();
    HintCatalogueResult r;
    bool read = false;
    // A loader with its own readFile is asked for the bare file name; otherwise the file is read
    // from a path under the content root.
    if (loader && loader->readFile) {
        std::string text;
        read = loader->readFile("hints.json", text);
        if (read) r = parseHintCatalogue(text);
    } else if (loader) {
        read = hintCatalogueFile(loader->contentRoot() + "/hints.json", r);
    }
    if (!read) {
        world().log("AdManager: hints.json cannot be read; no stage has hints this run");
        return;
    }
    // Problems are only logged; the hints that came with them are still used.
    for (auto& p : r.problems) world().log("AdManager: " + p);
    hintList = std::move(r.hints);
}

void AdManager::start() {
    InitIfNeeded();
    world().scenes().sceneLoaded().subscribe(this, [this](const std::string& s) { OnSceneLoaded(s); });
    // Handles the scene that is already active, whose load came before the subscription.
    OnSceneLoaded(world().scenes().activeScene());
}

void AdManager::OnSceneLoaded(const std::string& scene) {
    if (scene == "Main") findSceneObjects();
}

// A reference that still holds its object is left alone. The click handler is bound only when the
// button is newly found, so repeated loads do not stack handlers on the same button.
void AdManager::findSceneObjects() {
    if (!hintPanel.get())
        if (eng::GameObject* o = world().findByPath("Panel/SafeArea/HintPanel")) hintPanel = o->getComponent<HintPanelCtrl>();
    if (!dummyVideoAd.get()) dummyVideoAd = eng::ObjRef(world().findByPath("Panel/SafeArea/DummyVideoAdPanel"));
    if (!dummyRewardBtn.get())
        if (eng::GameObject* o = world().findByPath("Panel/SafeArea/DummyVideoAdPanel/rewardBtn")) {
            dummyRewardBtn = o->getComponent<eng::Button>();
            if (auto* b = dummyRewardBtn.get())
                b->onClick().subscribe(this, [this](const eng::Unit&) {
                    if (eng::GameObject* panel = dummyVideoAd.get()) panel->setActive(false);
                });
        }
}

// Without a FirebaseManager or a remote order, the position is returned unchanged.
int AdManager::toScenePosition(int stageID) {
    FirebaseManager* fb = FirebaseManager::Instance();
    if (fb && fb->HasFirebaseOrder()) return fb->convertToFirebaseOrder(stageID);
    return stageID;
}

// Marks come in catalogue order, and a stage without records gives an empty list.
std::vector<bool> AdManager::GetHintList(int stageID) const {
    int stage = toScenePosition(stageID);
    std::vector<bool> marks;
    for (auto& h : hintList)
        if (h.stage == stage) marks.push_back(h.isWatched);
    return marks;
}

std::string AdManager::GetHintString(int stageID, int hintID) {
    world().log("stageID:" + std::to_string(stageID) + " hintID:" + std::to_string(hintID));
    int stage = toScenePosition(stageID);
    HintData* found = nullptr;
    // The first record with this stage and hint number wins; later duplicates are not reached.
    for (auto& h : hintList)
        if (h.stage == stage && h.hint == hintID) {
            found = &h;
            break;
        }
    // A missing record reads as an unset one.
    if (!found || !found->isSet) return "No Hint.";
    // Marked only after the check above, so a request answered with "No Hint." leaves no mark.
    found->setWatchedFlag();
    switch (currentSystemLanguage()) {
        case SystemLanguage::Japanese: return found->ja;
        case SystemLanguage::ChineseSimplified: return found->zh;
        // Traditional Chinese falls back to the simplified text when it has none of its own.
        case SystemLanguage::ChineseTraditional: return found->zhHant.empty() ? found->zh : found->zhHant;
        default: return found->en;
    }
}

void AdManager::ShowHintPanel(int hintID) {
    StageManager* sm = StageManager::Instance();
    HintPanelCtrl* panel = hintPanel.get();
    // Leaves before GetHintString is called, so a hint that cannot be shown is not marked as
    // watched.
    if (!sm || !panel) {
        world().log("AdManager: no hint panel to show the hint in");
        return;
    }
    panel->showPanel(GetHintString(sm->crntStageID, hintID));
}

void AdManager::JumpToStoreURL() {
    if (!storeURL.empty()) world().platform().openURL(storeURL);
}

}  // namespace th
