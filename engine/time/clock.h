#pragma once
// Frame time. Scaled time drives updates, routines, timers, tweens and animators.
#include <cstdint>

namespace eng {

struct Clock {
    double time = 0;           // scaled seconds since start
    double unscaledTime = 0;
    float deltaTime = 0;       // scaled seconds of this frame
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    uint64_t frame = 0;
};

}  // namespace eng
