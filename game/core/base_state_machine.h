#pragma once
// An animator-state hook: entering the state switches the screen blocker of the "Manager" object.
// In a controller: "behaviours": [{"type": "BaseStateMachine", "canTouch": false}].
#include "engine/anim/animation_data.h"
#include "game/core/live_ref.h"
#include "game/core/over_ray_manager.h"

namespace th {

class BaseStateMachine : public eng::StateBehaviour {
public:
    bool canTouch = false;
    LiveRef<OverRayManager> overRayManager;  // found when the state is entered

    void onStateEnter(eng::Animator& animator) override;
};

}  // namespace th
