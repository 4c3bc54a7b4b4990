#include "game/stages/props/light_top.h"

#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "game/kit/kit.h"
#include <cmath>

#include "engine/anim/tween.h"
#include "engine/time/scheduler.h"

namespace th {

ENG_REGISTER(LightTop)
void LightTop::describe(eng::TypeBuilder<LightTop>& t) {
    t.field("thisImg", &LightTop::thisImg, "own image (taken at start)");
    t.method("PushMe", &LightTop::PushMe);
}

void LightTop::start() { thisImg = eng::Ref<eng::Image>(gameObject()->getComponent<eng::Image>()); }

void LightTop::PushMe() {
    if (auto* img = thisImg.get()) img->raycastTarget = false;
    world().scheduler().start(this, MoveMe());
}

namespace {
// A relative move along y with the exponential ease-out.
void bob(eng::GameObject* o, float dy, float seconds) {
    float from = o->rect.anchoredPosition.y;
    eng::Handle h = o->handle();
    o->world().tweens().play(eng::valueTween(0, 1, seconds, eng::Ease::Linear, [h, from, dy](float t) {
        auto* obj = eng::resolveHandle(h);
        if (!obj) return;
        float e = t >= 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
        obj->rect.anchoredPosition.y = from + dy * e;
    }));
}
}  // namespace

// The lamp rises 0.6 world units (60 canvas pixels at 100 pixels per unit) and sinks back.
constexpr float kBob = 60;

eng::Routine LightTop::MoveMe() {
    bob(gameObject(), -kBob, 0.5f);  // up: y grows downward on the canvas
    co_await eng::WaitSeconds{1.0f};
    bob(gameObject(), kBob, 0.5f);
    co_await eng::WaitSeconds{0.5f};
    if (auto* img = thisImg.get()) img->raycastTarget = true;
}

}  // namespace th
