/*
 * Offers floor trap stages the steps they combine: placing an item by animation, sliding an object
 * aside, changing room and starting at once or after a delay. The starts end in the concrete
 * stage's PushStart.
 */
#include "game/stages/floor_trap_stage_base.h"

#include "engine/anim/tween.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "game/core/dir_type.h"
#include "game/core/stage_manager.h"
#include "game/kit/kit.h"

namespace th {

ENG_REGISTER(FloorTrapStageBase)
void FloorTrapStageBase::describe(eng::TypeBuilder<FloorTrapStageBase>& t) {
    t.field("startBtn", &FloorTrapStageBase::startBtn, "start button");
    t.field("animator", &FloorTrapStageBase::animator, "placing and outcome animations");
    t.method("PushStart", &FloorTrapStageBase::PushStart);
    t.method("ChangeNextRoom", &FloorTrapStageBase::ChangeNextRoom);
}

void FloorTrapStageBase::ChangeNextRoom() {
    if (auto* sm = StageManager::Instance()) sm->changeRoom(DirType::R);
}

void FloorTrapStageBase::bindStartBtn() {
    kit::bindStartBtn(this, startBtn, [this] { PushStart(); });
}

void FloorTrapStageBase::place(const std::string& trigger) {
    kit::fire(animator, trigger);
    kit::consumeDragged();
}

void FloorTrapStageBase::slide(const eng::Ref<RoomObjBtnCtrl>& target, float dx, bool& moving) {
    RoomObjBtnCtrl* t = target.get();
    // Without a target the flag stays as it was, since no tween would come to clear it.
    if (!t) return;
    eng::GameObject* o = t->gameObject();
    moving = true;
    // The goal is measured from the present position: x 100 with dx -50 ends at 50, and +50 brings
    // it back. A call during a slide would measure from a point on the way, so callers should test
    // moving first.
    eng::Vec2 to = o->rect.anchoredPosition;
    to.x += dx;
    auto tween = eng::moveTo(o, to, 1.0f);
    // Writes through the caller's reference, so moving must be a variable that outlives the tween,
    // such as a stage field, and not a local.
    tween->onComplete = [&moving] { moving = false; };
    world().tweens().play(std::move(tween));
}

void FloorTrapStageBase::startSoon(double ms) {
    kit::startSoon(this, ms, [this] { PushStart(); });
}

void FloorTrapStageBase::startAfter(double ms) {
    kit::later(this, ms, [this] { PushStart(); });
}

}  // namespace th
