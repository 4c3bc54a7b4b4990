/*
 * Covers a scene change with a full-screen image whose alpha is driven by one coroutine.
 * LoadWithFade() fetches or builds the single fader and calls begin(), which stops a running fade
 * before it starts another. The coroutine raises the cover, loads the scene, waits until the load
 * is over and lowers the cover again. phase_ tells which half is running, and routine_ is 0 when
 * no fade is.
 */
#include "game/flow/scene_fader.h"

#include <algorithm>

#include "engine/scene/scene_manager.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "engine/time/scheduler.h"
#include "engine/ui/widgets.h"

namespace th {

ENG_REGISTER(SceneFader)
void SceneFader::describe(eng::TypeBuilder<SceneFader>& t) {
    t.field("fadeColor", &SceneFader::fadeColor, "colour the screen fades to");
}

SceneFader& SceneFader::get(eng::World& world) {
    if (SceneFader* live = instance_.get()) return *live;
    eng::GameObject* o = world.createObject("SceneFader");
    o->dontDestroyOnLoad = true;
    o->sortOrder = kSortOrder;
    // Anchors at 0 and 1 with no size delta stretch the cover over its whole parent.
    o->rect.anchorMin = {0, 0};
    o->rect.anchorMax = {1, 1};
    o->rect.sizeDelta = {0, 0};
    auto* img = o->addComponent<eng::Image>();
    img->color = {0, 0, 0, 0};
    img->raycastTarget = false;
    auto* fader = o->addComponent<SceneFader>();
    instance_.set(fader);
    world.activateSubtree(o);
    return *fader;
}

void SceneFader::LoadWithFade(eng::World& world, const std::string& scene, float interval) {
    get(world).begin(scene, interval);
}

void SceneFader::begin(const std::string& scene, float interval) {
    world().log("SceneFader: " + scene);
    if (routine_) world().scheduler().stop(routine_);
    routine_ = 0;
    interval = std::max(0.0f, interval);
    // Negative intervals were raised to 0 above, so they load at once too. The cover is cleared
    // first because a stopped fade may have left it half opaque. Past this point the interval is
    // positive, so fade() can divide by it.
    if (interval <= 0) {
        phase_ = Phase::Idle;
        setCover(0);
        world().scenes().loadScene(scene);
        return;
    }
    routine_ = world().scheduler().start(this, fade(scene, interval));
}

float SceneFader::coverAlpha() const {
    auto* img = gameObject()->getComponent<eng::Image>();
    return img ? img->color.a : 0;
}

void SceneFader::setCover(float alpha) {
    if (auto* img = gameObject()->getComponent<eng::Image>()) {
        img->color = {fadeColor.r, fadeColor.g, fadeColor.b, alpha};
        img->raycastTarget = alpha > 0;  // a covered screen takes no taps
    }
}

// Linear both ways, frame by frame in unscaled time, so a changed game speed leaves the fade alone.
eng::Routine SceneFader::fade(std::string scene, float interval) {
    phase_ = Phase::Out;
    float elapsed = 0;
    setCover(0);
    while (elapsed < interval) {
        co_await eng::NextFrame{};
        elapsed += world().clock().unscaledDeltaTime;
        // With an interval of 2 seconds, 0.5 seconds elapsed gives an alpha of 0.25; the cap keeps
        // a long last frame from going past 1.
        setCover(std::min(1.0f, elapsed / interval));
    }
    world().scenes().loadScene(scene);
    // Until the load has been made (a scene that cannot be loaded is logged and the cover lifts).
    co_await eng::WaitUntil{[this] { return !world().scenes().busy(); }};
    phase_ = Phase::In;
    elapsed = 0;
    while (elapsed < interval) {
        co_await eng::NextFrame{};
        elapsed += world().clock().unscaledDeltaTime;
        setCover(1 - std::min(1.0f, elapsed / interval));
    }
    setCover(0);
    phase_ = Phase::Idle;
    routine_ = 0;
}

}  // namespace th
