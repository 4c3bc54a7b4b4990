#pragma once
// A toy bear that turns over when tapped, on its own animation controller.
#include "engine/anim/animator.h"
#include "engine/scene/component.h"

namespace th {

class TeddyBear : public eng::Component {
    ENG_TYPE(TeddyBear, eng::Component)
public:
    bool RotateRightFlag = false;

    void TapMe();
    // Turns one way and back on alternate taps.
    void TapMeOufuku();

private:
    void fire(const std::string& trigger);
};

}  // namespace th
