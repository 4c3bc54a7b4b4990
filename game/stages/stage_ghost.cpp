/*
 * Connects the scissors, curtain, cloth and light switch to an outcome judged from what is
 * visible. No flags are kept: PushStart reads whether the Ghost picture and the darkness over the
 * first room are shown. Dropping the cloth on the boy swaps him for the ghost and asks for a start
 * after a short delay.
 */
#include "game/stages/stage_ghost.h"

#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "game/core/item_ids.h"
#include "game/kit/kit.h"

namespace th {

ENG_REGISTER(StageGhost)
void StageGhost::describe(eng::TypeBuilder<StageGhost>& t) {
    t.field("boy", &StageGhost::boy, "the boy (drop target for the cloth)");
    t.field("Hasami", &StageGhost::Hasami, "the scissors");
    t.field("NunoItem", &StageGhost::NunoItem, "the cut piece of white curtain");
    t.field("curtain_right_col", &StageGhost::curtain_right_col, "the white curtain (drop target for the scissors)");
    t.field("DenkiSwitch", &StageGhost::DenkiSwitch, "the light switch behind the TV");
    t.field("Ghost", &StageGhost::Ghost, "the boy under the white cloth");
    t.field("BlackDenki0", &StageGhost::BlackDenki0, "darkness over the first room");
    t.field("BlackDenki1", &StageGhost::BlackDenki1, "darkness over the second room");
    t.field("TVMoveColButton", &StageGhost::TVMoveColButton, "moves the TV aside; usable once the scissors are taken");
    t.field("boyDefaultPos", &StageGhost::boyDefaultPos, "not used by the stage");
    t.field("_overRayManager", &StageGhost::_overRayManager, "not used by the stage");
    t.method("DeactiveStartButtons", &StageGhost::DeactiveStartButtons);
}

void StageGhost::start() {
    bindStartBtn();
    kit::onTap(this, Hasami, [this] {
        kit::take(Hasami, ID_HASAMI);
        // The TV's button becomes usable only here, so the scissors must be taken before the
        // switch behind it can be reached.
        if (auto* b = TVMoveColButton.get()) b->interactable = true;
    });
    kit::onTap(this, NunoItem, [this] {
        kit::gainItem(ID_NUNOWHITE);
        if (NunoItem) world().destroy(NunoItem->gameObject());
    });
    kit::onTap(this, DenkiSwitch, [this] {
        kit::playSE("setitem");
        // The first room's overlay decides the new state for both, so the two rooms end up alike
        // after each tap even if they differed before.
        bool dark = kit::isShown(BlackDenki0);
        kit::setShown(BlackDenki0, !dark);
        kit::setShown(BlackDenki1, !dark);
    });
    kit::onDrop(this, curtain_right_col, [this](int item) {
        // The scissors are not consumed by this handler; only the animation is requested.
        if (item != ID_HASAMI) return;
        kit::playSE("hasami");
        place("CutCurtain");
    });
    kit::onDrop(this, boy, [this](int item) {
        if (item != ID_NUNOWHITE) return;
        kit::playSE("tanse");
        kit::setShown(boy, false);
        kit::setShown(Ghost, true);
        kit::consumeDragged();
        startSoon(500);
    });
}

void StageGhost::PushStart() {
    bool dark = kit::isShown(BlackDenki0);
    // Ghost in the dark gives clear and ghost in the light gives miss_found. Without the ghost the
    // result is miss, whatever the light. The light is read now, not when the cloth was dropped.
    kit::fire(animator, kit::isShown(Ghost) ? (dark ? "clear" : "miss_found") : "miss");
    kit::setShown(startBtn, false);
}

void StageGhost::DeactiveStartButtons() { kit::setShown(startBtn, false); }

}  // namespace th
