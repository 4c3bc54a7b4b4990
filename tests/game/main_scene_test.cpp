// The main scene as authored: it compiles, holds the 64 stage objects in scene order, and its
// sprite table covers every item.
#include <gtest/gtest.h>

#include "engine/scene/scene_manager.h"
#include "engine/ui/sprite_table.h"
#include "engine/ui/widgets.h"
#include "game/core/game_inspect.h"
#include "game/core/item_ids.h"
#include "game/core/stage_manager.h"
#include "tests/game/support/game_world.h"

namespace th {
namespace {

// Pins the authored order of the stage objects and the sprites and labels that the main scene
// depends on. The array is the expected order, and its index is the scene position that the stage
// entries are compared with. The same order is checked in two kinds of world, one with the stages
// as authored and one with placeholders, so the two cannot drift apart unnoticed. The remaining
// tests read the sprite table and a label of the loaded scene.
const char* const kSceneOrder[64] = {
    "RengaStage", "PreOtoshianaStage", "PrelotionStage", "ScopeGunStage", "StunGunTanaStage", "TV2Stage",
    "HelmetStage", "FrypanStage", "BondStage", "CushionStage", "LotionStage", "KaigaRotateStage", "GabyounukiStage",
    "OtoshianaStage", "WrestlingStage", "GaugeLockStage", "GhostStage", "SmellStage", "BouFrypanStage",
    "BondOrLotionStage", "TVStage", "TuboStage", "CardboardStage", "NabetukamiStage", "DenkiStage",
    "MobileGameStage", "RobberHintStage", "WhichLotionStage", "RakugakiStage", "KanyoStage", "BaketsuStage",
    "KanabouStage", "TVUraStage", "BookHintStage", "BombStage", "PocketStage", "SlotStage", "HarisenStage",
    "DanroFrypanStage", "TokaiStage", "LongCoatStage", "CurtainStage", "RadiconStage", "KaidanStage",
    "WaterGunStage", "DeadStage", "TuboHeadStage", "SlidePuzzleStage", "HashigoStage", "BearRotateStage",
    "SleepStage", "RengaDanroStage", "SouganStage", "TarantulaStage", "ButaStage", "DanroStage", "NinjaStage",
    "HandBombStage", "SinkStage", "TakoStage", "ShowerStage", "KaidanKumoStage", "StunGunStage", "TabascoStage"};

// The authored stages have to be asked for when the world is built; the other tests here take the
// default, which gives placeholders.
TEST(MainScene, AsAuthoredItCompilesWithTheSixtyFourStagesInSceneOrder) {
    test::GameWorld g("en", test::Stages::AsAuthored);
    g.loadScene("Main");
    auto entries = stageEntries();
    // This must be an ASSERT: the loop below indexes 64 entries, and a shorter list would be read
    // past its end.
    ASSERT_EQ(entries.size(), 64u);
    for (int i = 0; i < 64; ++i) EXPECT_EQ(entries[i].name, kSceneOrder[i]) << "scene position " << i;
}

// A placeholder already knows its name and scene position but reports built as false. Code that
// goes through the entries must therefore not take an entry for a finished stage.
TEST(MainScene, PlaceholdersHoldTheSixtyFourPositions) {
    test::GameWorld g;
    g.loadScene("Main");
    auto entries = stageEntries();
    ASSERT_EQ(entries.size(), 64u);
    for (int i = 0; i < 64; ++i) {
        EXPECT_EQ(entries[i].scenePos, i);
        EXPECT_EQ(entries[i].name, kSceneOrder[i]) << "scene position " << i;
        EXPECT_FALSE(entries[i].built) << "placeholders are not stages yet";
    }
    StageManager* sm = StageManager::Instance();
    ASSERT_TRUE(sm);
    ASSERT_EQ(sm->STAGE_COUNT(), 64);
    EXPECT_EQ(itemSlotPaths().size(), 6u);
}

// Reads the sprite table of a fresh world without loading the scene. Ids run from 0 to kItemCount
// - 1 and map to names such as item0, so raising kItemCount requires a new sprite with shapes and
// labels in en, ja and zh. The count test stands before at() because at() throws on a missing key.
TEST(MainScene, EveryItemHasAPictureAndThreeLabels) {
    test::GameWorld g;
    for (int id = 0; id < kItemCount; ++id) {
        const eng::Sprite* s = g.world().sprites().find("item" + std::to_string(id));
        ASSERT_TRUE(s) << "item" << id;
        EXPECT_FALSE(s->shapes.empty()) << "item" << id;
        for (const char* lang : {"en", "ja", "zh"})
            EXPECT_FALSE(s->label.count(lang) == 0 || s->label.at(lang).empty()) << "item" << id << " " << lang;
    }
    for (const char* ui : {"arrowL", "arrowR", "menu", "hint", "skip", "boy", "robber"})
        EXPECT_TRUE(g.world().sprites().has(ui)) << ui;
}

// The title is read after AddItemPanel has opened the panel for item 7. French has no translation
// and gets the English title.
TEST(MainScene, LabelsFollowTheSystemLanguage) {
    struct Case {
        const char* lang;
        const char* title;
    } cases[] = {{"en", "You got an item!"}, {"ja", "アイテムを手に入れた！"}, {"zh-Hans", "获得了道具！"},
                 {"zh", "获得了道具！"}, {"fr", "You got an item!"}};
    for (auto& c : cases) {
        test::GameWorld g(c.lang);
        g.loadScene("Main");
        StageManager::Instance()->AddItemPanel(7);
        eng::GameObject* title = g.find("Panel/SafeArea/GetItemPanel/Window/Title");
        ASSERT_TRUE(title);
        EXPECT_EQ(title->getComponent<eng::Text>()->text, c.title) << c.lang;
    }
}

}  // namespace
}  // namespace th
