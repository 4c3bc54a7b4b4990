/*
 * Hides a lotion behind a sliding television and decides the ending from two flags: whether the
 * lotion was poured and whether the television is out of place. Both drop targets lead to
 * lotionSet, which plays the pouring and sets lotion_set. FinishLotionSet then asks for the start
 * without delay, and PushStart reads both flags.
 */
#include "game/stages/stage_lotion.h"

#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "game/core/item_ids.h"
#include "game/kit/kit.h"

namespace th {

ENG_REGISTER(StageLotion)
void StageLotion::describe(eng::TypeBuilder<StageLotion>& t) {
    t.field("TVset", &StageLotion::TVset, "the television that slides aside");
    t.field("lotion", &StageLotion::lotion, "the lotion behind the television");
    t.field("ItemImage", &StageLotion::ItemImage, "the lotion's picture (its parent is hidden when taken)");
    t.field("boy", &StageLotion::boy, "the boy (drop target for the lotion)");
    t.field("lotionPool", &StageLotion::lotionPool, "the spot under the window (drop target for the lotion)");
    t.field("lotion_set", &StageLotion::lotion_set, "the lotion has been poured");
    t.field("tv_aside", &StageLotion::tv_aside, "the television stands moved aside");
    t.field("tv_moving", &StageLotion::tv_moving, "the television is sliding or the play has started (taps ignored)");
    t.method("lotionSet", &StageLotion::lotionSet);
    t.method("FinishLotionSet", &StageLotion::FinishLotionSet);
    t.fires("animator", {"lotion_set", "lotion_miss_laugh", "lotion_miss_angly", "lotion_clear"});
}

void StageLotion::start() {
    kit::onTap(this, TVset, [this] {
        // One flag blocks taps both during a slide and after PushStart has set it.
        if (tv_moving) return;
        // The direction comes from the old position: the first tap moves by -100 and the next by
        // +100, back to the start. tv_aside flips at once, so it describes where the slide is
        // heading.
        slide(TVset, tv_aside ? 100.0f : -100.0f, tv_moving);
        tv_aside = !tv_aside;
    });
    kit::onTap(this, lotion, [this] {
        kit::gainItem(ID_LOTION);
        if (eng::Image* img = ItemImage.get()) kit::setShown(img->gameObject()->parent(), false);
    });
    kit::onDrop(this, boy, [this](int) { lotionSet(); });
    kit::onDrop(this, lotionPool, [this](int) { lotionSet(); });
    bindStartBtn();
}

void StageLotion::resetStage() {
    world().log("called");
    lotion_set = false;
    tv_aside = false;
    StageBase::resetStage();
}

void StageLotion::lotionSet() {
    place("lotion_set");
    lotion_set = true;
}

void StageLotion::FinishLotionSet() {
    startSoon(0);
}

void StageLotion::PushStart() {
    tv_moving = true;  // the television stays where it is from now on
    // Without lotion the television does not matter. With lotion poured, a television left aside
    // loses and one put back wins.
    if (!lotion_set) kit::fire(animator, "lotion_miss_laugh");
    else kit::fire(animator, tv_aside ? "lotion_miss_angly" : "lotion_clear");
    kit::setShown(startBtn, false);
}

}  // namespace th
