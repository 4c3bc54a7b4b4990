#pragma once
// The persistent scene fader: a full-screen cover above everything that fades to its colour over
// an interval, loads a scene, and fades back over the same interval. It survives scene loads; the
// first call makes it.
#include <string>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/time/routine.h"
#include "game/core/live_ref.h"

namespace th {

class SceneFader : public eng::Component, public Tracked {
    ENG_TYPE(SceneFader, eng::Component)
public:
    static constexpr int kSortOrder = 10000;  // above every scene root
    eng::Color fadeColor{0, 0, 0, 1};

    // Loads `scene` with a fade of `interval` seconds each way; 0 loads it at once. A new request
    // replaces one in progress.
    static void LoadWithFade(eng::World& world, const std::string& scene, float interval);
    // The fader, made on first use.
    static SceneFader& get(eng::World& world);

    enum class Phase { Idle, Out, In };
    Phase phase() const { return phase_; }
    float coverAlpha() const;

private:
    void begin(const std::string& scene, float interval);
    void setCover(float alpha);
    eng::Routine fade(std::string scene, float interval);
    static inline LiveRef<SceneFader> instance_;
    Phase phase_ = Phase::Idle;
    uint64_t routine_ = 0;
};

}  // namespace th
