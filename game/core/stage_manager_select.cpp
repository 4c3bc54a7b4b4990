// Tap-then-tap: a tap on a filled item-bar slot chooses its item (the slot is highlighted); a second
// tap on it, a tap on an empty slot or a tap on bare floor lets go; a tap on a room object delivers
// the item there through the same path as a drag and drop: the item becomes the drag item, the
// object's drop stream fires (so the stage's own drop handlers decide), and the dragged picture is
// hidden as at the end of a drag.
#include "game/core/item_btn_ctrl.h"
#include "game/core/room_obj_btn_ctrl.h"
#include "game/core/stage_manager.h"

namespace th {

void StageManager::tapItemSlot(const ItemBtnCtrl* slot) {
    int index = -1;
    for (size_t i = 0; i < itemBtns.size(); ++i)
        if (itemBtns[i].get() == slot) index = static_cast<int>(i);
    if (index < 0) return;
    if (index == selectedSlot || !slot->hasItem()) deselectItem();
    else selectItemSlot(index);
}

void StageManager::selectItemSlot(int slot) {
    if (slot < 0 || slot >= static_cast<int>(itemBtns.size())) return;
    ItemBtnCtrl* chosen = itemBtns[slot].get();
    if (!chosen || !chosen->hasItem()) return;
    deselectItem();
    selectedSlot = slot;
    chosen->setSelected(true);
}

void StageManager::deselectItem() {
    if (selectedSlot >= 0 && selectedSlot < static_cast<int>(itemBtns.size()))
        if (ItemBtnCtrl* s = itemBtns[selectedSlot].get()) s->setSelected(false);
    selectedSlot = -1;
}

bool StageManager::useSelectedItemOn(RoomObjBtnCtrl& target, const eng::PointerEvent& e) {
    if (!HasSelectedItem()) return false;
    ItemBtnCtrl* slot = selectedSlot < static_cast<int>(itemBtns.size()) ? itemBtns[selectedSlot].get() : nullptr;
    deselectItem();
    if (!slot || !slot->thisItem) return false;
    // What a begin-drag, a drop on the object and an end-drag do, in that order.
    crntDragItem = slot->thisItem;
    world().log(crntDragItem->itemName + "をドラッグしました");
    target.onDrop(e);
    setDraggedItemImg(false);
    return true;
}

}  // namespace th
