/*
 * Shows or hides a full-screen object that catches taps. The flag is inverted on the way, because
 * allowing touches means hiding that object.
 */
#include "game/core/over_ray_manager.h"

#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"

namespace th {

ENG_REGISTER(OverRayManager)
void OverRayManager::describe(eng::TypeBuilder<OverRayManager>& t) {
    t.field("overRayCanvas", &OverRayManager::overRayCanvas, "full-screen object that catches every tap when shown");
    t.method("EnableTouchScreen", &OverRayManager::EnableTouchScreen);
}

void OverRayManager::EnableTouchScreen(bool canTouch) {
    // With no canvas assigned, touch handling stays as it was and only a log line is written.
    if (eng::GameObject* o = overRayCanvas.get()) o->setActive(!canTouch);
    else world().log("OverRayManager: overRayCanvas is not set");
}

}  // namespace th
