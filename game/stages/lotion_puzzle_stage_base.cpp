/*
 * Carries one flag, lotion_set, from the drop of the lotion to the choice of the ending. An
 * accepted drop on the boy or the pool runs lotionSet, which calls place and raises the flag.
 * FinishLotionSet then passes the subclass's delay to startSoon, and PushStart reads the flag to
 * pick the animation.
 */
#include "game/stages/lotion_puzzle_stage_base.h"

#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "game/core/item_ids.h"
#include "game/kit/kit.h"

namespace th {

ENG_REGISTER(LotionPuzzleStageBase)
void LotionPuzzleStageBase::describe(eng::TypeBuilder<LotionPuzzleStageBase>& t) {
    t.field("boy", &LotionPuzzleStageBase::boy, "the boy (drop target for the lotion)");
    t.field("lotionPool", &LotionPuzzleStageBase::lotionPool, "the spot under the window (drop target for the lotion)");
    t.field("lotion_set", &LotionPuzzleStageBase::lotion_set, "the lotion has been poured");
    t.method("lotionSet", &LotionPuzzleStageBase::lotionSet);
    t.method("FinishLotionSet", &LotionPuzzleStageBase::FinishLotionSet);
}

void LotionPuzzleStageBase::bindLotionDrops(bool lotionOnly) {
    auto pour = [this, lotionOnly](int item) {
        // With lotionOnly false the item ID does not matter: whatever is dropped pours.
        if (!lotionOnly || item == ID_LOTION) lotionSet();
    };
    kit::onDrop(this, boy, pour);
    kit::onDrop(this, lotionPool, pour);
}

void LotionPuzzleStageBase::resetStage() {
    world().log("called");
    // Lowered again so that a new try without pouring ends in "lotion_miss_laugh".
    lotion_set = false;
    StageBase::resetStage();
}

void LotionPuzzleStageBase::lotionSet() {
    place("lotion_set");
    lotion_set = true;
}

void LotionPuzzleStageBase::FinishLotionSet() {
    startSoon(startDelayMs());
}

void LotionPuzzleStageBase::PushStart() {
    kit::fire(animator, lotion_set ? "lotion_clear" : "lotion_miss_laugh");
    kit::setShown(startBtn, false);
}

}  // namespace th
