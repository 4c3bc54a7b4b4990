// The inventory, the item bar and the dragged picture.
#include <algorithm>

#include "game/core/item_btn_ctrl.h"
#include "game/core/panels/get_item_panel_ctrl.h"
#include "game/core/sprite_manager.h"
#include "game/core/stage_manager.h"

namespace th {

// The list has no limit of its own. With five slots and six items the sixth is held but not shown,
// and it moves into view when an earlier one is removed.
void StageManager::addItem(int itemID) {
    crntItemList.push_back(Item::fromID(itemID));
    updateItemBtns();
}

void StageManager::AddItemPanel(int itemID) {
    // Prefers the registered controller, so the item goes into the inventory in play even if the
    // call was made on another object.
    StageManager* sm = Instance();
    if (!sm) sm = this;
    sm->addItem(itemID);
    if (auto* panel = sm->getItemPanel.get()) panel->showPanel(itemID);
    else world().log("StageManager: getItemPanel is not set");
}

void StageManager::removeItem(const Item& deleteItem) {
    // Removes the first equal item, so a duplicate stays; later items move one slot to the left.
    auto it = std::find(crntItemList.begin(), crntItemList.end(), deleteItem);
    if (it != crntItemList.end()) crntItemList.erase(it);
    updateItemBtns();
}

void StageManager::FinishDragging() {
    if (crntDragItem) removeItem(*crntDragItem);
    else updateItemBtns();
    setDraggedItemImg(false);
}

void StageManager::setDraggedItemImg(bool isOn) {
    eng::Image* img = DraggedItemImg.get();
    if (!img) return;
    // The sprite is set before the picture is shown, so the previous item does not appear.
    if (isOn && crntDragItem) img->sprite = SpriteManager::spriteFor(crntDragItem->spriteID);
    img->gameObject()->setActive(isOn);
}

void StageManager::updateItemBtns() {
    for (size_t i = 0; i < itemBtns.size(); ++i) {
        ItemBtnCtrl* slot = itemBtns[i].get();
        if (!slot) continue;
        if (i < crntItemList.size()) slot->setItemBtn(crntItemList[i]);
        else slot->initItemBtn();
    }
    // A chosen slot that lost its item (or got another one) is let go.
    if (HasSelectedItem()) {
        ItemBtnCtrl* chosen = selectedSlot < static_cast<int>(itemBtns.size()) ? itemBtns[selectedSlot].get() : nullptr;
        if (!chosen || !chosen->hasItem() || !chosen->selected()) deselectItem();
    }
}

}  // namespace th
