/*
 * Shows the item just obtained and, on closing, carries out follow-up work that stages request by
 * setting flags. Stages reach the panel through instance, which works even before its first
 * showing. A merge request makes hidePanel replace the inventory and show this same panel again
 * with the merged item, so the player closes it twice in a row.
 */
#include "game/core/panels/get_item_panel_ctrl.h"

#include "engine/scene/type_builder.h"
#include "game/core/panels/first_stage_hand.h"
#include "game/core/panels/panel_base.h"
#include "engine/scene/world.h"
#include "game/core/item_ids.h"
#include "game/core/sprite_manager.h"
#include "game/core/stage_manager.h"
#include "game/presentation/audio_manager.h"

namespace th {

ENG_REGISTER(GetItemPanelCtrl)
void GetItemPanelCtrl::describe(eng::TypeBuilder<GetItemPanelCtrl>& t) {
    t.field("closeBtn", &GetItemPanelCtrl::closeBtn, "closes the panel");
    t.field("itemImg", &GetItemPanelCtrl::itemImg, "shows the item just obtained");
    t.field("nextRengaTuto", &GetItemPanelCtrl::nextRengaTuto, "on close, fire \"next\" on RengaTuto");
    t.field("isMergeAirGun", &GetItemPanelCtrl::isMergeAirGun, "on close, merge the inventory into item 3");
    t.field("isMergeWaterGun", &GetItemPanelCtrl::isMergeWaterGun, "on close, merge the inventory into item 119");
    t.field("isMergeWaterGunMilk", &GetItemPanelCtrl::isMergeWaterGunMilk,
            "on close, merge the inventory into item 120");
    t.field("RengaTuto", &GetItemPanelCtrl::RengaTuto, "tutorial hand animation of the first stage");
    t.fires("RengaTuto", {"next"});
    t.method("showPanel", &GetItemPanelCtrl::showPanel);
    t.method("hidePanel", &GetItemPanelCtrl::hidePanel);
}

GetItemPanelCtrl* GetItemPanelCtrl::instance() {
    // A panel never shown may not have run awake, so the scene is searched and the result
    // remembered. A failed search stores null, and the next call searches again.
    if (GetItemPanelCtrl* live = instance_.get()) return live;
    eng::World* w = eng::World::current();
    GetItemPanelCtrl* found = w ? w->findFirst<GetItemPanelCtrl>(true) : nullptr;
    instance_.set(found);
    return found;
}

void GetItemPanelCtrl::awake() {
    GetItemPanelCtrl* live = instance_.get();
    // The first live panel keeps the role; a later duplicate destroys its own object and returns
    // before it can overwrite instance_.
    if (live && live != this) {
        world().destroy(gameObject());
        return;
    }
    instance_.set(this);
}

void GetItemPanelCtrl::start() {
    onButtonTap(this, closeBtn, [this] {
        hidePanel();
    });
}

void GetItemPanelCtrl::showPanel(int itemID) {
    playSound("getitem");
    gameObject()->setActive(true);
    // If the image reference is unset, the panel still opens, just without a new picture.
    if (auto* img = itemImg.get()) img->sprite = SpriteManager::spriteFor(itemID);
}

void GetItemPanelCtrl::hidePanel() {
    // Must come before the merges below: mergeInto shows the panel again, and hiding afterwards
    // would make the merged item vanish at once.
    gameObject()->setActive(false);
    if (nextRengaTuto) {
        // Looked up when first needed and then kept, because the hand belongs to another scene
        // file. If it is not found, the trigger is skipped.
        if (!RengaTuto.get())
            if (eng::GameObject* hand = findFirstStageHand(world())) RengaTuto = eng::Ref<eng::Animator>(hand->getComponent<eng::Animator>());
        if (auto* a = RengaTuto.get()) a->setTrigger("next");
    }
    if (isMergeAirGun) {
        // Cleared before merging, so closing the panel that shows the merged item does not merge
        // again.
        isMergeAirGun = false;
        mergeInto(kAirGunWithScope);
    }
    if (isMergeWaterGun) {
        isMergeWaterGun = false;
        mergeInto(ID_WATERGUN_RED);
    }
    // The flags are handled in turn. If several were set, each merge would discard the item made
    // by the one before, leaving only the last.
    if (isMergeWaterGunMilk) {
        isMergeWaterGunMilk = false;
        mergeInto(ID_WATERGUN_MILK);
    }
}

// Empties the whole inventory, not only the parts used, then adds the merged item and shows it.
// Without a StageManager nothing is changed, and the request is already spent.
void GetItemPanelCtrl::mergeInto(int itemID) {
    StageManager* sm = StageManager::Instance();
    if (!sm) {
        world().log("GetItemPanelCtrl: no StageManager to merge the items into item" + std::to_string(itemID));
        return;
    }
    sm->crntItemList.clear();
    sm->updateItemBtns();
    sm->addItem(itemID);
    showPanel(itemID);
}

}  // namespace th
