/*
 * Cycles the world clock through three speeds. The index is static, so a newly loaded scene's
 * start() applies the last choice to its clock and label.
 */
#include "game/presentation/debug_vek_main_scene.h"

#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "game/presentation/debug_only.h"

namespace th {

ENG_REGISTER(VekDebugMainScene)
void VekDebugMainScene::describe(eng::TypeBuilder<VekDebugMainScene>& t) {
    t.field("changeTimeBtnTxt", &VekDebugMainScene::changeTimeBtnTxt, "text of the speed button");
    t.method("ChangeSPD", &VekDebugMainScene::ChangeSPD);
}

void VekDebugMainScene::start() { applySpeed(); }

void VekDebugMainScene::ChangeSPD() {
    // Runs 0, 1, 2 and back to 0, which applySpeed reads as x3, x5 and x1.
    changetimeID = (changetimeID + 1) % 3;
    applySpeed();
}

void VekDebugMainScene::applySpeed() {
    // A player's run never changes speed here, even if the panel were left in a scene.
    if (!debugToolsOn(world())) return;
    // The defaults serve index 2, the one not tested below.
    float scale = 1;
    const char* label = "SPD×1";
    if (changetimeID == 0) scale = 3, label = "SPD×3";
    else if (changetimeID == 1) scale = 5, label = "SPD×5";
    world().clock().timeScale = scale;
    if (eng::Text* t = changeTimeBtnTxt.get()) t->text = label;
}

}  // namespace th
