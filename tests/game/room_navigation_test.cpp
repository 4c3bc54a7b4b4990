// Rooms and arrows: which arrows show in which room, how the stage content slides, and the edges.
#include <gtest/gtest.h>

#include "game/core/stage_base.h"
#include "game/core/stage_manager.h"
#include "tests/game/support/game_world.h"
#include "tests/game/support/test_scenes.h"

namespace th {
namespace {

// Builds the stages, runs one frame and returns the manager, which belongs to the world in g and
// must not be used after it. The preference is written before the scene is added, so the first
// frame already sees it. A StageSpec here is the number of rooms, then the start room.
StageManager* controllerWith(test::GameWorld& g, std::vector<test::StageSpec> stages) {
    g.prefs().setInt("TUTORIAL_DONE", 1);  // no automatic start of position 0
    g.addScene(test::controllerScene(stages));
    g.step();
    return StageManager::Instance();
}

TEST(RoomNavigation, ArrowsFollowTheRoom) {
    struct Case {
        const char* name;
        int rooms, initRoom;
        std::vector<DirType> moves;
        bool left, right;
        int room;
    } cases[] = {
        {"one room shows no arrow", 1, 0, {}, false, false, 0},
        {"three rooms, first room", 3, 0, {}, false, true, 0},
        {"three rooms, one step right", 3, 0, {DirType::R}, true, true, 1},
        {"three rooms, two steps right", 3, 0, {DirType::R, DirType::R}, true, false, 2},
        {"and back left", 3, 0, {DirType::R, DirType::R, DirType::L}, true, true, 1},
        {"started in the last room", 3, 2, {}, true, false, 2},
    };
    // Each case gets its own world, so no room, arrow or preference carries over from the case
    // before.
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::GameWorld g;
        StageManager* sm = controllerWith(g, {{c.rooms, c.initRoom}});
        ASSERT_TRUE(sm);
        sm->startStage(0);
        for (DirType d : c.moves) sm->changeRoom(d);
        // An arrow shows only when there is a room on that side: left needs an index above 0,
        // right an index below the last one. A single room has neither.
        EXPECT_EQ(g.shown("UI/LBtn"), c.left);
        EXPECT_EQ(g.shown("UI/RBtn"), c.right);
        // Rooms are 1080 wide, so room 2 needs the stage at x = -2160.
        EXPECT_EQ(sm->crntStage->crntRoomIndex, c.room);
        // The view stays; the stage slides so that the room sits at the origin.
        EXPECT_EQ(g.find("Stages/S0")->rect.anchoredPosition, (eng::Vec2{-1080.f * c.room, 0}));
    }
}

TEST(RoomNavigation, ArrowButtonsMoveTheView) {
    test::GameWorld g;
    StageManager* sm = controllerWith(g, {{3, 0}});
    sm->startStage(0);
    g.tap("UI/RBtn");
    EXPECT_EQ(sm->crntStage->crntRoomIndex, 1);
    g.tap("UI/LBtn");
    EXPECT_EQ(sm->crntStage->crntRoomIndex, 0);
    EXPECT_FALSE(g.shown("UI/LBtn"));
}

TEST(RoomNavigation, FirstRoomChangeRemovesTheMovePrompt) {
    test::GameWorld g;
    StageManager* sm = controllerWith(g, {{2, 0}});
    sm->startStage(0);
    // The prompt is switched on by hand, so it is certainly showing when the room changes.
    g.find("UI/moveText")->setActive(true);
    sm->changeRoom(DirType::R);
    EXPECT_FALSE(g.shown("UI/moveText"));
}

TEST(RoomNavigation, RoomsThatDoNotExistAreRefused) {
    test::GameWorld g;
    StageManager* sm = controllerWith(g, {{2, 0}});
    // A room change before any start must be harmless, although there is no current stage to ask
    // for its rooms.
    sm->changeRoom(DirType::R);  // no stage yet: nothing happens
    EXPECT_FALSE(sm->HasStage());
    sm->startStage(0);
    // One step left of room 0 asks for room -1. The index stays, and the log names the stage, the
    // refused room and the room count.
    sm->changeRoom(DirType::L);
    EXPECT_EQ(sm->crntStage->crntRoomIndex, 0);
    EXPECT_TRUE(g.logged("S0: no room -1 (the stage has 2)"));
    sm->changeRoom(DirType::R);
    // The second step asks for room 2 of a stage whose last index is 1. The slide must be refused
    // along with the index, so x stays at -1080 and doesn't go on to -2160.
    sm->changeRoom(DirType::R);
    EXPECT_EQ(sm->crntStage->crntRoomIndex, 1);
    EXPECT_EQ(g.find("Stages/S0")->rect.anchoredPosition, (eng::Vec2{-1080, 0}));
}

TEST(RoomNavigation, EveryStartReturnsToTheStartRoom) {
    test::GameWorld g;
    // The first stage starts in its middle room, so returning there can be told apart from falling
    // back to room 0 and from staying in room 2, where it was left.
    StageManager* sm = controllerWith(g, {{3, 1}, {1, 0}});
    sm->startStage(0);
    sm->changeRoom(DirType::R);
    sm->startStage(1);
    sm->startStage(0);
    EXPECT_EQ(sm->crntStage->crntRoomIndex, 1);
    // Both arrows must be back as well: room 2 had no right arrow, and the one-room stage in
    // between had none at all.
    EXPECT_TRUE(g.shown("UI/LBtn"));
    EXPECT_TRUE(g.shown("UI/RBtn"));
    EXPECT_FALSE(g.shown("Stages/S1"));
}

TEST(RoomNavigation, TimeScaleComesFromTheScene) {
    test::GameWorld g;
    g.prefs().setInt("TUTORIAL_DONE", 1);
    g.addScene(test::controllerScene({{1, 0}}, 3, 2.0f));
    g.step();
    EXPECT_FLOAT_EQ(g.world().clock().timeScale, 2.0f);
    // No frame runs between this call and the check, so the new scale must be set on the clock at
    // once.
    StageManager::Instance()->speedUp();
    EXPECT_FLOAT_EQ(g.world().clock().timeScale, 5.0f);
}

}  // namespace
}  // namespace th
