/*
 * Plays two puzzles side by side in one room. In the first, update() counts _timer down while the
 * window is open, the timer's subscriber sets isHideSun, and that flag decides what the binoculars
 * show when dropped on the sky. In the second, gun and scope dropped on the boy set setGun and
 * clear, which PushStart turns into the outcome animation. The flags are the only link between the
 * handlers and the later steps.
 */
#include "game/stages/stage_sougan.h"

#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "game/core/item_ids.h"
#include "game/core/stage_manager.h"
#include "game/kit/kit.h"

namespace th {

ENG_REGISTER(StageSougan)
void StageSougan::describe(eng::TypeBuilder<StageSougan>& t) {
    t.field("boy", &StageSougan::boy, "the boy (drop target)");
    t.field("startBtn", &StageSougan::startBtn, "start button");
    t.field("sky", &StageSougan::sky, "the sky outside the window (drop target for the binoculars)");
    t.field("sogankyo_item", &StageSougan::sogankyo_item, "the binoculars to pick up");
    t.field("airgun", &StageSougan::airgun, "the air gun to pick up");
    t.field("scope", &StageSougan::scope, "the scope to pick up");
    t.field("passLockPanelCtrl", &StageSougan::passLockPanelCtrl, "the code lock panel");
    t.field("sogankyoView", &StageSougan::sogankyoView, "the view through the binoculars");
    t.field("window", &StageSougan::window, "the window prop (open or shut)");
    t.field("objectTransform", &StageSougan::objectTransform, "the sun, its start point, its end point");
    t.field("animator", &StageSougan::animator, "gun and outcome animations");
    t.field("setGun", &StageSougan::setGun, "the boy holds the air gun");
    t.field("clear", &StageSougan::clear, "the boy holds gun and scope");
    t.field("getGun", &StageSougan::getGun, "the air gun has been taken");
    t.field("getScope", &StageSougan::getScope, "the scope has been taken");
    t.field("isHideSun", &StageSougan::isHideSun, "the sun has gone");
    t.method("OpenSogankyoView", &StageSougan::OpenSogankyoView);
}

void StageSougan::start() {
    kit::bindStartBtn(this, startBtn, [this] { PushStart(); });
    kit::onTap(this, sogankyo_item, [this] {
        kit::gainItem(ID_SOGANKYO);
        kit::setShown(sogankyo_item, false);
    });
    kit::onTap(this, airgun, [this] {
        // The flag of the part being taken goes first and the other part's flag second; the
        // scope's handler passes the same two the other way round.
        takeGunPart(ID_AIRGUN, getGun, getScope);
        kit::setShown(airgun, false);
    });
    kit::onTap(this, scope, [this] {
        takeGunPart(ID_SCOPE, getScope, getGun);
        kit::setShown(scope, false);
    });
    // Order matters for separate parts: a scope dropped before the gun matches no branch, so it is
    // neither consumed nor counted.
    kit::onDrop(this, boy, [this](int id) {
        if (id == ID_AIRGUN) {
            kit::playSE("setitem");
            setGun = true;
            kit::fire(animator, "setGun");
            kit::consumeDragged();
            // PushStart reads the flags when it runs, not now, so a scope dropped during this
            // delay still counts. That is why the scope branch schedules no start of its own.
            kit::startSoon(this, 500, [this] { PushStart(); });
        } else if (id == ID_SCOPE && setGun) {
            kit::playSE("setitem");
            clear = true;
            kit::fire(animator, "setScope");
            kit::consumeDragged();
        } else if (id == kAirGunWithScope) {
            kit::playSE("setitem");
            // setGun is not touched on this path, so gunOutcome has to judge by clear.
            clear = true;
            kit::fire(animator, "setScopeGun");
            kit::consumeDragged();
            kit::startSoon(this, 500, [this] { PushStart(); });
        }
    });
    kit::onDrop(this, sky, [this](int id) {
        if (id != ID_SOGANKYO) return;
        if (isHideSun) {
            kit::fire(animator, "password");  // the binoculars stay in the bar
        } else {
            kit::fire(animator, "taiyo_miss");
            if (auto* sm = StageManager::Instance()) sm->removeItem(*sm->crntDragItem);
            kit::hideGameUI();
        }
        // Runs for both outcomes, so the dragged picture disappears even when the binoculars are
        // kept.
        if (auto* sm = StageManager::Instance()) sm->setDraggedItemImg(false);
    });
    bindLockTap();
    // The starting value is the base for the sun's progress in moveSun.
    fullTime_ = _timer->get();
    _timer->subscribe(this, [this](const float& left) {
        // Once the flag is set, later ticks return here, so the change and its log line happen
        // only at the first value of 10 or less.
        if (isHideSun || left > kSunGoneAt) return;
        isHideSun = true;
        world().log("太陽消えました");
    });
}

void StageSougan::update() { moveSun(world().clock().deltaTime); }

// The sun moves only while the window stands open, from its start point to its end point.
void StageSougan::moveSun(float dt) {
    auto* w = window.get();
    // Returning before the timer is touched pauses the countdown while the window is shut. The
    // size check protects the three indexed reads below.
    if (!w || !w->isOpen || _timer->get() < 0 || objectTransform.size() < 3) return;
    _timer->set(_timer->get() - dt);
    eng::GameObject *sun = objectTransform[0].get(), *from = objectTransform[1].get(), *to = objectTransform[2].get();
    // The timer has already advanced here, so a missing sun or end point stops only the movement;
    // isHideSun can still become true. The last test avoids a division by zero.
    if (!sun || !from || !to || fullTime_ <= 0) return;
    // Progress runs from 0 to about 1. With a full time of 25 and 10 left, k = 15 / 25 = 0.6, so
    // the sun counts as gone after 60% of its way.
    float k = (fullTime_ - _timer->get()) / fullTime_;
    eng::Vec2 a = from->rect.anchoredPosition, b = to->rect.anchoredPosition;
    sun->rect.anchoredPosition = a + (b - a) * k;
}

void StageSougan::PushStart() {
    kit::fire(animator, kit::gunOutcome(clear, setGun));
    kit::setShown(startBtn, false);
}

void StageSougan::OpenSogankyoView() { kit::setShown(sogankyoView.get(), true); }

}  // namespace th
