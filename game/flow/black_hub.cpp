/*
 * Starts a routine along with the component; the routine waits, then passes the scene change to
 * SceneFader, so nothing here polls each frame.
 */
#include "game/flow/black_hub.h"

#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "engine/time/scheduler.h"
#include "game/flow/scene_fader.h"

namespace th {

ENG_REGISTER(BlackHub)
void BlackHub::describe(eng::TypeBuilder<BlackHub>&) {}

void BlackHub::start() { world().scheduler().start(this, goToEnding()); }

eng::Routine BlackHub::goToEnding() {
    co_await eng::WaitSeconds{kWait};
    SceneFader::LoadWithFade(world(), "Ending", kFadeInterval);
}

}  // namespace th
