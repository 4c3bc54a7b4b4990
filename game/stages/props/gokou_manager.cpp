#include "game/stages/props/gokou_manager.h"

#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "game/kit/kit.h"

namespace th {

ENG_REGISTER(GokouManager)
void GokouManager::describe(eng::TypeBuilder<GokouManager>& t) {
    (void)t;
}

// One degree a frame, counter-clockwise like a turn about z.
void GokouManager::update() { gameObject()->rect.rotation -= 1; }

}  // namespace th
