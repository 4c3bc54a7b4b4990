// The stage kit's prop prefabs load and work as placed: one tap on each shows what it should.
#include <gtest/gtest.h>

#include "engine/ui/widgets.h"
#include "game/core/room_obj_btn_ctrl.h"
#include "tests/game/support/game_world.h"
#include "tests/game/support/main_scene.h"

namespace th {
namespace {

using nlohmann::json;

TEST(PropPrefabs, EachOpensWhatItShould) {
    struct Case {
        const char* prefab;
        const char* tap;
        const char* shows;  // empty: only loads
    };
    const Case cases[] = {
        {"closet_lock", "closet_lock/bottomCollider", "closet_lock/closet_bottom"},
        {"cooler", "cooler/bottomCollider", "cooler/bottom"},
        {"kitchen_set", "kitchen_set/door_collision", "kitchen_set/door_open"},
        {"bookshelf", "bookshelf/hon_up", "bookshelf/hon_tower1"},
        {"box", "box/box_close", "box/box_open"},
        {"safe", "safe", "safe/open"},
        {"locker", "locker/closed", "locker/open"},
        {"plant", "plant", ""},
        {"rain", "", ""},
        {"halo", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefab);
        // A new world for each prefab, so an object opened in one row cannot satisfy the next.
        test::GameWorld g;
        test::loadMain(g)->startStage(3);
        g.addScene({{"scene", "Prefab"}, {"objects", {{{"name", c.prefab}, {"prefab", c.prefab}}}}});
        g.step();
        ASSERT_TRUE(g.find(c.prefab));
        // An empty path means no tap. Rain and halo are only loaded and stepped.
        if (*c.tap) {
            eng::GameObject* o = g.find(c.tap);
            ASSERT_TRUE(o);
            // A part takes taps through either a Button or a RoomObjBtnCtrl. The second is used
            // without a check, so a row's tap path must name an object that has one of the two.
            if (auto* b = o->getComponent<eng::Button>()) b->onPointerClick(eng::PointerEvent{});
            else o->getComponent<RoomObjBtnCtrl>()->onPointerClick(eng::PointerEvent{});
        }
        // Half a second at 60 frames a second gives an opening time to show, and runs the
        // per-frame code of the rows that are only loaded.
        g.step(30);
        if (*c.shows) EXPECT_TRUE(g.shown(c.shows));
    }
}

}  // namespace
}  // namespace th
