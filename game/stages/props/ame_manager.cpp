#include "game/stages/props/ame_manager.h"

#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "game/kit/kit.h"
#include "engine/platform/platform.h"
#include "engine/time/scheduler.h"

namespace th {

ENG_REGISTER(AmeManager)
void AmeManager::describe(eng::TypeBuilder<AmeManager>& t) {
    t.field("TsubuPre", &AmeManager::TsubuPre, "the rain-drop template");
    t.field("AmeTsubuWrap", &AmeManager::AmeTsubuWrap, "parent object of the drops");
    t.field("AmeDelta", &AmeManager::AmeDelta, "seconds since the rain started (never reset)", false);
}

void AmeManager::update() {
    AmeDelta += world().clock().deltaTime;
    // Never reset: after the first 0.2 s a drop is made every frame. The drops run as endless
    // routines, so a settle does not wait for the rain to stop.
    if (AmeDelta >= 0.2f) world().scheduler().start(this, CreateAme(), /*endless=*/true);
}

// World x from -5 to 5.1 units, at 100 canvas pixels per unit from the centre of the drops' parent.
constexpr float kPixelsPerUnit = 100;

eng::Routine AmeManager::CreateAme() {
    eng::GameObject* tpl = TsubuPre.get();
    eng::GameObject* wrap = AmeTsubuWrap.get();
    if (!tpl || !wrap) co_return;
    eng::GameObject* drop = world().instantiate(*tpl, wrap);
    drop->setActive(true);
    eng::Platform& p = world().platform();
    eng::Vec2 at = drop->worldPosition();
    float centre = wrap->worldBounds().center().x;  // the wrap spans the room
    drop->setWorldPosition({centre + p.randomFloat(-5.0f, 5.1f) * kPixelsPerUnit, at.y});
    float s = p.randomFloat(0.2f, 1.1f);
    drop->rect.localScale = {s, s};
    eng::Handle h = drop->handle();
    co_await eng::WaitSeconds{0.5f};
    if (auto* d = eng::resolveHandle(h)) world().destroy(d);
}

}  // namespace th
