/*
 * Schedules the destruction of its own object once, at start.
 */
#include "game/stages/props/destory_me.h"

#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "game/kit/kit.h"
#include "engine/time/scheduler.h"

namespace th {

ENG_REGISTER(DestoryMe)
void DestoryMe::describe(eng::TypeBuilder<DestoryMe>& t) {
    (void)t;
}

void DestoryMe::start() {
    // The delay is in milliseconds, and the timer is registered with this component as owner.
    world().scheduler().after(this, 1500, [this] { world().destroy(gameObject()); });
}

}  // namespace th
