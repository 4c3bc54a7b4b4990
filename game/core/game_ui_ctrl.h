#pragma once
// Holder of the in-stage buttons and item bar, which a stage hides when its outcome starts.
#include "engine/scene/component.h"
#include "game/core/live_ref.h"

namespace th {

class GameUICtrl : public eng::Component, public Tracked {
    ENG_TYPE(GameUICtrl, eng::Component)
public:
    eng::ObjRef child;

    // The one live GameUICtrl; the scene's own when none has been created yet.
    static GameUICtrl* instance();

    void awake() override;
    void HideGameUI();
    void ShowGameUI();

private:
    static inline LiveRef<GameUICtrl> instance_;
};

}  // namespace th
