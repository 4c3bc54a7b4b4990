/*
 * Plays one click clip straight through the platform's audio and keeps a single live instance, the
 * first to wake.
 */
#include "game/presentation/btn_se.h"

#include "engine/platform/platform.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"

namespace th {

ENG_REGISTER(BtnSe)
void BtnSe::describe(eng::TypeBuilder<BtnSe>& t) {
    t.field("Btn", &BtnSe::Btn, "the click clip");
    t.field("volume", &BtnSe::volume, "volume of its own source, 0..1");
    t.method("ButtonSe", &BtnSe::ButtonSe);
}

void BtnSe::awake() {
    BtnSe* live = instance_.get();
    // A later copy removes its whole game object, not just this component, and leaves the first
    // one registered.
    if (live && live != this) {
        world().destroy(gameObject());
        return;
    }
    instance_.set(this);
}

void BtnSe::ButtonSe() {
    if (!Btn.empty()) world().platform().audio().playEffect(Btn, volume);
}

}  // namespace th
