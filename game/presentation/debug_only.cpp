#include "game/presentation/debug_only.h"

#include "engine/platform/platform.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"

namespace th {

ENG_REGISTER(DebugOnly)
void DebugOnly::describe(eng::TypeBuilder<DebugOnly>&) {}

bool debugToolsOn(eng::World& world) { return world.platform().debugTools; }

void DebugOnly::awake() {
    if (debugToolsOn(world())) return;
    // Marked at once, so nothing on it or under it wakes or starts; gone at the end of the frame.
    world().destroy(gameObject());
}

}  // namespace th
