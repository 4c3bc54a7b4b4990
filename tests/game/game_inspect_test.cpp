// What the headless driver reads of the game and how it starts a play.
#include <gtest/gtest.h>

#include "game/core/game_inspect.h"
#include "game/core/stage_manager.h"
#include "tests/game/support/main_scene.h"

namespace th {
namespace {

using test::GameWorld;

TEST(GameInspect, CurrentStageAndInventory) {
    GameWorld g;
    StageManager* sm = test::loadMain(g);
    EXPECT_FALSE(currentStage());
    test::applyOrder(sm, test::orderPlacing(4, 1));
    std::string error;
    ASSERT_TRUE(startPlay(1, error)) << error;
    sm = StageManager::Instance();  // the start reloaded the main scene
    auto info = currentStage();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->play, 1);
    EXPECT_EQ(info->scenePos, 4);
    EXPECT_EQ(info->name, "StunGunTanaStage");
    EXPECT_EQ(info->path, "StageListWrap/StunGunTanaStage");
    EXPECT_EQ(info->room, 0);
    EXPECT_EQ(info->rooms, 1);
    sm->addItem(7);
    sm->addItem(33);
    EXPECT_EQ(inventory(), (std::vector<int>{7, 33}));
    EXPECT_EQ(itemSlotPaths().front(), "GameUI/child/ItemBar/ItemBtn0");
}

TEST(GameInspect, StartPlaySaysWhyItCannot) {
    {
        GameWorld g;
        std::string error;
        EXPECT_FALSE(startPlay(0, error));
        EXPECT_EQ(error, "no stage controller: the main scene is not loaded");
        EXPECT_TRUE(stageEntries().empty());
    }
    GameWorld g;
    test::loadMain(g);
    std::string error;
    EXPECT_FALSE(startPlay(64, error));
    EXPECT_EQ(error, "no play position 64 (there are 64 stages, 0 to 63)");
    EXPECT_TRUE(startPlay(63, error));
    EXPECT_EQ(currentStage()->name, "TabascoStage");
}

TEST(GameInspect, StartingFromTheStageSelectClosesIt) {
    GameWorld g;
    g.prefs().setInt("TUTORIAL_DONE", 1);
    g.loadScene("Main");
    ASSERT_TRUE(g.shown("SystemUI/SafeArea/StageSelectPanel"));
    std::string error;
    ASSERT_TRUE(startPlay(2, error));
    EXPECT_FALSE(g.shown("SystemUI/SafeArea/StageSelectPanel"));
    EXPECT_TRUE(g.shown("StageListWrap/PrelotionStage"));
}

}  // namespace
}  // namespace th
