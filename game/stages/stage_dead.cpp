/*
 * Builds a fake scene on the floor in a fixed order: chalk, then ketchup, then the boy. What is
 * visible serves as the state, so there are no separate flags: the handlers and PushStart ask
 * isShown about the floor objects. BoyLayYuka is reached by a delayed call or by a tap on the
 * outline, and it schedules the start. Ketchup given to the seated boy goes straight to another
 * ending.
 */
#include "game/stages/stage_dead.h"

#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "game/core/item_ids.h"
#include "game/kit/kit.h"

namespace th {

ENG_REGISTER(StageDead)
void StageDead::describe(eng::TypeBuilder<StageDead>& t) {
    t.field("chalkWhite", &StageDead::chalkWhite, "the white chalk");
    t.field("ketchup", &StageDead::ketchup, "the ketchup");
    t.field("chalkCollider", &StageDead::chalkCollider, "the floor spot (drop target for chalk and ketchup)");
    t.field("boySittingCol", &StageDead::boySittingCol, "the seated boy (drop target)");
    t.field("chalkYuka", &StageDead::chalkYuka, "the chalk outline on the floor (tap: the boy lies down)");
    t.field("ketchupYuka", &StageDead::ketchupYuka, "the ketchup on the floor");
    t.field("boyYuka", &StageDead::boyYuka, "the boy lying in the outline");
    t.field("boySit", &StageDead::boySit, "the boy seated");
    t.field("boy_hasKetchapp", &StageDead::boy_hasKetchapp, "the boy holding the ketchup");
    t.method("BoyLayYuka", &StageDead::BoyLayYuka);
}

void StageDead::start() {
    bindStartBtn();
    kit::onTap(this, chalkWhite, [this] { kit::take(chalkWhite, ID_CHALKWHITE); });
    kit::onTap(this, ketchup, [this] { kit::take(ketchup, ID_KETCHUP); });
    // The outline is held as a plain object, so its tap component is looked up here; if the object
    // or the component is absent, no tap is bound.
    if (chalkYuka)
        if (auto* tap = chalkYuka->getComponent<RoomObjBtnCtrl>())
            kit::onTap(this, eng::Ref<RoomObjBtnCtrl>(tap), [this] {
                if (kit::isShown(ketchupYuka) && kit::isShown(chalkYuka)) BoyLayYuka();
            });
    kit::onDrop(this, chalkCollider, [this](int item) {
        if (item == ID_CHALKWHITE) {
            kit::playSE("tanse");
            kit::setShown(chalkYuka.get(), true);
            kit::consumeDragged();
        } else if (item == ID_KETCHUP && kit::isShown(chalkYuka)) {
            kit::playSE("tanse");
            kit::setShown(ketchupYuka.get(), true);
            kit::consumeDragged();
            // A tap on the outline may lay the boy down before this delayed call runs; the check
            // at the top of BoyLayYuka then makes the late call do nothing.
            kit::startSoon(this, 1000, [this] { BoyLayYuka(); });
        }
        // The drop spot is removed once both layers are down. After chalk alone it has to stay, or
        // the ketchup would have no target.
        if (kit::isShown(ketchupYuka) && kit::isShown(chalkYuka)) kit::setShown(chalkCollider, false);
    });
    kit::onDrop(this, boySittingCol, [this](int item) {
        if (item != ID_KETCHUP) return;
        kit::playSE("tanse");
        kit::consumeDragged();
        kit::setShown(boySit.get(), false);
        kit::setShown(boy_hasKetchapp.get(), true);
        kit::setShown(startBtn, false);
        kit::hideGameUI();
        // Fired directly instead of through PushStart, which is why the button and the game UI are
        // hidden here.
        kit::fire(animator, "ketchappATK");
    });
}

void StageDead::BoyLayYuka() {
    if (kit::isShown(boyYuka)) return;  // already lying down: the start is on its way
    kit::setShown(boyYuka.get(), true);
    kit::setShown(boySit.get(), false);
    startSoon(1000);
}

void StageDead::PushStart() {
    if (kit::isShown(boyYuka))
        if (auto* a = animator.get()) a->setBool("setItem", true);
    kit::fire(animator, "start");
    kit::setShown(startBtn, false);
}

}  // namespace th
