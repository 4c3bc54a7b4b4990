/*
 * Runs one routine that copies a template piece at short intervals, places each copy at a random
 * spot along the top and then shows it. The shower runs once per start of the component.
 */
#include "game/flow/confetti_manager.h"

#include "engine/platform/platform.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "engine/time/scheduler.h"
#include "game/flow/kami.h"

namespace th {

ENG_REGISTER(ConfettiManager)
void ConfettiManager::describe(eng::TypeBuilder<ConfettiManager>& t) {
    t.field("Kami", &ConfettiManager::Kami, "the paper-piece template");
    t.field("canvas", &ConfettiManager::canvas, "the object the pieces are placed under");
}

void ConfettiManager::start() { world().scheduler().start(this, shower()); }

eng::Routine ConfettiManager::shower() {
    eng::GameObject* tpl = Kami.get();
    // Without a canvas the pieces go under this component's own object.
    eng::GameObject* under = canvas.get() ? canvas.get() : gameObject();
    if (!tpl) {
        world().log("ConfettiManager: no paper-piece template");
        co_return;
    }
    for (int k = 0; k < kPieces; ++k) {
        if (eng::GameObject* piece = world().instantiate(*tpl, under)) {
            // The th:: is needed because the member Kami hides the type of the same name.
            if (auto* kami = piece->getComponent<th::Kami>())
                kami->setWorldPosition({float(world().platform().randomRange(-4, 5)), 5});
            // Copies come from a hidden template, so each is switched on, after it has been
            // placed.
            piece->setActive(true);
        }
        co_await eng::WaitSeconds{0.02f};
    }
}

}  // namespace th
