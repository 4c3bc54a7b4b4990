/*
 * Wires the shelf's toys, the code lock and the boy's drop targets, and turns the player's
 * progress into one outcome trigger. start() binds the handlers, which record progress in bool
 * flags and in currentState; PushStart() reads currentState alone to choose the animation. The
 * bear and car taps together release the helicopter, the fallen car yields the battery, and
 * HeliSet() checks that the battery came first. Drops on the boy go through arm(), which stores
 * the new state and may ask for the start.
 */
#include "game/stages/stage_radicon.h"

#include "engine/anim/tween.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "game/core/item_ids.h"
#include "game/kit/kit.h"

namespace th {

ENG_REGISTER(StageRadicon)
void StageRadicon::describe(eng::TypeBuilder<StageRadicon>& t) {
    t.field("boy", &StageRadicon::boy, "the boy (drop target)");
    t.field("boyRadicon", &StageRadicon::boyRadicon, "the boy's remote control (drop target for battery and helicopter)");
    t.field("heliportCollision", &StageRadicon::heliportCollision, "the landing place (drop target for the helicopter)");
    t.field("startBtn", &StageRadicon::startBtn, "start button");
    t.field("airGunCollision", &StageRadicon::airGunCollision, "tap area of the air gun");
    t.field("scopeCollision", &StageRadicon::scopeCollision, "tap area of the scope");
    t.field("bearCollision", &StageRadicon::bearCollision, "tap area of the toy bear");
    t.field("carItemCollision", &StageRadicon::carItemCollision, "tap area of the toy car");
    t.field("carItemEdgeCollision", &StageRadicon::carItemEdgeCollision, "tap area of the car at the shelf's edge");
    t.field("carDropped", &StageRadicon::carDropped, "the car fallen to the floor");
    t.field("heliCollision", &StageRadicon::heliCollision, "tap area of the toy helicopter");
    t.field("airGun", &StageRadicon::airGun, "picture of the air gun");
    t.field("scope", &StageRadicon::scope, "picture of the scope");
    t.field("heliItem", &StageRadicon::heliItem, "picture of the helicopter");
    t.field("battery", &StageRadicon::battery, "picture of the battery");
    t.field("batteryFull", &StageRadicon::batteryFull, "the charged-battery sign");
    t.field("carItemEdge", &StageRadicon::carItemEdge, "the car at the shelf's edge");
    t.field("bear", &StageRadicon::bear, "the toy bear");
    t.field("car", &StageRadicon::car, "the toy car");
    t.field("animator", &StageRadicon::animator, "all animations of the stage");
    t.fires("animator", {"carDrop", "heliMiss", "heliSuccess", "setGun", "setScope", "setScopeGun", "clear", "miss0",
                         "miss1", "miss2"});
    t.field("boyImage", &StageRadicon::boyImage, "the boy's picture");
    t.field("bearTouched", &StageRadicon::bearTouched, "the bear has turned");
    t.field("carTouched", &StageRadicon::carTouched, "the car has been pushed");
    t.field("batterySet", &StageRadicon::batterySet, "the battery is in the remote control");
    t.field("getGun", &StageRadicon::getGun, "the air gun has been taken");
    t.field("getScope", &StageRadicon::getScope, "the scope has been taken");
    t.field("currentState", &StageRadicon::currentState, "None, HasGun, HasScope, HeliSuccess");
    t.field("passLockPanelCtrl", &StageRadicon::passLockPanelCtrl, "the four-symbol code lock panel");
    t.field("overRayManager", &StageRadicon::overRayManager, "the touch blocker");
    t.method("ActivateHeliItemCollision", &StageRadicon::ActivateHeliItemCollision);
    t.method("EnableTouchScreen", &StageRadicon::EnableTouchScreen);
    t.method("EnableCarDropped", &StageRadicon::EnableCarDropped);
    t.method("ChangeBoySprite", &StageRadicon::ChangeBoySprite);
}

void StageRadicon::start() {
    if (kit::hideStartBtn()) kit::setShown(startBtn, false);
    kit::onTap(this, bearCollision, [this] {
        if (bearTouched) return;
        eng::GameObject* b = bear.get();
        if (!b) return;
        // 70 degrees anticlockwise: the bear tips over backwards, off the helicopter.
        kit::turnBlockingTouch(this, b, -70, 0.5f, eng::Ease::InCubic, [this] {
            // Set in the callback handed to the turn and not at the tap, so the helicopter stays
            // locked while the bear is still moving.
            bearTouched = true;
            ActivateHeliItemCollision();
        });
    });
    kit::onTap(this, carItemCollision, [this] {
        if (carTouched) return;
        kit::slideBlockingTouch(this, car.get(), {58.3f, 0}, 0.5f, eng::Ease::InCubic, [this] {
            carTouched = true;
            kit::setShown(car, false);
            kit::setShown(carItemEdge, true);
            ActivateHeliItemCollision();
        });
    });
    // Only the animation starts here; EnableCarDropped() later swaps the car at the edge for the
    // fallen one that can be tapped.
    kit::onTap(this, carItemEdgeCollision, [this] { kit::fire(animator, "carDrop"); });
    kit::onTap(this, carDropped, [this] {
        // Turning off the raycast target keeps the emptied car in view but deaf to taps, so the
        // battery is handed out once.
        if (auto* b = carDropped.get())
            if (auto* img = b->gameObject()->getComponent<eng::Image>()) img->raycastTarget = false;
        kit::gainItem(ID_BATTERY);
        kit::setShown(battery, false);
    });
    kit::onTap(this, heliCollision, [this] {
        kit::gainItem(ID_HELI);
        kit::setShown(heliItem, false);
    });
    bindLockTap();
    kit::onTap(this, scopeCollision, [this] {
        // Own flag first, the other part's flag second; the air gun's handler passes the same two
        // the other way round.
        takeGunPart(ID_SCOPE, getScope, getGun);
        kit::setShown(scope, false);
    });
    kit::onTap(this, airGunCollision, [this] {
        takeGunPart(ID_AIRGUN, getGun, getScope);
        kit::setShown(airGun, false);
    });
    kit::onTap(this, startBtn, [this] {
        kit::playSE("btn");
        PushStart();
    });
    kit::onDrop(this, heliportCollision, [this](int id) { HeliSet(id); });
    kit::onDrop(this, boyRadicon, [this](int id) {
        // The battery is accepted only while the state is None; once the boy holds the gun,
        // dropping it here neither sets it nor uses it up.
        if (id == ID_BATTERY && currentState == State::None) {
            kit::playSE("setitem");
            batterySet = true;
            kit::setShown(batteryFull, true);
            // The sign goes after two seconds of real time, whatever the game speed.
            auto hide = eng::delayedCall(2, [sign = batteryFull] { kit::setShown(sign, false); });
            // Must come before play(), because the tween is moved away there and hide can no
            // longer be used.
            hide->ignoreTimeScale = true;
            world().tweens().play(std::move(hide));
            kit::jump(boyRadicon);
            kit::consumeDragged();
        }
        HeliSet(id);
    });
    kit::onDrop(this, boy, [this](int id) {
        // The scope on its own is accepted only after the gun, and it does not ask for the start
        // because the gun's drop already did. PushStart() reads the state when it runs: a scope
        // that lands before then turns HasGun into HasScope, so miss1 becomes clear.
        if (id == ID_AIRGUN) arm(State::HasGun, "setGun", true);
        else if (id == ID_SCOPE && currentState == State::HasGun) arm(State::HasScope, "setScope", false);
        else if (id == kAirGunWithScope) arm(State::HasScope, "setScopeGun", true);
    });
}

// Shared by both helicopter targets, and ignores other items before any sound or use. Without the
// battery the flight fails and currentState stays as it was; with it the state becomes
// HeliSuccess, which makes a later PushStart() fire miss0.
void StageRadicon::HeliSet(int itemID) {
    if (itemID != ID_HELI) return;
    kit::playSE("setitem");
    kit::consumeDragged();
    if (!batterySet) {
        kit::fire(animator, "heliMiss");
        kit::hideGameUI();
        return;
    }
    kit::fire(animator, "heliSuccess");
    currentState = State::HeliSuccess;
}

// The state is stored before the start is requested, since PushStart() picks its trigger from it.
void StageRadicon::arm(State state, const char* trigger, bool startsPlay) {
    kit::playSE("setitem");
    currentState = state;
    kit::consumeDragged();
    kit::fire(animator, trigger);
    if (startsPlay) kit::startSoon(this, 300, [this] { PushStart(); });
}

// Both moves call this from their callbacks and the second one passes the check, so the order is
// free: with the bear first it returns on carTouched, then the car's callback enables the tap.
void StageRadicon::ActivateHeliItemCollision() {
    if (!bearTouched || !carTouched) return;
    if (auto* b = heliCollision.get())
        if (auto* img = b->gameObject()->getComponent<eng::Image>()) img->raycastTarget = true;
}

void StageRadicon::EnableTouchScreen() {
    if (auto* o = overRayManager.get()) o->EnableTouchScreen(true);
}

void StageRadicon::EnableCarDropped() {
    kit::setShown(carItemEdge, false);
    kit::setShown(carDropped, true);
}

void StageRadicon::PushStart() {
    // Indexed by the value of State, so the order must follow the enum and a new state needs a new
    // entry: None (0) gives miss2, HasGun (1) miss1, HasScope (2) clear, HeliSuccess (3) miss0.
    static const char* kByState[] = {"miss2", "miss1", "clear", "miss0"};
    kit::fire(animator, kByState[static_cast<int>(currentState)]);
    kit::setShown(startBtn, false);
}

void StageRadicon::ChangeBoySprite(std::string sprite) {
    kit::jump(boy);
    kit::changeSprite(boyImage, {sprite}, 0);
}

}  // namespace th
