#pragma once
// Hops for scene objects (the boy's hop when he receives an item).
#include "game/core/singleton_component.h"

namespace th {

class TweenManager : public SingletonComponent<TweenManager> {
    ENG_TYPE(TweenManager, SingletonComponent<TweenManager>)
public:
    float jumpPow = 10;
    float jumpDuration = 0.2f;  // seconds

    // One hop in place: back to where it started.
    void JumpObject(eng::GameObject* obj);
    // One hop to the anchored position of `targetTransform`.
    void JumpObjectTo(eng::GameObject* obj, eng::GameObject* targetTransform, float pow, float duration);
};

}  // namespace th
