// The scene-singleton base and the helpers that keep a single instance.
#include <gtest/gtest.h>

#include "engine/scene/type_builder.h"
#include "game/core/game_ui_ctrl.h"
#include "game/core/panels/get_item_panel_ctrl.h"
#include "game/core/singleton_component.h"
#include "tests/game/support/game_world.h"
#include "tests/game/support/main_scene.h"

namespace th {

// A singleton that counts its initialisations.
class SingletonProbe : public SingletonComponent<SingletonProbe> {
    ENG_TYPE(SingletonProbe, SingletonComponent<SingletonProbe>)
public:
    // The counter is static, so it outlives each world and each test; every test that reads it
    // sets it to zero first.
    static inline int inits = 0;
    int tag = 0;
    void Init() override { ++inits; }
};

// Registration lets scene data create the probe by its type name, and describe lets that data fill
// in the tag, by which the tests tell one instance from another.
ENG_REGISTER(SingletonProbe)
void SingletonProbe::describe(eng::TypeBuilder<SingletonProbe>& t) { t.field("tag", &SingletonProbe::tag, "test tag"); }

namespace {

using nlohmann::json;
using test::GameWorld;

// Makes one object per pair, in the given order, each with a probe carrying the pair's number. The
// order matters where two probes compete, because the first one becomes the instance.
json probes(std::initializer_list<std::pair<const char*, int>> objects) {
    json list = json::array();
    for (auto& [name, tag] : objects)
        list.push_back({{"name", name}, {"components", {{{"type", "SingletonProbe"}, {"tag", tag}}}}});
    return {{"scene", "Probes"}, {"objects", list}};
}

TEST(SceneSingleton, TheFirstIsTheInstanceAndACopyDestroysItsObject) {
    SingletonProbe::inits = 0;
    GameWorld g;
    g.addScene(probes({{"A", 1}, {"B", 2}}));
    // The instance is available as soon as the scene is added, before any frame has run.
    ASSERT_TRUE(SingletonProbe::Instance());
    EXPECT_EQ(SingletonProbe::Instance()->tag, 1);
    // The copy goes away during this frame, together with the whole object that holds it. Its Init
    // never runs, so the count stays at 1.
    g.step();
    EXPECT_TRUE(g.find("A"));
    EXPECT_FALSE(g.find("B"));
    EXPECT_EQ(SingletonProbe::inits, 1);
    EXPECT_TRUE(SingletonProbe::Instance()->_isInitialized);
}

TEST(SceneSingleton, ADestroyedInstanceCountsAsAbsent) {
    SingletonProbe::inits = 0;
    GameWorld g;
    g.addScene(probes({{"A", 1}}));
    g.world().destroy(g.find("A"));
    // The object is only marked for removal until the next frame, yet Instance must stop returning
    // it straight away.
    EXPECT_EQ(SingletonProbe::Instance(), nullptr) << "pending destroy is already gone";
    g.step();
    g.addScene(probes({{"C", 3}}));
    ASSERT_TRUE(SingletonProbe::Instance());
    EXPECT_EQ(SingletonProbe::Instance()->tag, 3);
    // One initialisation for A and one for C: a replacement in the same world gets its own Init.
    EXPECT_EQ(SingletonProbe::inits, 2);
}

TEST(SceneSingleton, AnInstanceOfAnEarlierWorldIsNeverReturned) {
    // The inner block ends the first world while the probe's static state lives on. The second
    // world must therefore start without an instance, even before it has a scene.
    SingletonProbe::inits = 0;
    {
        GameWorld g;
        g.addScene(probes({{"A", 1}}));
        ASSERT_TRUE(SingletonProbe::Instance());
    }
    GameWorld g;
    EXPECT_EQ(SingletonProbe::Instance(), nullptr);
    g.addScene(probes({{"D", 4}}));
    ASSERT_TRUE(SingletonProbe::Instance());
    EXPECT_EQ(SingletonProbe::Instance()->tag, 4);
    // The new world's instance is initialised even where it reuses the old one's handle and address.
    EXPECT_EQ(SingletonProbe::inits, 2);
}

TEST(SceneSingleton, GameUIAndGetItemPanelKeepOneInstance) {
    GameWorld g;
    test::loadMain(g);
    ASSERT_TRUE(GameUICtrl::instance());
    EXPECT_EQ(GameUICtrl::instance()->gameObject()->name(), "GameUI");
    // The get-item panel is hidden at load, yet stages can set its flags from the start.
    ASSERT_TRUE(GetItemPanelCtrl::instance());
    EXPECT_EQ(GetItemPanelCtrl::instance()->gameObject()->path(), "Panel/SafeArea/GetItemPanel");
    // A second GameUICtrl on another object must lose its whole object within one frame. The calls
    // after that show that the first instance still controls its own child.
    g.addScene({{"scene", "Copy"},
                {"objects", {{{"name", "GameUI2"}, {"components", {{{"type", "GameUICtrl"}}}}}}}});
    g.step();
    EXPECT_FALSE(g.find("GameUI2"));
    GameUICtrl::instance()->HideGameUI();
    EXPECT_FALSE(g.shown("GameUI/child"));
    GameUICtrl::instance()->ShowGameUI();
    EXPECT_TRUE(g.shown("GameUI/child"));
}

}  // namespace
}  // namespace th
