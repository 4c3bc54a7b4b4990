#pragma once
// Holder of the in-stage buttons and item bar, which a stage hides when its outcome starts.
#include "engine/scene/component.h"
#include "engine/ui/widgets.h"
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
    // A modal panel in the room opens (true) or closes (false): while any is open the in-stage
    // UI is neither drawn nor tappable, so only the panel answers.
    void cover(bool on);
    int covers() const { return covers_; }

private:
    int covers_ = 0;
    static inline LiveRef<GameUICtrl> instance_;
};

}  // namespace th
