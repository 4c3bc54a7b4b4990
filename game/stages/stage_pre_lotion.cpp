/*
 * Guides the player from opening a box to pouring its lotion, then plays a win or a loss depending
 * only on lotion_set. Both drop targets share lotionSet, which plays the pouring, sets the flag
 * and removes the pointer. ShowStartBtn is registered by name and leads on to PushStart, which
 * clears the game UI and both start pictures.
 */
#include "game/stages/stage_pre_lotion.h"

#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "game/core/item_ids.h"
#include "game/core/stage_manager.h"
#include "game/kit/kit.h"

namespace th {

ENG_REGISTER(StagePreLotion)
void StagePreLotion::describe(eng::TypeBuilder<StagePreLotion>& t) {
    t.field("box", &StagePreLotion::box, "the cardboard box");
    t.field("boxOpen", &StagePreLotion::boxOpen, "the opened box");
    t.field("lotionItem", &StagePreLotion::lotionItem, "the lotion in the box");
    t.field("boy", &StagePreLotion::boy, "the boy (drop target for the lotion)");
    t.field("lotionPool", &StagePreLotion::lotionPool, "the spot under the window (drop target for the lotion)");
    t.field("PreLotionTuto", &StagePreLotion::PreLotionTuto, "pointer to where the lotion goes");
    t.field("dummyStartBtn", &StagePreLotion::dummyStartBtn, "start picture without function");
    t.field("lotion_get", &StagePreLotion::lotion_get, "the lotion has been taken");
    t.field("lotion_set", &StagePreLotion::lotion_set, "the lotion has been poured");
    t.method("lotionSet", &StagePreLotion::lotionSet);
    t.method("ShowStartBtn", &StagePreLotion::ShowStartBtn);
    t.fires("animator", {"lotion_set", "lotion_clear", "lotion_miss_laugh"});
}

void StagePreLotion::start() {
    // When stages start by themselves, the picture that imitates a start button has no place on
    // screen either.
    if (kit::hideStartBtn()) kit::setShown(dummyStartBtn, false);
    kit::onTap(this, box, [this] {
        kit::playSE("tanse");
        kit::setShown(boxOpen.get(), true);
    });
    kit::onTap(this, lotionItem, [this] {
        // The flag makes the pickup happen once, so repeated taps cannot add a second lotion.
        if (lotion_get) return;
        lotion_get = true;
        kit::take(lotionItem, ID_LOTION);
        auto* sm = StageManager::Instance();
        // The pointer is a help for early stages only: ID 5 shows it and ID 6 does not. Without a
        // stage manager it is left as it was.
        if (sm && sm->CrntStageID() < 6) kit::setShown(PreLotionTuto.get(), true);
    });
    kit::onDrop(this, boy, [this](int) { lotionSet(); });
    kit::onDrop(this, lotionPool, [this](int) { lotionSet(); });
    bindStartBtn();
}

void StagePreLotion::resetStage() {
    world().log("called");
    // Both flags must be cleared for a replay: a leftover lotion_get would block the pickup, and a
    // leftover lotion_set would win without pouring.
    lotion_get = false;
    lotion_set = false;
    StageBase::resetStage();
}

void StagePreLotion::lotionSet() {
    place("lotion_set");
    lotion_set = true;
    kit::setShown(PreLotionTuto.get(), false);
}

void StagePreLotion::ShowStartBtn() {
    kit::startSoonOrShow(this, 0, startBtn, [this] { PushStart(); });
}

void StagePreLotion::PushStart() {
    kit::hideGameUI();
    kit::fire(animator, lotion_set ? "lotion_clear" : "lotion_miss_laugh");
    kit::setShown(startBtn, false);
    kit::setShown(dummyStartBtn, false);
}

}  // namespace th
