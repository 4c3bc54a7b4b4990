/*
 * Lets the boy receive either the brick or the grenade and picks the ending from which one he
 * holds. The drop handler sets one of two flags, hold shows the item and schedules the start, and
 * PushStart reads the flags.
 */
#include "game/stages/stage_bear_rotate.h"

#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "game/kit/kit.h"

namespace th {

ENG_REGISTER(StageBearRotate)
void StageBearRotate::describe(eng::TypeBuilder<StageBearRotate>& t) {
    t.field("handBomb_item", &StageBearRotate::handBomb_item, "the grenade to pick up");
    t.field("hasHandbomb", &StageBearRotate::hasHandbomb, "the boy holds the grenade");
    t.field("handBombImage", &StageBearRotate::handBombImage, "the grenade in the boy's hands");
    t.field("bearColFirst", &StageBearRotate::bearColFirst, "the first bear's tap area");
    t.method("PushBearColFirst", &StageBearRotate::PushBearColFirst);
    t.fires("animator", {"renga_clear", "renga_drop_miss", "renga_miss"});
}

void StageBearRotate::start() {
    kit::onTap(this, renga_item, [this] { kit::take(renga_item, ID_RENGA); });
    kit::onTap(this, handBomb_item, [this] {
        kit::gainItem(ID_HANDBOMB);
        // The picked-up object is destroyed, not hidden, so the Ref has to be checked before its
        // game object is reached.
        if (auto* bomb = handBomb_item.get()) world().destroy(bomb->gameObject());
    });
    kit::onDrop(this, boy, [this](int id) {
        // Each branch tests the other item's flag, so the first gift shuts out the second, which
        // is then neither shown nor consumed.
        if (id == ID_RENGA && !hasHandbomb) {
            hasRenga = true;
            hold(rengaImage);
        } else if (id == ID_HANDBOMB && !hasRenga) {
            hasHandbomb = true;
            hold(handBombImage);
        }
    });
    bindStartBtn();
}

void StageBearRotate::hold(eng::Ref<eng::Image>& inHands) {
    kit::playSE("setitem");
    kit::changeSprite(boyImage, boySprite, 0);
    if (auto* img = inHands.get()) img->enabled = true;
    kit::jump(boyImage);
    kit::jump(inHands);
    kit::consumeDragged();
    startSoon(300);
}

void StageBearRotate::resetStage() {
    // Without this, a grenade given in the last attempt would still block the brick and still win.
    hasHandbomb = false;
    BrickStageBase::resetStage();
}

void StageBearRotate::PushStart() {
    // The grenade leads to "renga_clear" despite the trigger's name; the brick gives
    // "renga_drop_miss" and empty hands "renga_miss".
    kit::fire(animator, hasHandbomb ? "renga_clear" : hasRenga ? "renga_drop_miss" : "renga_miss");
    kit::setShown(startBtn, false);
}

void StageBearRotate::PushBearColFirst() { kit::setShown(bearColFirst.get(), false); }

}  // namespace th
