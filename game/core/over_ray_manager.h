#pragma once
// A full-screen blocker that makes the screen ignore taps while an animation must not be cut short.
#include "engine/scene/component.h"
#include "game/core/live_ref.h"

namespace th {

class OverRayManager : public eng::Component, public Tracked {
    ENG_TYPE(OverRayManager, eng::Component)
public:
    eng::ObjRef overRayCanvas;

    // false shows the blocker (no taps reach the screen), true hides it.
    void EnableTouchScreen(bool canTouch);
};

}  // namespace th
