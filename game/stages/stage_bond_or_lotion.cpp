/*
 * Offers two liquids for one drop spot and maps the choice to an ending. Each liquid has its own
 * pair of methods: the Set method consumes the item, fires the placing animation and records a
 * flag, and the Finish method starts the play. PushStart then reads the two flags.
 */
#include "game/stages/stage_bond_or_lotion.h"

#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "game/core/item_ids.h"
#include "game/kit/kit.h"

namespace th {

ENG_REGISTER(StageBondOrLotion)
void StageBondOrLotion::describe(eng::TypeBuilder<StageBondOrLotion>& t) {
    t.field("bond_item", &StageBondOrLotion::bond_item, "the glue lying in the room");
    t.field("lotion_item", &StageBondOrLotion::lotion_item, "the lotion lying in the room");
    t.field("bondPool", &StageBondOrLotion::bondPool, "the spot under the window (drop target for either)");
    t.field("bond_set", &StageBondOrLotion::bond_set, "the glue is down");
    t.field("lotion_set", &StageBondOrLotion::lotion_set, "the lotion is down");
    t.method("BondSet", &StageBondOrLotion::BondSet);
    t.method("LotionSet", &StageBondOrLotion::LotionSet);
    t.method("FinishBondSet", &StageBondOrLotion::FinishBondSet);
    t.method("FinishLotionSet", &StageBondOrLotion::FinishLotionSet);
    t.fires("animator", {"bond_set", "lotion_set", "lotion_miss", "clear", "miss"});
}

void StageBondOrLotion::start() {
    kit::onTap(this, bond_item, [this] { kit::take(bond_item, ID_BOND); });
    kit::onTap(this, lotion_item, [this] { kit::take(lotion_item, ID_LOTION); });
    kit::onDrop(this, bondPool, [this](int id) {
        // Other items match neither branch and stay with the player.
        if (id == ID_BOND) BondSet();
        else if (id == ID_LOTION) LotionSet();
    });
    bindStartBtn();
}

void StageBondOrLotion::resetStage() {
    world().log("called");
    // Both flags are cleared ahead of the base reset; a leftover lotion_set would turn the next
    // attempt into "lotion_miss" even with glue down.
    bond_set = false;
    lotion_set = false;
    StageBase::resetStage();
}

void StageBondOrLotion::BondSet() {
    kit::fire(animator, "bond_set");
    // The result of hideStartBtn decides whether the game UI is hidden too; the item is consumed
    // and the flag set in either case.
    if (kit::hideStartBtn()) kit::hideGameUI();
    kit::consumeDragged();
    bond_set = true;
}

void StageBondOrLotion::LotionSet() {
    if (kit::hideStartBtn()) kit::hideGameUI();
    kit::fire(animator, "lotion_set");
    kit::consumeDragged();
    lotion_set = true;
}

void StageBondOrLotion::FinishBondSet() {
    // Does nothing when hideStartBtn returns false; otherwise the play is started with a delay of
    // 0.
    if (kit::hideStartBtn()) startAfter(0);
}

void StageBondOrLotion::FinishLotionSet() {
    if (kit::hideStartBtn()) startAfter(0);
}

void StageBondOrLotion::PushStart() {
    // Lotion is tested first, so it decides the ending even if bond_set is also true. Glue alone
    // gives "clear", and neither flag gives "miss".
    if (lotion_set) kit::fire(animator, "lotion_miss");
    else kit::fire(animator, bond_set ? "clear" : "miss");
    kit::setShown(startBtn, false);
}

}  // namespace th
