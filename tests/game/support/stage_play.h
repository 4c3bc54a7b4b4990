#pragma once
// One authored stage of the main scene, started as the stage select starts it, played with the
// finger: taps and drags by paths below the stage, and the get-item panel closed.
#include <string>
#include <vector>

#include "game/services/firebase_manager.h"
#include "tests/game/support/main_scene.h"

namespace th::test {

inline const char* kClosePanel = "Panel/SafeArea/GetItemPanel/Window/CloseBtn";
inline const char* kGetItemPanel = "Panel/SafeArea/GetItemPanel";

inline std::string slot(int i) { return "GameUI/child/ItemBar/ItemBtn" + std::to_string(i); }

// The item IDs in the bar, left to right.
inline std::vector<int> held(StageManager* sm) {
    std::vector<int> ids;
    for (auto& item : sm->crntItemList) ids.push_back(item.spriteID);
    return ids;
}

struct StagePlay {
    GameWorld g{"en", Stages::AsAuthored};
    StageManager* sm = nullptr;
    std::string stage;
    // AutomaticStart: the build switch as shipped; StartButton: the switch off, the player starts.
    enum StartMode { AutomaticStart, StartButton };
    StagePlay(const std::string& name, int scenePos, StartMode mode = AutomaticStart) : stage("StageListWrap/" + name) {
        g.prefs().setInt("TUTORIAL_DONE", 1);
        sm = loadMain(g);
        if (!sm) return;
        if (mode == StartButton) {
            // The switch is read when a stage starts; the service lives on across loads.
            if (auto* fb = FirebaseManager::Instance()) fb->hideStartBtn = false;
            sm = loadMain(g);
            if (!sm) return;
        }
        sm->startStage(scenePos);  // no remote order: play positions are scene positions
        g.step(2);
    }
    void tap(const std::string& rel, int frames = 30) {
        g.tap(stage + "/" + rel);
        g.step(frames);
    }
    // Drags bar slot `slotIndex` onto an object of the stage.
    void drag(int slotIndex, const std::string& rel, int frames = 30) {
        g.drag(slot(slotIndex), stage + "/" + rel);
        g.step(frames);
    }
    void closePanel() {
        g.tap(kClosePanel);
        g.step(10);
    }
    void seconds(float s) { g.step(static_cast<int>(s * 60)); }
    template <class T>
    T* component() {
        eng::GameObject* o = g.find(stage);
        return o ? o->getComponent<T>() : nullptr;
    }
};

}  // namespace th::test
