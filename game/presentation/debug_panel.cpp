/*
 * Shows or hides a window and starts faded scene loads for the debug buttons.
 */
#include "game/presentation/debug_panel.h"

#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "game/flow/scene_fader.h"
#include "game/presentation/debug_only.h"

namespace th {

ENG_REGISTER(DebugPanel)
void DebugPanel::describe(eng::TypeBuilder<DebugPanel>& t) {
    t.field("window", &DebugPanel::window, "the panel's window of buttons");
    t.method("Toggle", &DebugPanel::Toggle);
    t.method("LoadScene", &DebugPanel::LoadScene);
}

// Toggling works without the debug check, as it only changes visibility; LoadScene, which leaves
// the scene, has the check.
void DebugPanel::Toggle() {
    if (eng::GameObject* w = window.get()) w->setActive(!w->activeSelf());
}

void DebugPanel::LoadScene(const std::string& scene) {
    if (!debugToolsOn(world())) return;
    SceneFader::LoadWithFade(world(), scene, 0.2f);
}

}  // namespace th
