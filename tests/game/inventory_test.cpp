// The inventory and dragging: the bar, the slots' pointer rules, drops, the get-item panel with its
// merges, and the item pictures.
#include <gtest/gtest.h>

#include "engine/scene/scene_manager.h"
#include "engine/ui/event_system.h"
#include "engine/ui/widgets.h"
#include "game/core/item_btn_ctrl.h"
#include "game/core/panels/get_item_panel_ctrl.h"
#include "game/core/panels/no_get_item_panel_ctrl.h"
#include "game/core/room_obj_btn_ctrl.h"
#include "game/core/sprite_manager.h"
#include "game/core/stage_base.h"
#include "game/core/stage_manager.h"
#include "tests/game/support/main_scene.h"

namespace th {
namespace {

using test::GameWorld;
using test::loadMain;

const std::string kSlot = "GameUI/child/ItemBar/ItemBtn";
std::string slot(int i) { return kSlot + std::to_string(i); }

// The picture is a child of the slot, so it can be hidden or made transparent while the slot
// itself stays in place.
eng::Image* slotImage(GameWorld& g, int i) { return g.find(slot(i) + "/itemImg")->getComponent<eng::Image>(); }

// Keeps the order of the inventory, which is also the order of the slots, so comparing the result
// checks position as well as content.
std::vector<int> held(StageManager* sm) {
    std::vector<int> ids;
    for (auto& item : sm->crntItemList) ids.push_back(item.spriteID);
    return ids;
}

TEST(ItemBar, ShowsTheFirstItemsAndKeepsTheRest) {
    GameWorld g;
    StageManager* sm = loadMain(g);
    sm->startStage(3);
    // Eight items against six slots: 37 and 45 are held but have no slot yet.
    for (int id : {7, 15, 21, 24, 30, 33, 37, 45}) sm->addItem(id);
    EXPECT_EQ(sm->crntItemList.size(), 8u);
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(g.shown(slot(i) + "/itemImg"));
        EXPECT_EQ(slotImage(g, i)->sprite, "item" + std::to_string(held(sm)[i]));
    }
    // An Item freshly made from the id is enough to remove the held one. With 7 and 15 gone the
    // rest move up two places, so 37 and 45 land in slots 4 and 5.
    sm->removeItem(Item::fromID(7));
    sm->removeItem(Item::fromID(15));
    EXPECT_EQ(slotImage(g, 4)->sprite, "item37");
    EXPECT_EQ(slotImage(g, 5)->sprite, "item45");
    sm->removeItem(Item::fromID(99));  // not held: nothing changes
    EXPECT_EQ(held(sm), (std::vector<int>{21, 24, 30, 33, 37, 45}));
}

TEST(ItemBar, EmptySlotsHideTheirPicture) {
    GameWorld g;
    StageManager* sm = loadMain(g);
    sm->startStage(3);
    sm->addItem(7);
    EXPECT_TRUE(g.shown(slot(0) + "/itemImg"));
    EXPECT_FALSE(g.shown(slot(1) + "/itemImg"));
    // Starting a stage empties the inventory, and the bar has to follow by hiding the old picture.
    sm->startStage(4);
    EXPECT_TRUE(sm->crntItemList.empty());
    EXPECT_FALSE(g.shown(slot(0) + "/itemImg"));
}

TEST(Dragging, ReleasingOverTheFloorLeavesTheInventory) {
    GameWorld g;
    StageManager* sm = loadMain(g);
    sm->startStage(3);
    sm->addItem(7);
    sm->addItem(15);
    EXPECT_FALSE(sm->HasDragItem());
    // The floor takes no item, so the drag ends with the inventory as it was, the dragged picture
    // gone and the slot's picture opaque again.
    g.drag(slot(0), "StageListWrap/ScopeGunStage/room0/floor");
    EXPECT_TRUE(g.logged("item7をドラッグしました"));
    EXPECT_EQ(held(sm), (std::vector<int>{7, 15}));
    EXPECT_FALSE(g.shown("GameUI/DraggedItemImg"));
    EXPECT_FLOAT_EQ(slotImage(g, 0)->color.a, 1);
    // The drag item stays set for the rest of the play.
    ASSERT_TRUE(sm->HasDragItem());
    // The item is still set after the release, so HasDragItem tells that something was dragged in
    // this play, not that a drag is under way. The next startStage clears it.
    EXPECT_EQ(sm->crntDragItem->spriteID, 7);
    sm->startStage(3);
    EXPECT_FALSE(sm->HasDragItem());
}

TEST(Dragging, ThePictureFollowsTheFingerAndTheSlotLooksEmpty) {
    GameWorld g;
    StageManager* sm = loadMain(g);
    sm->startStage(3);
    sm->addItem(33);
    eng::GameObject* from = g.find(slot(0));
    // Pointer events take world coordinates, so the centre of the slot can be used as the touch
    // point directly.
    eng::Vec2 start = from->worldBounds().center();
    g.world().events().pointerDown(start);
    // A frame runs after each pointer event, so press, move and release are seen one after another
    // and not in the same frame.
    g.step();
    g.world().events().pointerMove(start + eng::Vec2{0, -300});
    g.step();
    EXPECT_TRUE(g.shown("GameUI/DraggedItemImg"));
    eng::GameObject* picture = g.find("GameUI/DraggedItemImg");
    EXPECT_EQ(picture->getComponent<eng::Image>()->sprite, "item33");
    EXPECT_NEAR(picture->worldPosition().y, start.y - 300, 0.01);
    // While the item is dragged its slot is made to look empty through the alpha; the release sets
    // it back to 1.
    EXPECT_FLOAT_EQ(slotImage(g, 0)->color.a, 0);
    g.world().events().pointerUp(start + eng::Vec2{0, -300});
    g.step();
    EXPECT_FALSE(g.shown("GameUI/DraggedItemImg"));
    EXPECT_FLOAT_EQ(slotImage(g, 0)->color.a, 1);
}

TEST(Dragging, TapsOnTheBarCountOnlyBeforeTheFirstDrag) {
    GameWorld g;
    StageManager* sm = loadMain(g);
    sm->startStage(3);
    sm->addItem(7);
    int taps = 0;
    // Slots 0 and 1 share one counter, so a tap reported by the empty slot would show up as well.
    for (int i = 0; i < 2; ++i)
        sm->itemBtns[i]->OnClick().subscribe([&](const eng::Unit&) { ++taps; });
    g.tap(slot(1));  // empty slot
    EXPECT_EQ(taps, 0);
    g.tap(slot(0));
    EXPECT_EQ(taps, 1);
    // The item goes back to its slot after this drag, so the tap that follows hits a filled slot
    // and is still not reported.
    g.drag(slot(0), "StageListWrap/ScopeGunStage/room0/floor");
    g.tap(slot(0));
    EXPECT_EQ(taps, 1);
}

TEST(Dragging, OnlyTheStageDecidesWhatIsUsed) {
    GameWorld g;
    StageManager* sm = loadMain(g);
    sm->startStage(3);
    // A room object that takes only the brick, the way stages write their drop handlers.
    eng::GameObject* target = g.find("StageListWrap/ScopeGunStage/room0");
    // Added while the stage is running, which keeps the test independent of the objects the stage
    // itself brings.
    auto* obj = target->addComponent<RoomObjBtnCtrl>();
    obj->OnDropItem()
        .where([sm](const eng::Unit&) { return sm->HasDragItem(); })
        .subscribe(obj, [sm](const eng::Unit&) {
            // FinishDragging is what takes the dragged item out of the inventory. A handler that
            // does not call it, as for item 15, leaves the item with the player.
            if (sm->crntDragItem->spriteID == 7) sm->FinishDragging();
        });
    sm->addItem(15);
    sm->addItem(7);
    g.drag(slot(0), "StageListWrap/ScopeGunStage/room0");
    EXPECT_EQ(held(sm), (std::vector<int>{15, 7}));
    // Item 7 was added second, so it lies in slot 1. Using it leaves 15 in slot 0 and slot 1
    // without a picture.
    g.drag(slot(1), "StageListWrap/ScopeGunStage/room0");
    EXPECT_EQ(held(sm), (std::vector<int>{15}));
    EXPECT_FALSE(g.shown("GameUI/DraggedItemImg"));
    EXPECT_FALSE(g.shown(slot(1) + "/itemImg"));
}

TEST(Dragging, ADropOnASlotIsOnlyLogged) {
    GameWorld g;
    StageManager* sm = loadMain(g);
    sm->startStage(3);
    sm->addItem(7);
    sm->addItem(15);
    // Both items keep their places: a drop on a filled slot neither swaps nor merges them.
    g.drag(slot(0), slot(1));
    EXPECT_TRUE(g.logged("itemBtn[1]にドロップされました"));
    EXPECT_EQ(held(sm), (std::vector<int>{7, 15}));
    EXPECT_FLOAT_EQ(slotImage(g, 1)->color.a, 1);
}

TEST(GetItemPanel, ShowsTheItemWithItsSound) {
    GameWorld g;
    StageManager* sm = loadMain(g);
    sm->startStage(3);
    g.clearEvents();
    // One call adds the item, opens the panel with its picture and plays the sound; closing the
    // panel afterwards adds just the button sound.
    sm->AddItemPanel(33);
    EXPECT_EQ(held(sm), (std::vector<int>{33}));
    EXPECT_TRUE(g.shown("Panel/SafeArea/GetItemPanel"));
    EXPECT_EQ(g.find("Panel/SafeArea/GetItemPanel/Window/ItemImg")->getComponent<eng::Image>()->sprite, "item33");
    EXPECT_EQ(g.soundIds(), (std::vector<std::string>{"getitem"}));
    g.step();
    g.tap("Panel/SafeArea/GetItemPanel/Window/CloseBtn");
    EXPECT_FALSE(g.shown("Panel/SafeArea/GetItemPanel"));
    EXPECT_EQ(g.soundIds(), (std::vector<std::string>{"getitem", "btn"}));
}

TEST(GetItemPanel, AMergeReplacesEverythingHeld) {
    struct Case {
        const char* name;
        // A pointer to member lets the same steps run for all three flags; panel->*c.flag picks
        // the one the row names.
        bool GetItemPanelCtrl::*flag;
        int merged;
    } cases[] = {{"air gun and scope", &GetItemPanelCtrl::isMergeAirGun, 3},
                 {"water gun and hot sauce", &GetItemPanelCtrl::isMergeWaterGun, 119},
                 {"water gun and milk", &GetItemPanelCtrl::isMergeWaterGunMilk, 120}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameWorld g;
        StageManager* sm = loadMain(g);
        sm->startStage(3);
        sm->addItem(7);
        sm->addItem(1);
        GetItemPanelCtrl* panel = GetItemPanelCtrl::instance();
        ASSERT_TRUE(panel);
        // The flag is set before the panel opens, but the merge takes place when the panel is
        // closed.
        panel->*c.flag = true;
        sm->AddItemPanel(2);
        g.step();
        g.clearEvents();
        g.tap("Panel/SafeArea/GetItemPanel/Window/CloseBtn");
        // Items 7, 1 and 2 were held, and all of them give way to the merged item, including 7,
        // which has no part in the merge.
        EXPECT_EQ(held(sm), (std::vector<int>{c.merged}));
        EXPECT_TRUE(g.shown("Panel/SafeArea/GetItemPanel"));
        EXPECT_EQ(g.find("Panel/SafeArea/GetItemPanel/Window/ItemImg")->getComponent<eng::Image>()->sprite,
                  "item" + std::to_string(c.merged));
        // The order matters: first the close button, then the panel opening again for the merged
        // item.
        EXPECT_EQ(g.soundIds(), (std::vector<std::string>{"btn", "getitem"}));
        // The flag must be cleared by the merge; left set, the next close would merge again
        // instead of closing the panel.
        EXPECT_FALSE(panel->*c.flag);
        EXPECT_EQ(slotImage(g, 0)->sprite, "item" + std::to_string(c.merged));
        EXPECT_FALSE(g.shown(slot(1) + "/itemImg"));
        g.tap("Panel/SafeArea/GetItemPanel/Window/CloseBtn");
        EXPECT_FALSE(g.shown("Panel/SafeArea/GetItemPanel"));
        EXPECT_EQ(held(sm), (std::vector<int>{c.merged}));
    }
}

TEST(GetItemPanel, TheTutorialFlagStaysSet) {
    GameWorld g;
    StageManager* sm = loadMain(g);
    sm->startStage(0);
    GetItemPanelCtrl::instance()->nextRengaTuto = true;
    sm->AddItemPanel(7);
    // Unlike the merge flags, this one is not used up by closing the panel, and the item held
    // stays as it is.
    GetItemPanelCtrl::instance()->hidePanel();
    EXPECT_TRUE(GetItemPanelCtrl::instance()->nextRengaTuto);
    EXPECT_EQ(held(sm), (std::vector<int>{7}));
}

TEST(NoGetItemPanel, OpensAndClosesWithTheButtonSound) {
    GameWorld g;
    loadMain(g);
    g.clearEvents();
    g.find("Panel/SafeArea/NoGetItemPanel")->getComponent<NoGetItemPanelCtrl>()->showPanel();
    EXPECT_TRUE(g.shown("Panel/SafeArea/NoGetItemPanel"));
    g.step();
    g.tap("Panel/SafeArea/NoGetItemPanel/Window/CloseBtn");
    EXPECT_FALSE(g.shown("Panel/SafeArea/NoGetItemPanel"));
    // Opening and closing play the button sound once each.
    EXPECT_EQ(g.soundIds(), (std::vector<std::string>{"btn", "btn"}));
}

// A room object with no tap behaviour answers a tap with a hop that lands where it began; one the
// stage listens to, or one under a button, does not move; a drop while it is in the air lands it
// at once; the hop makes no sound and changes nothing the stage keeps.
TEST(RoomObjects, OnlyThoseWithNoTapBehaviourHopWhenTapped) {
    GameWorld g;
    StageManager* sm = loadMain(g);
    sm->startStage(3);
    eng::GameObject* room = g.find("StageListWrap/ScopeGunStage/room0");
    // Makes a 200 by 200 target in the room. With x at 100, 400 and 700 the three do not overlap,
    // so a tap at the centre of one cannot land on another.
    auto makeTarget = [&](const std::string& name, float x) {
        eng::GameObject* o = g.world().createObject(name, room);
        // With both anchors and the pivot on the same corner, anchoredPosition is the plain offset
        // from the room's corner, so the positions checked below are the numbers given here.
        o->rect.anchorMin = o->rect.anchorMax = o->rect.pivot = {0, 0};
        o->rect.anchoredPosition = {x, 1300};
        o->rect.sizeDelta = {200, 200};
        o->addComponent<eng::Image>();
        return o->addComponent<RoomObjBtnCtrl>();
    };
    RoomObjBtnCtrl* dropOnly = makeTarget("dropOnly", 100);
    RoomObjBtnCtrl* tappable = makeTarget("tappable", 400);
    RoomObjBtnCtrl* underButton = makeTarget("underButton", 700);
    // The button sits on the same object as the room control, so it is the one that should answer
    // the tap.
    underButton->gameObject()->addComponent<eng::Button>();
    int taps = 0;
    // Listening to OnClick is what gives this target a tap behaviour. The drop subscription below
    // does not count as one, so dropOnly still hops.
    tappable->OnClick().subscribe(tappable, [&](const eng::Unit&) { ++taps; });
    int drops = 0;
    dropOnly->OnDropItem().subscribe(dropOnly, [&](const eng::Unit&) { ++drops; });
    g.step();
    const std::string at = "StageListWrap/ScopeGunStage/room0/";
    g.clearEvents();
    for (const char* name : {"dropOnly", "tappable", "underButton"}) g.tap(at + name);
    // Six frames after the taps the hop is still under way; the 30 frames stepped further down are
    // enough for it to end.
    g.step(6);
    // A smaller y is higher on the screen here.
    EXPECT_LT(dropOnly->gameObject()->rect.anchoredPosition.y, 1300) << "in the air";
    EXPECT_EQ(tappable->gameObject()->rect.anchoredPosition, (eng::Vec2{400, 1300}));
    EXPECT_EQ(underButton->gameObject()->rect.anchoredPosition, (eng::Vec2{700, 1300}));
    EXPECT_EQ(taps, 1);
    g.step(30);
    EXPECT_EQ(dropOnly->gameObject()->rect.anchoredPosition, (eng::Vec2{100, 1300})) << "landed where it began";
    EXPECT_TRUE(g.soundIds().empty());

    g.tap(at + "dropOnly");
    // Brings the target into the middle of a second hop, so that the drop meets it away from its
    // resting place.
    g.step(6);
    sm->addItem(7);
    g.drag(slot(0), at + "dropOnly");
    EXPECT_EQ(drops, 1);
    EXPECT_EQ(dropOnly->gameObject()->rect.anchoredPosition, (eng::Vec2{100, 1300})) << "the drop lands it";
    // More frames after the landing show that the interrupted hop does not go on and move the
    // target again.
    g.step(30);
    EXPECT_EQ(dropOnly->gameObject()->rect.anchoredPosition, (eng::Vec2{100, 1300}));
}

TEST(ItemPictures, IdsOutsideTheTableShowPictureZero) {
    GameWorld g;
    loadMain(g);
    SpriteManager* sprites = SpriteManager::Instance();
    ASSERT_TRUE(sprites);
    struct Case {
        int id;
        const char* sprite;
    } cases[] = {{-1, "item0"}, {500, "item0"}, {121, "item0"}, {0, "item0"}, {7, "item7"}, {120, "item120"}};
    for (auto& c : cases) EXPECT_EQ(sprites->getItemSprite(c.id), c.sprite) << c.id;
}

TEST(ItemField, SceneValuesAreCheckedAgainstThePictures) {
    // An id of -1 means that the field is expected to stay empty, as for null. In the rows with ok
    // set to false, itemName and id are not looked at.
    struct Case {
        const char* value;
        bool ok;
        const char* itemName;
        int id;
    } cases[] = {
        {"7", true, "item7", 7},
        {"{\"spriteID\": 15}", true, "item15", 15},
        {"{\"itemName\": \"lotion\", \"spriteID\": 15}", true, "lotion", 15},
        {"null", true, "", -1},
        {"500", false, "", 0},
        {"\"brick\"", false, "", 0},
        {"{\"spriteID\": 7, \"colour\": 1}", false, "", 0},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.value);
        GameWorld g;
        // The value is pasted into the scene text unquoted, so each row has to be a complete JSON
        // value; that is why the brick row carries its own quotes.
        std::string text = std::string("{\"scene\": \"T\", \"objects\": [{\"name\": \"Slot\", \"components\": "
                                       "[{\"type\": \"ItemBtnCtrl\", \"thisItem\": ") +
                           c.value + "}]}]}";
        std::vector<eng::SceneError> errors;
        auto tpl = g.world().scenes().loader()->compileText(text, "items.json", errors);
        // A refused value fails the whole scene: no template comes back. Refused are an id without
        // a picture, a plain string and an object with an unknown key.
        EXPECT_EQ(tpl != nullptr, c.ok);
        if (!c.ok) {
            ASSERT_FALSE(errors.empty());
            // The message must name the field, so that the faulty place in a scene can be found.
            EXPECT_NE(errors.front().text().find("/thisItem"), std::string::npos) << errors.front().text();
            continue;
        }
        g.world().scenes().instantiate(*tpl);
        auto* btn = g.find("Slot")->getComponent<ItemBtnCtrl>();
        // Tells an empty field from a filled one: the null row has id -1 and must give no item,
        // while the other accepted rows must give one.
        EXPECT_EQ(btn->thisItem.has_value(), c.id >= 0);
        if (btn->thisItem) {
            // Where the scene gives no name, it is made from the id, as item7 from 7; a name that
            // is given, such as lotion, is kept.
            EXPECT_EQ(btn->thisItem->itemName, c.itemName);
            EXPECT_EQ(btn->thisItem->spriteID, c.id);
        }
    }
}

}  // namespace
}  // namespace th
