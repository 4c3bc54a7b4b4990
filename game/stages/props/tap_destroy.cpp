/*
 * Destroys its own object on request.
 */
#include "game/stages/props/tap_destroy.h"

#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "game/kit/kit.h"

namespace th {

ENG_REGISTER(TapDestroy)
void TapDestroy::describe(eng::TypeBuilder<TapDestroy>& t) {
    t.method("DestroyMe", &TapDestroy::DestroyMe);
}

// The component goes with its object, so do nothing more with it after this call.
void TapDestroy::DestroyMe() { world().destroy(gameObject()); }

}  // namespace th
