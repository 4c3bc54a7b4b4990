#include "game/stages/stage_tubo.h"

#include "engine/anim/tween.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "game/stages/stage_kit.h"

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
}

void StageTubo::onButton(const eng::Ref<eng::Button>& b, std::function<void()> fn) {
    if (auto* btn = b.get()) btn->onClick().subscribe(this, [fn](const eng::Unit&) { fn(); });
}

void StageTubo::start() {
    if (kit::hideStartBtn()) kit::setShown(startBtn, false);
    onButton(rengaItemCollision, [this] {
        kit::gainItem(ID_RENGA);
        kit::setShown(renga_item, false);
    });
    onButton(rengaTrapCollision, [this] {
        kit::fire(animator, "miss_tubo");
        kit::hideGameUI();
    });
    kit::onTap(this, passLockCollision, [this] {
        kit::playSE("btn");
        if (auto* panel = _passLockPanelCtrl.get()) panel->showPanel();
    });
    auto layDown = [this](eng::Ref<eng::Button>& book, eng::ObjRef& lying) {
        onButton(book, [&book, &lying] {
            kit::playSE("tanse");
            kit::setShown(book, false);
            kit::setShown(lying.get(), true);
        });
    };
    layDown(hon_up, hon_tower1);
    layDown(hon_middle, hon_tower2);
    auto curtain = [this](eng::Ref<eng::Button>& tap, eng::Ref<eng::Button>& closedHalf, bool shown) {
        onButton(tap, [&closedHalf, shown] {
            kit::playSE("curtain");
            kit::setShown(closedHalf, shown);
        });
    };
    curtain(curtainLeft, curtainLeft, false);
    curtain(curtainRight, curtainRight, false);
    curtain(curtainLeftOpen, curtainLeft, true);
    curtain(curtainRightOpen, curtainRight, true);
    onButton(kabin, [this] {
        auto* vase = kabin.get();
        if (!vase || !vase->interactable) return;
        eng::GameObject* o = vase->gameObject();
        world().tweens().play(eng::moveTo(o, o->rect.anchoredPosition + eng::Vec2{50, 0}, 1.0f));
        vase->interactable = false;  // the vase moves once
    });
    kit::onDrop(this, boy, [this](int) {
        kit::logDrop(this, boy);
        kit::playSE("setitem");
        giveBrickToBoy();
        if (kit::hideStartBtn()) {
            kit::hideGameUI();
            kit::later(this, 300, [this] { PushStart(); });
        }
    });
    kit::onTap(this, startBtn, [this] {
        kit::playSE("btn");
        PushStart();
    });
}

void StageTubo::PushStart() {
    kit::fire(animator, hasRenga ? "renga_clear" : "renga_miss");
    kit::setShown(startBtn, false);
}

}  // namespace th
