/*
 * Wires up a room where most taps only uncover things: books lie down, curtains open and close,
 * the vase slides aside, and the lock panel opens. What decides the play is the brick: start()
 * binds its handover to the boy, and PushStart picks the outcome from hasRenga. The trap brick
 * bypasses PushStart and fires its own losing animation.
 */
#include "game/stages/stage_tubo.h"

#include "engine/anim/tween.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "game/kit/kit.h"

namespace th {

ENG_REGISTER(StageTubo)
void StageTubo::describe(eng::TypeBuilder<StageTubo>& t) {
    t.field("rengaItemCollision", &StageTubo::rengaItemCollision, "tap area of the brick in the shelf");
    t.field("rengaTrapCollision", &StageTubo::rengaTrapCollision, "tap area of the trap brick");
    t.field("passLockCollision", &StageTubo::passLockCollision, "the shelf's code lock");
    t.field("_passLockPanelCtrl", &StageTubo::_passLockPanelCtrl, "the three-symbol code lock panel");
    t.field("hon_up", &StageTubo::hon_up, "upper book");
    t.field("hon_middle", &StageTubo::hon_middle, "middle book");
    t.field("hon_tower1", &StageTubo::hon_tower1, "upper book lying down");
    t.field("hon_tower2", &StageTubo::hon_tower2, "middle book lying down");
    t.field("kabin", &StageTubo::kabin, "flower vase on the table");
    t.field("curtainLeft", &StageTubo::curtainLeft, "left curtain half (closed)");
    t.field("curtainRight", &StageTubo::curtainRight, "right curtain half (closed)");
    t.field("curtainLeftOpen", &StageTubo::curtainLeftOpen, "tap area that closes the left half again");
    t.field("curtainRightOpen", &StageTubo::curtainRightOpen, "tap area that closes the right half again");
    t.fires("animator", {"miss_tubo", "renga_clear", "renga_miss"});
}

void StageTubo::start() {
    // The tapped area and the item taken are separate objects: the tap lands on
    // rengaItemCollision, while renga_item is what gets picked up.
    kit::onTap(this, rengaItemCollision, [this] { kit::take(renga_item, ID_RENGA); });
    kit::onTap(this, rengaTrapCollision, [this] {
        kit::fire(animator, "miss_tubo");
        kit::hideGameUI();
    });
    kit::onTap(this, passLockCollision, [this] {
        kit::playSE("btn");
        if (auto* panel = _passLockPanelCtrl.get()) panel->showPanel();
    });
    // The tap handler keeps references to both arguments and runs long after layDown returns. They
    // must therefore be members of the stage, as in the two calls below; a local passed here would
    // dangle.
    auto layDown = [this](eng::Ref<eng::Button>& book, eng::ObjRef& lying) {
        kit::onTap(this, book, [&book, &lying] {
            kit::playSE("tanse");
            kit::setShown(book, false);
            kit::setShown(lying.get(), true);
        });
    };
    layDown(hon_up, hon_tower1);
    layDown(hon_middle, hon_tower2);
    kit::bindCurtain(this, curtainLeft, curtainLeftOpen);
    kit::bindCurtain(this, curtainRight, curtainRightOpen);
    kit::onTap(this, kabin, [this] {
        auto* vase = kabin.get();
        // This check is what stops a second tap, since the handler itself clears interactable.
        if (!vase || !vase->interactable) return;
        eng::GameObject* o = vase->gameObject();
        // The target is relative to the present position: a vase at x = 100 glides to x = 150 in
        // one second. Each further run would push it another 50.
        world().tweens().play(eng::moveTo(o, o->rect.anchoredPosition + eng::Vec2{50, 0}, 1.0f));
        vase->interactable = false;  // the vase moves once
    });
    // Handing over the brick starts the play by itself after a short delay; the start button
    // remains the way to start without it.
    bindBrickToBoy([this] { startSoon(300); });
    bindStartBtn();
}

void StageTubo::PushStart() {
    kit::fire(animator, hasRenga ? "renga_clear" : "renga_miss");
    kit::setShown(startBtn, false);
}

}  // namespace th
