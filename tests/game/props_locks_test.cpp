// Locked cupboards: the key lock (key, gold key, or any item on the cooler) and the rope lock that
// the scissors cut; either alone opens the upper door, the lower door is never locked.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/core/stage_manager.h"
#include "game/stages/props/closet_lock.h"
#include "game/stages/props/cooler.h"
#include "tests/game/support/game_world.h"
#include "tests/game/support/main_scene.h"

namespace th {
namespace {

using nlohmann::json;
using test::GameWorld;

json child(const std::string& name, bool active = true, json comps = json::array()) {
    return {{"name", name}, {"active", active}, {"rect", {{"size", {100, 100}}}}, {"look", {{"color", "#888888"}}}, {"components", comps}};
}
json tapArea(const std::string& name, bool active = true) { return child(name, active, {{{"type", "Button"}}}); }
// A part that takes drops; its RoomObjBtnCtrl carries the object's own name as objName.
json target(const std::string& name) { return child(name, true, {{{"type", "RoomObjBtnCtrl"}, {"objName", name}}}); }

// One locked cupboard of the given type under "Prop".
json cupboardScene(const std::string& type, bool goldKeyFlag) {
    // These references are shared by the three cupboard types. The type-specific ones below point
    // at the same child names, so the tests can use paths such as "Prop/upper" for any type.
    json ctrl = {{"type", type}, {"bottomCollider", "Prop/bottomCollider"}, {"KeyLock", "Prop/KeyLock"},
                 {"RopeLock", "Prop/RopeLock"}, {"RopeUnlocked", "Prop/RopeUnlocked"}};
    // The cut rope starts hidden and appears only when the scissors are used on RopeLock.
    json kids = {tapArea("bottomCollider"), target("KeyLock"), target("RopeLock"), tapArea("RopeUnlocked", false)};
    // The cooler has its own field names and a separate picture for the closed upper door, which
    // the closets lack. It takes no GoldKeyFlag, so that argument has no effect here.
    if (type == "Cooler") {
        ctrl.update({{"cooler", "Prop/upper"}, {"up_open", "Prop/up_open"}, {"up_close", "Prop/up_close"}, {"bottom", "Prop/lower"}});
        kids.push_back(child("up_open", false));
        kids.push_back(child("up_close", true));
    } else {
        ctrl.update({{"closet", "Prop/upper"}, {"closet_up", "Prop/up_open"}, {"closet_bottom", "Prop/lower"},
                     {"GoldKeyFlag", goldKeyFlag}});
        kids.push_back(child("up_open", false));
    }
    kids.push_back(tapArea("upper"));
    kids.push_back(child("lower", false));
    return {{"scene", "Props"}, {"objects", {{{"name", "Prop"}, {"components", {ctrl}}, {"children", kids}}}}};
}

// One cupboard in a running stage 3. The StageManager belongs to the world in g, so sm is valid
// only as long as this object lives.
struct Cupboard {
    GameWorld g;
    StageManager* sm;
    Cupboard(const std::string& type, bool gold = false) {
        sm = test::loadMain(g);
        sm->startStage(3);
        g.addScene(cupboardScene(type, gold));
        g.step();
        g.clearEvents();
    }
    // As the controller sees a drop: the item is held and being dragged.
    void drop(int itemID, const std::string& on) {
        // The item is really added to the list, so that holds() can tell afterwards whether the
        // drop used it up. The drag is set by hand, as no pointer movement is simulated.
        sm->addItem(itemID);
        sm->crntDragItem = Item::fromID(itemID);
        g.find("Prop/" + on)->getComponent<RoomObjBtnCtrl>()->onDrop(eng::PointerEvent{});
    }
    void tap(const std::string& what) { g.find("Prop/" + what)->getComponent<eng::Button>()->onPointerClick(eng::PointerEvent{}); }
    bool holds(int id) {
        return std::count(sm->crntItemList.begin(), sm->crntItemList.end(), Item::fromID(id)) > 0;
    }
};

TEST(LockedCupboard, WhichDropsOpenTheUpperDoor) {
    struct Case {
        const char* what;
        const char* type;
        bool gold;
        int item;
        const char* on;
        bool opens, itemKept;
        std::vector<std::string> sounds;
    };
    // Item 70 is the key, 109 the gold key and 30 the scissors. The gold flag swaps the accepted
    // key instead of adding one: 70 fails on a gold lock just as 109 fails on a plain one.
    const Case cases[] = {
        {"key on a key lock", "ClosetLock", false, 70, "KeyLock", true, false, {"setitem"}},
        {"gold key on a gold lock", "ClosetLock", true, 109, "KeyLock", true, false, {"setitem"}},
        {"key on a gold lock", "ClosetLock", true, 70, "KeyLock", false, true, {}},
        {"gold key on a key lock", "ClosetLock", false, 109, "KeyLock", false, true, {}},
        {"another item on a key lock", "ClosetLock", false, 7, "KeyLock", false, true, {}},
        {"scissors on the rope", "ClosetLock", false, 30, "RopeLock", true, false, {"hasami"}},
        {"the key on the rope", "ClosetLock", false, 70, "RopeLock", false, true, {}},
        {"helmet cupboard: key", "ClosetLockHelmet", false, 70, "KeyLock", true, false, {"setitem"}},
        {"helmet cupboard: scissors", "ClosetLockHelmet", false, 30, "RopeLock", true, false, {"hasami"}},
        {"cooler: any item opens, silently, and stays", "Cooler", false, 7, "KeyLock", true, true, {}},
        {"cooler: scissors on the rope", "Cooler", false, 30, "RopeLock", true, false, {"hasami"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Cupboard cb(c.type, c.gold);
        cb.drop(c.item, c.on);
        // A lock that has been opened is hidden, so its visibility tells whether the drop worked.
        EXPECT_EQ(!cb.g.shown(std::string("Prop/") + c.on), c.opens);
        EXPECT_EQ(cb.holds(c.item), c.itemKept);
        EXPECT_EQ(cb.g.soundIds(), c.sounds);
        // Separates the sound of the drop from the sound of the door, which is checked next.
        cb.g.clearEvents();
        cb.tap("upper");
        EXPECT_EQ(cb.g.shown("Prop/up_open"), c.opens);
        // A door that stays locked must be silent as well as shut.
        EXPECT_EQ(cb.g.soundIds(), c.opens ? std::vector<std::string>{"tanse"} : std::vector<std::string>{});
    }
}

TEST(LockedCupboard, LockedUpperDoorIgnoresTapsAndTheLowerDoorIsFree) {
    Cupboard cb("ClosetLock");
    cb.tap("upper");
    EXPECT_FALSE(cb.g.shown("Prop/up_open"));
    EXPECT_TRUE(cb.g.soundIds().empty());
    // Both locks are still on here. The lower door toggles regardless, with one sound for opening
    // and one for closing.
    cb.tap("bottomCollider");
    EXPECT_TRUE(cb.g.shown("Prop/lower"));
    cb.tap("bottomCollider");
    EXPECT_FALSE(cb.g.shown("Prop/lower"));
    EXPECT_EQ(cb.g.soundIds(), (std::vector<std::string>{"tanse", "tanse"}));
}

TEST(LockedCupboard, CutRopeOpensWithTheKeyLockStillOnAndIsGivenOnce) {
    Cupboard cb("ClosetLock");
    cb.drop(30, "RopeLock");
    // Cutting the rope leaves the key lock in place, yet the tap below opens the door: one removed
    // lock is enough.
    EXPECT_TRUE(cb.g.shown("Prop/KeyLock"));
    EXPECT_TRUE(cb.g.shown("Prop/RopeUnlocked"));
    cb.tap("upper");
    EXPECT_TRUE(cb.g.shown("Prop/up_open"));
    // Tapping the cut rope puts item 33 in the list and hides the rope, so it cannot be tapped for
    // a second one.
    cb.tap("RopeUnlocked");
    EXPECT_TRUE(cb.holds(33));
    EXPECT_FALSE(cb.g.shown("Prop/RopeUnlocked"));
    // holds() is satisfied by one or more, so the exact count is checked separately.
    EXPECT_EQ(std::count(cb.sm->crntItemList.begin(), cb.sm->crntItemList.end(), Item::fromID(33)), 1);
}

TEST(LockedCupboard, HelmetCupboardLeavesTheCutRopeToItsStage) {
    Cupboard cb("ClosetLockHelmet");
    cb.drop(30, "RopeLock");
    // The same tap that gives item 33 on the plain closet does nothing here; the cut rope stays
    // visible for other code to handle.
    cb.tap("RopeUnlocked");
    EXPECT_FALSE(cb.holds(33));
    EXPECT_TRUE(cb.g.shown("Prop/RopeUnlocked"));
}

TEST(LockedCupboard, CoolerOpensBothUpperPicturesTogether) {
    Cupboard cb("Cooler");
    // Any item will do on the cooler; 7 is neither of the keys nor the scissors.
    cb.drop(7, "KeyLock");
    cb.tap("upper");
    EXPECT_TRUE(cb.g.shown("Prop/up_open"));
    EXPECT_FALSE(cb.g.shown("Prop/up_close"));
    // The second tap must swap both pictures back, so that open and closed are never shown
    // together.
    cb.tap("upper");
    EXPECT_FALSE(cb.g.shown("Prop/up_open"));
    EXPECT_TRUE(cb.g.shown("Prop/up_close"));
}

TEST(LockedCupboard, DropsWithoutADraggedItemAreIgnored) {
    // The cooler accepts any item, so only the missing drag item can keep its lock shown. The
    // handler must also check for that before it looks at the item.
    Cupboard cb("Cooler");
    cb.sm->crntDragItem.reset();
    cb.g.find("Prop/KeyLock")->getComponent<RoomObjBtnCtrl>()->onDrop(eng::PointerEvent{});
    EXPECT_TRUE(cb.g.shown("Prop/KeyLock"));
}

}  // namespace
}  // namespace th
