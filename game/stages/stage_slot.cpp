/*
 * Runs the slot-machine room as a chain: a tap takes the coin, dropping it on the machine sets
 * coin_in and fires "goSlot", and the play ends in SlotClear or SlotGameOver. Those two share the
 * coroutine endPlay and differ only in the animator trigger they pass. PushStart is the separate
 * path for starting without playing: it fires "miss" at once.
 */
#include "game/stages/stage_slot.h"

#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "game/core/item_ids.h"
#include "game/kit/kit.h"

namespace th {

ENG_REGISTER(StageSlot)
void StageSlot::describe(eng::TypeBuilder<StageSlot>& t) {
    t.field("boy", &StageSlot::boy, "the boy");
    t.field("coinItem", &StageSlot::coinItem, "the coin");
    t.field("slotMachine", &StageSlot::slotMachine, "the slot machine (drop target for the coin)");
    t.field("slotGamePanel", &StageSlot::slotGamePanel, "the slot machine panel");
    t.field("RightBtn", &StageSlot::RightBtn, "the button to the room on the right");
    t.field("coin_in", &StageSlot::coin_in, "the coin is in the machine");
    t.method("ShowSlotPanel", &StageSlot::ShowSlotPanel);
}

void StageSlot::start() {
    bindStartBtn();
    kit::onTap(this, coinItem, [this] { kit::take(coinItem, ID_COIN); });
    kit::onDrop(this, slotMachine, [this](int item) {
        // Any other item returns before consumeDragged, so it is not used up and nothing in the
        // room changes.
        if (item != ID_COIN) return;
        kit::playSE("setitem");
        kit::setTappable(startBtn, false);
        if (auto* b = RightBtn.get()) b->interactable = false;
        coin_in = true;
        kit::fire(animator, "goSlot");
        kit::consumeDragged();
    });
    // A panel closed during play comes back with a tap on the machine; nothing else leads on.
    kit::onTap(this, slotMachine, [this] {
        // A tap is ignored before the coin is in, without a panel, or while the panel is already
        // showing.
        if (!coin_in || !slotGamePanel || kit::isShown(slotGamePanel)) return;
        kit::playSE("btn");
        ShowSlotPanel();
    });
}

void StageSlot::resetStage() {
    world().log("called");
    // Left true, this would let a tap on the machine open the panel before a coin goes in.
    coin_in = false;
    StageBase::resetStage();
}

void StageSlot::ShowSlotPanel() { kit::setShown(slotGamePanel.get(), true); }

void StageSlot::PushStart() {
    kit::fire(animator, "miss");
    kit::setShown(startBtn, false);
}

// The trigger pointer is read only after the 1.5 second wait, so it must outlive the coroutine's
// suspension. Both callers pass string literals, which do.
eng::Routine StageSlot::endPlay(const char* trigger) {
    co_await eng::WaitSeconds{1.5f};
    kit::setShown(startBtn, false);
    kit::setShown(RightBtn, false);
    kit::setShown(slotGamePanel.get(), false);
    kit::fire(animator, trigger);
}

eng::Routine StageSlot::SlotClear() { return endPlay("slotClear"); }

eng::Routine StageSlot::SlotGameOver() { return endPlay("slotMiss"); }

}  // namespace th
