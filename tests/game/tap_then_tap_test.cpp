// Tap-then-tap: choosing an item with a tap on its slot, letting go of it, and delivering it to a room
// object with a second tap, which must behave exactly as a drag and drop onto that object.
#include <gtest/gtest.h>

#include <memory>

#include "engine/ui/widgets.h"
#include "game/core/item_btn_ctrl.h"
#include "game/core/room_obj_btn_ctrl.h"
#include "game/core/stage_manager.h"
#include "tests/game/support/main_scene.h"

namespace th {
namespace {

using test::GameWorld;
using test::loadMain;

const std::string kRoom = "StageListWrap/ScopeGunStage/room0";
std::string slot(int i) { return "GameUI/child/ItemBar/ItemBtn" + std::to_string(i); }

std::vector<int> held(StageManager* sm) {
    std::vector<int> ids;
    for (auto& item : sm->crntItemList) ids.push_back(item.spriteID);
    return ids;
}

// A room object that takes only the brick, written the way stages write their handlers; returns
// the count of its taps.
std::shared_ptr<int> addBrickTaker(GameWorld& g, StageManager* sm, const std::string& name) {
    auto taps = std::make_shared<int>(0);
    eng::GameObject* o = g.world().createObject(name, g.find(kRoom));
    o->rect.sizeDelta = {200, 200};
    o->addComponent<eng::Image>();
    auto* obj = o->addComponent<RoomObjBtnCtrl>();
    obj->OnClick().subscribe(obj, [taps](const eng::Unit&) { ++*taps; });
    obj->OnDropItem()
        .where([sm](const eng::Unit&) { return sm->HasDragItem(); })
        .subscribe(obj, [sm](const eng::Unit&) {
            if (sm->crntDragItem->spriteID != 7) return;
            sm->playSE("setitem");
            sm->FinishDragging();
        });
    g.step();
    return taps;
}

TEST(TapThenTap, ChoosingAndLettingGo) {
    struct Case {
        const char* name;
        std::vector<std::string> taps;  // after a tap on slot 0
        int selected;
    } cases[] = {
        {"the tap chooses the slot", {}, 0},
        {"a second tap on it lets go", {slot(0)}, -1},
        {"a tap on another filled slot chooses that one", {slot(1)}, 1},
        {"a tap on an empty slot lets go", {slot(3)}, -1},
        {"a tap on bare floor lets go", {kRoom}, -1},
        {"a button (the hint list) keeps the choice", {"GameUI/child/HintBtn"}, 0},
        {"choose again after letting go", {slot(0), slot(0)}, 0},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameWorld g;
        StageManager* sm = loadMain(g);
        sm->startStage(3);
        for (int id : {7, 15, 21}) sm->addItem(id);
        g.step();
        g.tap(slot(0));
        for (auto& t : c.taps) g.tap(t);
        EXPECT_EQ(sm->selectedSlot, c.selected);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(g.shown(slot(i) + "/selectedMark"), i == c.selected) << "slot " << i;
        EXPECT_EQ(held(sm), (std::vector<int>{7, 15, 21}));
    }
}

TEST(TapThenTap, TheChoiceEndsWhenItsItemLeavesTheSlotOrADragBegins) {
    GameWorld g;
    StageManager* sm = loadMain(g);
    sm->startStage(3);
    for (int id : {7, 15}) sm->addItem(id);
    g.step();
    g.tap(slot(1));
    sm->removeItem(Item::fromID(7));  // item 15 moves to slot 0; slot 1 is empty now
    EXPECT_EQ(sm->selectedSlot, -1);
    EXPECT_FALSE(g.shown(slot(1) + "/selectedMark"));

    g.tap(slot(0));
    EXPECT_EQ(sm->selectedSlot, 0);
    g.drag(slot(0), kRoom);
    EXPECT_EQ(sm->selectedSlot, -1);
    EXPECT_FALSE(g.shown(slot(0) + "/selectedMark"));

    g.tap(slot(0));
    sm->startStage(4);
    EXPECT_EQ(sm->selectedSlot, -1);
}

TEST(TapThenTap, TheSecondTapIsADropNotATap) {
    // The same items used by drag and by tap-then-tap leave the same inventory, sounds and log.
    auto play = [](bool byTaps) {
        GameWorld g;
        StageManager* sm = loadMain(g);
        sm->startStage(3);
        auto taps = addBrickTaker(g, sm, "taker");
        const std::string taker = kRoom + "/taker";
        for (int id : {15, 7}) sm->addItem(id);
        g.step();
        g.clearEvents();
        auto use = [&](int s) {
            if (byTaps) {
                g.tap(slot(s));
                g.tap(taker);
            } else {
                g.drag(slot(s), taker);
            }
        };
        use(0);  // refused: the lotion stays
        EXPECT_EQ(held(sm), (std::vector<int>{15, 7}));
        use(1);  // the brick is taken
        EXPECT_EQ(held(sm), (std::vector<int>{15}));
        EXPECT_EQ(*taps, 0);
        EXPECT_FALSE(g.shown("GameUI/DraggedItemImg"));
        EXPECT_FLOAT_EQ(g.find(slot(0) + "/itemImg")->getComponent<eng::Image>()->color.a, 1);
        EXPECT_EQ(sm->crntDragItem, Item::fromID(7));
        // With nothing chosen, a tap is a tap again.
        g.tap(taker);
        EXPECT_EQ(*taps, 1);
        return std::make_pair(g.soundIds(), g.logs());
    };
    auto dragged = play(false);
    auto tapped = play(true);
    EXPECT_EQ(tapped.first, dragged.first);
    EXPECT_EQ(tapped.first, (std::vector<std::string>{"setitem"}));
    EXPECT_EQ(tapped.second, dragged.second);
}

}  // namespace
}  // namespace th
