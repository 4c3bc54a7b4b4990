/*
 * Builds one-hop jump tweens and hands them to the world's tween player, which runs them after the
 * call returns. Missing objects are ignored.
 */
#include "game/core/tween_manager.h"

#include "engine/anim/tween.h"

namespace th {

ENG_REGISTER(TweenManager)
void TweenManager::describe(eng::TypeBuilder<TweenManager>& t) {
    t.field("jumpPow", &TweenManager::jumpPow, "hop height, canvas units");
    t.field("jumpDuration", &TweenManager::jumpDuration, "hop length, seconds");
}

void TweenManager::JumpObject(eng::GameObject* obj) {
    if (!obj) return;
    // The object's own position at the moment of the call is the landing point, which keeps the
    // hop in place.
    world().tweens().play(eng::jumpTo(obj, obj->rect.anchoredPosition, jumpPow, 1, jumpDuration));
}

void TweenManager::JumpObjectTo(eng::GameObject* obj, eng::GameObject* targetTransform, float pow, float duration) {
    if (!obj || !targetTransform) return;
    world().tweens().play(eng::jumpTo(obj, targetTransform->rect.anchoredPosition, pow, 1, duration));
}

}  // namespace th
