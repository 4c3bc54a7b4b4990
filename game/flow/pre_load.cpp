#include "game/flow/pre_load.h"

#include "engine/scene/scene_manager.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"

namespace th {

ENG_REGISTER(PreLoad)
void PreLoad::describe(eng::TypeBuilder<PreLoad>& t) {
    t.field("TestMode", &PreLoad::TestMode, "load the main scene instead of the title");
}

void PreLoad::start() { world().scenes().loadScene(TestMode ? "Main" : "Title"); }

}  // namespace th
