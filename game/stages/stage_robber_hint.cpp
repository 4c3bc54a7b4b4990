/*
 * Runs a stage in which the boy needs both a brick and a rope, given in either order. The drop
 * handler sets hasRenga, hasRope and himo_set and adjusts the boy's pictures and the start button
 * to match; PushStart() turns these flags into one of three outcomes. Only the brick's drop asks
 * for the start, so a rope given first waits for the brick.
 */
#include "game/stages/stage_robber_hint.h"

#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "game/kit/kit.h"

namespace th {

ENG_REGISTER(StageRobberHint)
void StageRobberHint::describe(eng::TypeBuilder<StageRobberHint>& t) {
    t.field("boy", &StageRobberHint::boy, "the boy (drop target)");
    t.field("startBtn", &StageRobberHint::startBtn, "start button");
    t.field("renga_item", &StageRobberHint::renga_item, "the brick to pick up");
    t.field("rope_item", &StageRobberHint::rope_item, "the rope to pick up");
    t.field("musubime", &StageRobberHint::musubime, "the knot, shown on the boy");
    t.field("himo_long", &StageRobberHint::himo_long, "the long rope, shown on the boy");
    t.field("renga_musubi", &StageRobberHint::renga_musubi, "the brick tied to the rope");
    t.field("passLockPanelCtrl", &StageRobberHint::passLockPanelCtrl, "the code lock panel");
    t.field("animator", &StageRobberHint::animator, "outcome animations");
    t.field("boyImage", &StageRobberHint::boyImage, "the boy's picture");
    t.field("boySprite", &StageRobberHint::boySprite, "the boy's picture variants");
    t.field("rengaImage", &StageRobberHint::rengaImage, "the brick in the boy's hand");
    t.field("hasRenga", &StageRobberHint::hasRenga, "the brick has been given");
    t.field("hasRope", &StageRobberHint::hasRope, "the rope has been given");
    t.field("getRope", &StageRobberHint::getRope, "the rope has been taken");
    t.field("himo_set", &StageRobberHint::himo_set, "the rope is tied to the boy");
}

void StageRobberHint::start() {
    kit::bindStartBtn(this, startBtn, [this] { PushStart(); });
    bindLockTap();
    kit::onTap(this, renga_item, [this] {
        kit::gainItem(ID_RENGA);
        if (auto* r = renga_item.get()) r->gameObject()->setWorldPosition({30000, 30000});  // moved away, not hidden
    });
    kit::onTap(this, rope_item, [this] {
        kit::gainItem(ID_ROPE);
        kit::setShown(rope_item, false);
        // Means taken, not given: hasRope is set later, when the rope is dropped on the boy. The
        // brick's drop uses this flag to tell whether the rope could still follow.
        getRope = true;
    });
    kit::onDrop(this, boy, [this](int id) {
        if (id == ID_RENGA) {
            kit::playSE("setitem");
            hasRenga = true;
            kit::setShown(renga_musubi.get(), true);
            kit::changeSprite(boyImage, boySprite, 0);
            kit::jump(boyImage);
            kit::consumeDragged();
            // Undoes the lock that a rope given first puts on the button.
            if (auto* s = startBtn.get()) s->interactable = true;
            // The loose brick in the hand is drawn only while there is no rope; once the rope is
            // given, its branch turns this picture off again.
            if (auto* img = rengaImage.get(); img && !hasRope) img->enabled = true;
            if (!getRope) {
                // The rope has not even been found: the brick alone is a miss at once.
                kit::fire(animator, "renga_drop_miss");
                kit::setShown(startBtn, false);
            }
            kit::startSoon(this, 300, [this] { PushStart(); });
        } else if (id == ID_ROPE) {
            kit::playSE("setitem");
            himo_set = true;
            hasRope = true;
            // The boy steps over to where the tied brick will hang.
            eng::GameObject* knot = renga_musubi.get();
            if (auto* b = boy.get(); b && knot) {
                eng::Vec2 p = b->gameObject()->worldPosition();
                // Only x is taken from the knot, so the boy stays on his own floor line: a boy at
                // (-30, -80) and a knot at (120, 40) give (120, -80).
                b->gameObject()->setWorldPosition({knot->worldPosition().x, p.y});
            }
            kit::setShown(musubime.get(), true);
            kit::setShown(himo_long.get(), true);
            kit::changeSprite(boyImage, boySprite, 0);
            if (auto* img = rengaImage.get()) img->enabled = false;
            kit::consumeDragged();
            if (auto* s = startBtn.get(); s && !hasRenga) s->interactable = false;  // ignores taps until the brick follows
        }
    });
}

void StageRobberHint::resetStage() {
    hasRenga = false;
    getRope = false;
    CodeClueStageBase::resetStage();
}

void StageRobberHint::PushStart() {
    // himo_set is tested first, so brick and rope together give renga_clear, the brick alone
    // renga_drop_miss, and neither one renga_miss. The rope alone would also select renga_clear,
    // which is why its drop disables the start button until the brick arrives.
    kit::fire(animator, himo_set ? "renga_clear" : hasRenga ? "renga_drop_miss" : "renga_miss");
    kit::setShown(startBtn, false);
}

}  // namespace th
