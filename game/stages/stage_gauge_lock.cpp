/*
 * Runs a room where a lit candle burns down as the player moves between rooms. Dropping the
 * lighter on the tall candle shows its flame, and room moves made while it burns lower a counter;
 * at zero candleShorten swaps the tall candle for the short one. The lock tap only opens its
 * panel, and the lotion drops are bound by the base class.
 */
#include "game/stages/stage_gauge_lock.h"

#include "engine/scene/type_builder.h"
#include "game/core/item_ids.h"
#include "game/kit/kit.h"

namespace th {

ENG_REGISTER(StageGaugeLock)
void StageGaugeLock::describe(eng::TypeBuilder<StageGaugeLock>& t) {
    t.field("lighter_item", &StageGaugeLock::lighter_item, "the lighter");
    t.field("lotion_item", &StageGaugeLock::lotion_item, "the lotion in the cupboard");
    t.field("candleLong", &StageGaugeLock::candleLong, "the tall candle (drop target for the lighter)");
    t.field("candleFire", &StageGaugeLock::candleFire, "the candle's flame");
    t.field("candleShort", &StageGaugeLock::candleShort, "the burnt-down candle: its shape gives the gauge levels");
    t.field("passLockCollision", &StageGaugeLock::passLockCollision, "the gauge lock on the cupboard");
    t.field("nextRoomButton", &StageGaugeLock::nextRoomButton, "the button that moves to the next room");
    t.field("NumberOfMovesToRightRoom", &StageGaugeLock::NumberOfMovesToRightRoom,
            "room moves with the lit candle until it has burnt down");
    t.field("passLockPanelCtrl", &StageGaugeLock::passLockPanelCtrl, "the gauge lock panel");
    t.method("candleShorten", &StageGaugeLock::candleShorten);
}

void StageGaugeLock::start() {
    bindStartBtn();
    kit::onTap(this, lighter_item, [this] { kit::take(lighter_item, ID_LIGHTER); });
    kit::onTap(this, lotion_item, [this] { kit::take(lotion_item, ID_LOTION); });
    kit::onTap(this, passLockCollision, [this] {
        kit::playSE("btn");
        if (auto* panel = passLockPanelCtrl.get()) panel->showPanel();
    });
    kit::onTap(this, nextRoomButton, [this] {
        bool burning = candleLong && candleLong->gameObject()->activeSelf() && kit::isShown(candleFire);
        // Moves made before the candle is lit do not count. With a count of 2, the first lit move
        // leaves 1, and the second reaches 0 and shortens the candle within the same tap.
        if (burning && NumberOfMovesToRightRoom > 0) --NumberOfMovesToRightRoom;
        if (NumberOfMovesToRightRoom <= 0) candleShorten();
    });
    kit::onDrop(this, candleLong, [this](int item) {
        // Other items leave before consumeDragged, so this handler does not use them up.
        if (item != ID_LIGHTER) return;
        kit::playSE("fire");
        kit::setShown(candleFire, true);
        kit::consumeDragged();
    });
    bindLotionDrops(true);
}

void StageGaugeLock::candleShorten() {
    // With the tall candle inactive the burning test fails, so the countdown ends here.
    kit::setShown(candleLong, false);
    kit::setShown(candleShort, true);
}

}  // namespace th
