/*
 * Switches the world clock between two speeds behind the debug check, and shows the result if the
 * label object exists.
 */
#include "game/presentation/debug_manager.h"

#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "engine/ui/widgets.h"
#include "game/presentation/debug_only.h"

namespace th {

ENG_REGISTER(DebugManager)
void DebugManager::describe(eng::TypeBuilder<DebugManager>& t) { t.method("PushDebBtn", &DebugManager::PushDebBtn); }

void DebugManager::PushDebBtn(const std::string&) {
    if (!debugToolsOn(world())) return;
    eng::Clock& clock = world().clock();
    const char* label;
    // The clock itself is the state, so a speed set elsewhere counts: 3 goes to 5, then 5 to 1.
    if (clock.timeScale >= 5) clock.timeScale = 1, label = "SPD1";
    else clock.timeScale = 5, label = "SPD5";
    eng::GameObject* o = world().findByName("DebSpdText");
    if (auto* t = o ? o->getComponent<eng::Text>() : nullptr) t->text = label;
}

}  // namespace th
