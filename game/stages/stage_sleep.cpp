/*
 * Draws a four-digit code for the curtains, lets the player collect the gun and scope, and arms
 * the boy with them. start() writes the digits first, then binds the lock, the pickups and the
 * drops. arm() moves currentState on and may ask for the start, and PushStart() derives the
 * outcome from that state. CurtainClose() is a separate ending that does not look at the state.
 */
#include "game/stages/stage_sleep.h"

#include "engine/scene/type_builder.h"
#include "engine/platform/platform.h"
#include "engine/scene/world.h"
#include "game/core/item_ids.h"
#include "game/kit/kit.h"

namespace th {

ENG_REGISTER(StageSleep)
void StageSleep::describe(eng::TypeBuilder<StageSleep>& t) {
    t.field("boy", &StageSleep::boy, "the boy (drop target)");
    t.field("airGun_Item", &StageSleep::airGun_Item, "the air gun to pick up");
    t.field("scope_item", &StageSleep::scope_item, "the scope to pick up");
    t.field("startBtn", &StageSleep::startBtn, "start button");
    t.field("CurtainNumText", &StageSleep::CurtainNumText, "the four digits written on the curtains");
    t.field("CurtainNum", &StageSleep::CurtainNum, "the digits drawn for this play");
    t.field("animator", &StageSleep::animator, "gun and outcome animations");
    t.fires("animator", {"setGun", "setScope", "setScopeGun", "clear", "miss0", "miss1", "SleepMiss"});
    t.field("boyImage", &StageSleep::boyImage, "the boy's picture");
    t.field("boySprite", &StageSleep::boySprite, "the boy's picture variants");
    t.field("getGun", &StageSleep::getGun, "the air gun has been taken");
    t.field("getScope", &StageSleep::getScope, "the scope has been taken");
    t.field("currentState", &StageSleep::currentState, "what the boy holds: None, HasGun, HasScope");
    t.field("_fourPassLockPanelCtrl", &StageSleep::_fourPassLockPanelCtrl, "the four-symbol code lock panel");
    t.method("CurtainClose", &StageSleep::CurtainClose);
    t.method("ChangeBoySprite", &StageSleep::ChangeBoySprite);
}

void StageSleep::start() {
    if (kit::hideStartBtn()) kit::setShown(startBtn, false);
    drawCode();
    bindLockTap();
    kit::onTap(this, scope_item, [this] {
        // takeGunPart() gets this part's own flag first and the other part's second, so the air
        // gun's call has them swapped.
        takeGunPart(ID_SCOPE, getScope, getGun);
        kit::setShown(scope_item, false);
    });
    kit::onTap(this, airGun_Item, [this] {
        takeGunPart(ID_AIRGUN, getGun, getScope);
        kit::setShown(airGun_Item, false);
    });
    kit::onDrop(this, boy, [this](int id) {
        if (id == ID_AIRGUN) arm(State::HasGun, "setGun", true);
        else if (id == ID_SCOPE && currentState == State::HasGun) arm(State::HasScope, "setScope", false);
        else if (id == kAirGunWithScope) arm(State::HasScope, "setScopeGun", true);
    });
    kit::onStartTap(this, startBtn, [this] { PushStart(); });
}

void StageSleep::drawCode() {
    for (size_t i = 0; i < CurtainNum.size(); ++i) {
        // The upper bound is exclusive, giving 0 to 9. Each digit is drawn on its own, so repeats
        // and leading zeros such as 0, 7, 7, 3 can occur. A missing text is skipped, but its digit
        // is still stored.
        CurtainNum[i] = world().platform().randomRange(0, 10);
        if (i < CurtainNumText.size())
            if (auto* text = CurtainNumText[i].get()) text->text = std::to_string(CurtainNum[i]);
    }
}

void StageSleep::arm(State state, const char* trigger, bool startsPlay) {
    kit::playSE("setitem");
    currentState = state;
    kit::consumeDragged();
    kit::fire(animator, trigger);
    if (startsPlay) kit::startSoon(this, 500, [this] { PushStart(); });
}

// Registered in describe() so that it can be called by name; it fires its own trigger and hides
// the game UI without going through PushStart().
void StageSleep::CurtainClose() {
    kit::fire(animator, "SleepMiss");
    kit::hideGameUI();
}

void StageSleep::PushStart() {
    // At most one of the two tests is true: HasScope gives (true, false), HasGun (false, true) and
    // None (false, false).
    kit::fire(animator, kit::gunOutcome(currentState == State::HasScope, currentState == State::HasGun));
    kit::setShown(startBtn, false);
}

void StageSleep::ChangeBoySprite(std::string sprite) {
    kit::jump(boy);
    kit::changeSprite(boyImage, {sprite}, 0);
}

}  // namespace th
