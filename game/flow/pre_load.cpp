#include "game/flow/pre_load.h"

#include "engine/scene/scene_manager.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "engine/time/scheduler.h"
#include "game/services/firebase_manager.h"

namespace th {

ENG_REGISTER(PreLoad)
void PreLoad::describe(eng::TypeBuilder<PreLoad>& t) {
    t.field("TestMode", &PreLoad::TestMode, "load the main scene instead of the title");
    t.field("fetchWaitSeconds", &PreLoad::fetchWaitSeconds,
            "longest wait (seconds) for the remote configuration before going on");
}

void PreLoad::start() { world().scheduler().start(this, waitThenLoad()); }

eng::Routine PreLoad::waitThenLoad() {
    // The services of this scene started the fetch when they were created; a reply that comes
    // later still applies, but waiting here lets the first title and main scene use it.
    double until = world().clock().time + fetchWaitSeconds;
    co_await eng::WaitUntil{[this, until] {
        FirebaseManager* fb = FirebaseManager::Instance();
        return !fb || fb->fetchAnswered || world().clock().time >= until;
    }};
    world().scenes().loadScene(TestMode ? "Main" : "Title");
}

}  // namespace th
