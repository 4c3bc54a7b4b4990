/*
 * Collects a stun gun and a piece of cardboard for the boy and decides when he has enough for the
 * play to start. The handlers are bound in bindStage, the hook this class overrides in place of
 * start. Each gift sets a flag and changes the boy's picture; the second gift, or the stun gun
 * given while the box is still in place, calls startOutcome. PushStart then maps the two flags to
 * a trigger.
 */
#include "game/stages/stage_cardboard.h"

#include "engine/scene/type_builder.h"
#include "game/kit/kit.h"

namespace th {

ENG_REGISTER(StageCardboard)
void StageCardboard::describe(eng::TypeBuilder<StageCardboard>& t) {
    t.field("boy", &StageCardboard::boy, "the boy (drop target)");
    t.field("hasami", &StageCardboard::hasami, "the scissors");
    t.field("stunGunObj", &StageCardboard::stunGunObj, "the stun gun picture under the sofa cushion");
    t.field("boxStunGunCol", &StageCardboard::boxStunGunCol, "tap area over the stun gun (the cushion)");
    t.field("boxClose", &StageCardboard::boxClose, "the closed cardboard box; drop target for the scissors");
    t.field("boxOpenItem", &StageCardboard::boxOpenItem, "the cut-open box, hidden until cut");
    t.field("boxOpenCol", &StageCardboard::boxOpenCol, "tap area of the cut-open box");
    t.field("boySitting", &StageCardboard::boySitting, "the boy seated");
    t.field("boyStunGunImage", &StageCardboard::boyStunGunImage, "the boy holding the stun gun");
    t.field("boyNunoHoldImage", &StageCardboard::boyNunoHoldImage, "the boy holding the cardboard");
    t.field("boyNunoBareImage", &StageCardboard::boyNunoBareImage, "the cardboard alone");
    t.field("boyNunoKakureImage", &StageCardboard::boyNunoKakureImage, "the boy hiding under the cardboard");
    t.field("animator", &StageCardboard::animator, "the stage's animator");
    t.field("_overRayManager", &StageCardboard::_overRayManager, "input blocker (not used by the stage)");
    t.field("hasStunGun", &StageCardboard::hasStunGun, "the stun gun has been given");
    t.field("hasNunoBlue", &StageCardboard::hasNunoBlue, "the cardboard has been given");
    t.method("PlayTanseSe", &StageCardboard::PlayTanseSe);
}

void StageCardboard::bindStage() {
    kit::onTap(this, boxStunGunCol, [this] {
        kit::gainItem(ID_STUNGUN);
        kit::setShown(stunGunObj.get(), false);
        // The picture and its tap area are separate objects, so both are hidden; otherwise the
        // stun gun could be taken again.
        kit::setShown(boxStunGunCol, false);
    });
    kit::onTap(this, hasami, [this] {
        kit::gainItem(ID_HASAMI);
        kit::setShown(hasami, false);
    });
    kit::onDrop(this, boxClose, [this](int id) {
        if (id != ID_HASAMI) return;
        kit::playSE("hasami");
        // The closed box stays shown after the cut, because its visibility is what later tells
        // whether the cardboard was taken.
        kit::setShown(boxOpenItem, true);
        kit::consumeDragged();
    });
    kit::onTap(this, boxOpenCol, [this] {
        kit::gainItem(ID_BOX);
        // Hiding boxClose is also the record that the cardboard is in the player's hands; the drop
        // handler of the boy reads it.
        kit::setShown(boxClose, false);
    });
    kit::onDrop(this, boy, [this](int id) {
        if (id == ID_STUNGUN) {
            hasStunGun = true;
            kit::playSE("setitem");
            kit::jump(boy);
            kit::consumeDragged();
            // Given before the cardboard was even taken, or as the second of the two: the play starts.
            bool boxTaken = !kit::isShown(boxClose);
            // If the box was taken but not yet given, nothing starts and the boy waits for the
            // cardboard. If the box is still in place, the play starts with the stun gun alone and
            // PushStart picks "onlyStunGun".
            if (!boxTaken || hasNunoBlue) startOutcome();
            // Once the boy hides under the cardboard his picture must stay; changing it here would
            // show the stun gun picture as well.
            if (!hasNunoBlue) changeBoyImage(ID_STUNGUN);
        } else if (id == ID_BOX) {
            hasNunoBlue = true;
            kit::playSE("tanse");
            kit::jump(boy);
            kit::consumeDragged();
            changeBoyImage(ID_BOX);
            // Cardboard on its own never starts the play from this handler; the stun gun given
            // afterwards does.
            if (hasStunGun) startOutcome();
        }
    });
}

void StageCardboard::changeBoyImage(int itemID) {
    kit::setShown(boySitting, false);
    if (itemID == ID_STUNGUN) {
        kit::setShown(boyStunGunImage, true);
    } else if (itemID == ID_BOX) {
        kit::setShown(boyNunoKakureImage, true);
        // Needed when the stun gun came first, since its picture would otherwise remain beside the
        // hiding one.
        kit::setShown(boyStunGunImage, false);
    }
}

void StageCardboard::PushStart() {
    kit::setShown(startBtn, false);
    // Both flags give "clear", one flag gives its own "only" trigger, and none gives "miss".
    const char* trigger = hasStunGun && hasNunoBlue ? "clear" : hasStunGun ? "onlyStunGun" : hasNunoBlue ? "onlyNuno" : "miss";
    kit::fire(animator, trigger);
}

void StageCardboard::PlayTanseSe() { kit::playSE("tanse"); }

}  // namespace th
