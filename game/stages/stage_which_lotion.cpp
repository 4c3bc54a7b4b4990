/*
 * Hands out the lotion and the crowbar, takes them at the drop spots, and picks the outcome from
 * where the lotion lies and whether the lid is open. Lotion drops go through place, while a
 * crowbar drop opens the lid. FinishLotionSet and the lid drop each check the other's flag, so
 * whichever comes second asks for the start. PushStart reads lotion_set, lid_open and
 * lotion_set_low and fires one trigger.
 */
#include "game/stages/stage_which_lotion.h"

#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "game/core/item_ids.h"
#include "game/kit/kit.h"

namespace th {

ENG_REGISTER(StageWhichLotion)
void StageWhichLotion::describe(eng::TypeBuilder<StageWhichLotion>& t) {
    t.field("bag", &StageWhichLotion::bag, "the bag holding the lotion");
    t.field("bar", &StageWhichLotion::bar, "the crowbar in the fireplace");
    t.field("lotionPool", &StageWhichLotion::lotionPool, "lotion spot under the window");
    t.field("lotionPoolLow", &StageWhichLotion::lotionPoolLow, "lower circle");
    t.field("lotionPoolRight", &StageWhichLotion::lotionPoolRight, "right circle");
    t.field("lotionPoolLeft", &StageWhichLotion::lotionPoolLeft, "left circle");
    t.field("lid", &StageWhichLotion::lid, "the floor lid the crowbar opens");
    t.field("lotion_set", &StageWhichLotion::lotion_set, "lotion under the window");
    t.field("lotion_set_low", &StageWhichLotion::lotion_set_low, "lotion in the lower circle");
    t.field("lid_open", &StageWhichLotion::lid_open, "the lid is open");
    t.field("lotion_any_set", &StageWhichLotion::lotion_any_set, "some lotion placing has finished");
    t.method("LotionSet", &StageWhichLotion::LotionSet);
    t.method("LotionSetLow", &StageWhichLotion::LotionSetLow);
    t.method("LotionSetRight", &StageWhichLotion::LotionSetRight);
    t.method("LotionSetLeft", &StageWhichLotion::LotionSetLeft);
    t.method("FinishLotionSet", &StageWhichLotion::FinishLotionSet);
    // The first four names are those passed to place, the last four the outcomes PushStart chooses
    // from; a trigger added to either belongs in this list.
    t.fires("animator", {"lotion_set", "lotion_set_low", "lotion_set_right", "lotion_set_left", "lotion_miss", "clear", "jump_miss", "miss"});
}

void StageWhichLotion::start() {
    kit::onTap(this, bag, [this] {
        if (bagTaken_) return;
        bagTaken_ = true;
        kit::gainItem(ID_LOTION);
    });
    kit::onTap(this, bar, [this] { kit::take(bar, ID_BAR); });
    // The handler keeps the member pointer by value because it runs after start has returned; an
    // item other than the lotion is ignored.
    auto spot = [this](eng::Ref<RoomObjBtnCtrl>& target, void (StageWhichLotion::*set)()) {
        kit::onDrop(this, target, [this, set](int id) {
            if (id == ID_LOTION) (this->*set)();
        });
    };
    spot(lotionPool, &StageWhichLotion::LotionSet);
    spot(lotionPoolLow, &StageWhichLotion::LotionSetLow);
    spot(lotionPoolRight, &StageWhichLotion::LotionSetRight);
    spot(lotionPoolLeft, &StageWhichLotion::LotionSetLeft);
    kit::onDrop(this, lid, [this](int id) {
        if (id != ID_BAR) return;
        kit::playSE("tanse");
        kit::consumeDragged();
        kit::setShown(lid, false);
        lid_open = true;
        // With the lid opened first, lotion_any_set is still false here and FinishLotionSet asks
        // for the start instead.
        if (lotion_any_set) startWhenReady();
    });
    bindStartBtn();
}

void StageWhichLotion::resetStage() {
    world().log("called");
    lotion_set = false;
    lotion_set_low = false;
    lid_open = false;
    StageBase::resetStage();
}

void StageWhichLotion::LotionSet() {
    place("lotion_set");
    lotion_set = true;
}

void StageWhichLotion::LotionSetLow() {
    place("lotion_set_low");
    lotion_set_low = true;
}

// No flag records the right or left circle, so on their own they end as if there were no lotion:
// "jump_miss" with the lid open, "miss" with it shut.
void StageWhichLotion::LotionSetRight() { place("lotion_set_right"); }

void StageWhichLotion::LotionSetLeft() { place("lotion_set_left"); }

void StageWhichLotion::FinishLotionSet() {
    lotion_any_set = true;
    if (lid_open) startWhenReady();
}

void StageWhichLotion::startWhenReady() {
    startSoon(300);
}

void StageWhichLotion::PushStart() {
    // Lotion under the window decides first, whatever the lid's state. Lotion in the lower circle
    // counts only with the lid open: low and open gives "clear", low and shut gives "miss".
    if (lotion_set) kit::fire(animator, "lotion_miss");
    else if (lid_open) kit::fire(animator, lotion_set_low ? "clear" : "jump_miss");
    else kit::fire(animator, "miss");
    kit::setShown(startBtn, false);
}

}  // namespace th
