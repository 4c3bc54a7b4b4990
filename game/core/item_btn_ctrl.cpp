/*
 * Keeps one slot's item, picture and highlight in step and republishes pointer events as streams.
 * setItemBtn fills the slot and initItemBtn empties it, and both go through setSelected so that
 * flag and highlight change together. A drag makes the picture transparent at its start; its end
 * or a drop restores the colour before listeners are told.
 */
#include "game/core/item_btn_ctrl.h"

#include "engine/scene/type_builder.h"
#include "game/core/sprite_manager.h"
#include "game/core/stage_manager.h"

namespace th {

ENG_REGISTER(ItemBtnCtrl)
void ItemBtnCtrl::describe(eng::TypeBuilder<ItemBtnCtrl>& t) {
    t.field("itemName", &ItemBtnCtrl::itemName, "scene label (no behaviour)");
    t.field("itemImg", &ItemBtnCtrl::itemImg, "the image showing the slot's item");
    t.field("thisItem", &ItemBtnCtrl::thisItem, "the item in this slot, or null");
    t.field("selectedMark", &ItemBtnCtrl::selectedMark, "highlight shown while the slot is chosen for tap-then-tap");
    t.field("isSelected", &ItemBtnCtrl::isSelected, "the slot's item is chosen for tap-then-tap");
    t.method("initItemBtn", &ItemBtnCtrl::initItemBtn);
}

void ItemBtnCtrl::setItemBtn(const Item& item) {
    // Setting an equal item again keeps the selection, so the comparison has to come before
    // thisItem is overwritten.
    if (thisItem != item) setSelected(false);
    thisItem = item;
    if (auto* img = itemImg.get()) {
        img->sprite = SpriteManager::spriteFor(item.spriteID);
        img->gameObject()->setActive(true);
    }
}

void ItemBtnCtrl::initItemBtn() {
    setSelected(false);
    thisItem.reset();
    if (auto* img = itemImg.get()) img->gameObject()->setActive(false);
}

void ItemBtnCtrl::setSelected(bool on) {
    isSelected = on;
    if (eng::GameObject* mark = selectedMark.get()) mark->setActive(on);
}

void ItemBtnCtrl::setImgColor(eng::Color c) {
    if (auto* img = itemImg.get()) img->color = c;
}

void ItemBtnCtrl::onPointerClick(const eng::PointerEvent&) {
    StageManager* sm = StageManager::Instance();
    // While the stage manager holds a dragged item, the click is not published, but tapItemSlot is
    // still called.
    bool dragged = sm && sm->HasDragItem();
    if (hasItem() && !dragged) onClickSbj.onNext(eng::Unit{});
    if (sm) sm->tapItemSlot(this);
}

// Canvas coordinates are the world positions of this engine: no camera conversion is needed.
void ItemBtnCtrl::onBeginDrag(const eng::PointerEvent& e) {
    if (!hasItem()) return;
    setImgColor({1, 1, 1, 0});  // the slot looks empty while its item is carried
    onBeginDragSbj.onNext(e.position);
}

void ItemBtnCtrl::onDrag(const eng::PointerEvent& e) {
    if (hasItem()) onDragSbj.onNext(e.position);
}

void ItemBtnCtrl::onEndDrag(const eng::PointerEvent&) {
    // The colour is restored even when the slot was emptied during the drag. setItemBtn does not
    // touch the colour, so the next item would otherwise be drawn transparent.
    setImgColor(eng::Color::white());
    if (hasItem()) onEndDragSbj.onNext(eng::Unit{});
}

void ItemBtnCtrl::onDrop(const eng::PointerEvent&) {
    setImgColor(eng::Color::white());
    // Published for an empty slot too, unlike the drag streams, which need an item.
    onDropSbj.onNext(eng::Unit{});
}

}  // namespace th
