// The pitfall, lotion and glue stages as authored: what the start button decides, what the
// automatic start waits for, and how the two early stages change with their play position.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include "engine/anim/animator.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/widgets.h"
#include "game/core/game_setup.h"
#include "game/services/firebase_manager.h"
#include "game/stages/stage_bond.h"
#include "tests/game/support/main_scene.h"
#include "tests/game/support/stage_play.h"
#include "trickhouse/build_paths.h"

namespace th::test {
namespace {

// These names are compared with the children of StageListWrap in Main.json, so a stage left out of
// the set is swapped for the placeholder and its own objects will not be found.
const std::set<std::string> kTrapStages = {"PreOtoshianaStage", "PrelotionStage", "BondStage", "LotionStage",
                                           "OtoshianaStage", "BondOrLotionStage", "WhichLotionStage"};

// The main scene with these stages as authored and every other stage as its placeholder, so the
// tests here do not depend on other stages' content.
bool readTrapMain(const std::string& path, std::string& out) {
    std::ifstream in(std::string(TRICKHOUSE_CONTENT_DIR) + "/" + path, std::ios::binary);
    if (!in) return false;
    std::stringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    // Only the main scene is rewritten; other files, the included stage files among them, pass
    // through as they are on disk.
    if (path != "scenes/Main.json") return true;
    auto doc = nlohmann::json::parse(out);
    for (auto& root : doc["objects"])
        if (root.value("name", "") == "StageListWrap")
            for (auto& stage : root["children"])
                if (!kTrapStages.count(stage.value("name", ""))) {
                    // The overrides go together with the include they were written for, since they
                    // would otherwise be left to apply to the placeholder.
                    stage["include"] = "stages/placeholder.json";
                    stage.erase("overrides");
                }
    out = doc.dump();
    return true;
}

const char* kSlot0 = "GameUI/child/ItemBar/ItemBtn0";
const char* kSlot1 = "GameUI/child/ItemBar/ItemBtn1";

// A main scene with one stage started and ready to be played. Tests check `ready` before anything
// else, because the constructor can return early and leave `sm` null, and state() follows its
// pointers without a check.
struct TrapWorld {
    GameWorld g{"en", Stages::AsAuthored};
    StageManager* sm = nullptr;
    std::string stage;
    bool ready = false;  // the main scene loaded and the stage started

    // Starts `name` (at scene position `scenePos`) at play position `play`; `startButton` turns the
    // automatic start off, as the remote switch does.
    TrapWorld(const std::string& name, int scenePos, int play, bool startButton) : stage("StageListWrap/" + name) {
        // The loader is replaced before the first load so that readTrapMain sees Main.json being
        // read. Being a new object, it needs the sprite table and the scene hooks set on it here.
        auto loader = std::make_unique<eng::SceneLoader>(TRICKHOUSE_CONTENT_DIR);
        loader->setSprites(&g.world().sprites());
        installSceneHooks(*loader);
        loader->readFile = readTrapMain;
        g.world().scenes().setLoader(std::move(loader));
        sm = loadMain(g);
        if (!sm || !FirebaseManager::Instance()) return;
        // The switch is read when a stage component starts: set it, then load the scene again as
        // every stage start does (the remote settings service lives on across loads).
        FirebaseManager::Instance()->hideStartBtn = !startButton;
        sm = loadMain(g);
        if (!sm) return;
        // Comes after the last load and before the start, since startStage takes a play position.
        // With scenePos 1 and play 6, order[6] is 1, so startStage(6) opens the stage at scene
        // position 1.
        if (play != scenePos) applyOrder(sm, orderPlacing(scenePos, play));
        sm->startStage(play);
        g.step(2);
        ready = sm->crntStage && g.find(stage) && g.find(stage)->getComponent<eng::Animator>();
    }
    std::string at(const std::string& rel) const { return stage + "/" + rel; }
    // Half a second at 60 frames a second lies between picking the object up and closing the item
    // panel. The bar fills from the left, so the first thing taken is dropped from kSlot0 and the
    // second from kSlot1.
    void take(const std::string& rel) {
        g.tap(at(rel));
        g.step(30);
        g.tap(kClosePanel);
    }
    void drop(const char* slot, const std::string& rel) { g.drag(slot, at(rel)); }
    // The cast drops a fraction of a frame, and the added frame keeps the wait from falling short:
    // wait(1) steps 61 frames.
    void wait(float seconds) { g.step(static_cast<int>(seconds * 60) + 1); }
    std::string state() const { return g.find(stage)->getComponent<eng::Animator>()->currentState(); }
    bool shown(const std::string& rel) const { return g.shown(at(rel)); }
};

// Prepares the stage through the case's own steps, then presses the start button and checks both
// the clip that runs and the line logged at its end. A new world per case keeps items and stage
// state from carrying over.
TEST(TrapStages, StartButtonDecidesTheOutcome) {
    struct Case {
        const char* name;
        const char* stage;
        int scenePos;
        std::function<void(TrapWorld&)> play;
        const char* state;       // the outcome clip that runs
        const char* endingLine;  // what the clip records at its end
    } cases[] = {
        {"pitfall: lid still on", "OtoshianaStage", 13, [](TrapWorld&) {}, "miss", "stage:13 gameOver:0 called"},
        {"pitfall: lid off, pit open", "OtoshianaStage", 13,
         [](TrapWorld& t) {
             t.g.tap("GameUI/child/RBtn");
             t.take("room1/Bar");
             t.g.tap("GameUI/child/LBtn");
             t.drop(kSlot0, "room0/Lid");
         },
         "miss_find", "stage:13 gameOver:0 called"},
        {"lotion: nothing poured", "LotionStage", 10, [](TrapWorld&) {}, "miss_laugh", "stage:10 gameOver:0 called"},
        {"glue: nothing spread", "BondStage", 8, [](TrapWorld&) {}, "miss", "stage:8 gameOver:0 called"},
        {"glue or lotion: both poured", "BondOrLotionStage", 19,
         [](TrapWorld& t) {
             // Glue is taken first and lotion second, so kSlot1 holds the lotion, which is poured
             // first; the glue is still in kSlot0 for the second drop.
             t.g.tap("GameUI/child/RBtn");
             t.take("room1/bond_item");
             t.take("room1/lotion_item");
             t.g.tap("GameUI/child/LBtn");
             t.drop(kSlot1, "room0/bondPool");
             t.wait(1.2f);
             t.drop(kSlot0, "room0/bondPool");
             t.wait(1.2f);
         },
         "lotion_miss", "stage:19 gameOver:0 called"},
        {"glue or lotion: nothing", "BondOrLotionStage", 19, [](TrapWorld&) {}, "miss", "stage:19 gameOver:0 called"},
        {"four circles: lotion low, lid shut", "WhichLotionStage", 27,
         [](TrapWorld& t) {
             t.g.tap("GameUI/child/RBtn");
             t.take("room1/bag");
             t.g.tap("GameUI/child/LBtn");
             t.drop(kSlot0, "room0/lotionPoolLow");
             t.wait(1.2f);
         },
         "miss", "stage:27 gameOver:0 called"},
        {"four circles: lotion under the window, lid shut", "WhichLotionStage", 27,
         [](TrapWorld& t) {
             // Only the pool differs from the case before, yet the clip becomes lotion_miss and
             // the gameOver number changes from 0 to 1.
             t.g.tap("GameUI/child/RBtn");
             t.take("room1/bag");
             t.g.tap("GameUI/child/LBtn");
             t.drop(kSlot0, "room0/lotionPool");
             t.wait(1.2f);
         },
         "lotion_miss", "stage:27 gameOver:1 called"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        TrapWorld t(c.stage, c.scenePos, c.scenePos, true);
        ASSERT_TRUE(t.ready);
        c.play(t);
        ASSERT_TRUE(t.shown("room0/startBtn"));
        t.g.tap(t.at("room0/startBtn"));
        t.g.step();
        EXPECT_EQ(t.state(), c.state);
        EXPECT_FALSE(t.shown("room0/startBtn"));
        t.wait(4);
        EXPECT_TRUE(t.g.logged(c.endingLine));
    }
}

TEST(TrapStages, PitfallRefusesTheCardboardUntilTheLidIsOffAndLogsEveryDrop) {
    TrapWorld t("OtoshianaStage", 13, 13, false);
    ASSERT_TRUE(t.ready);
    t.g.tap("GameUI/child/RBtn");
    t.take("room1/Bar");
    t.g.tap(t.at("room1/Box_close"));
    t.take("room1/Box_close/Box_open");
    t.g.tap("GameUI/child/LBtn");
    // Must stop the test here if an item is missing, since the lines below index the list at 1.
    ASSERT_EQ(t.sm->crntItemList.size(), 2u);
    t.drop(kSlot1, "room0/Lid");  // the cardboard on the lid: refused
    EXPECT_TRUE(t.g.logged("Lidに" + t.sm->crntItemList[1].itemName + "がドロップされました"));
    EXPECT_FALSE(t.g.shown("GameUI/DraggedItemImg"));
    EXPECT_EQ(t.sm->crntItemList.size(), 2u);
    EXPECT_TRUE(t.shown("room0/Lid"));
    // The crowbar opens the lid; with the cardboard taken the stage waits.
    t.drop(kSlot0, "room0/Lid");
    // The automatic start is on in this test, so staying idle for two seconds shows that holding
    // the cardboard keeps the stage waiting.
    t.wait(2);
    EXPECT_EQ(t.state(), "idle");
    // The crowbar has been used up, so the cardboard has moved from slot 1 to slot 0.
    t.drop(kSlot0, "room0/Otoshiana");
    t.g.step(2);
    EXPECT_EQ(t.state(), "clear");
    EXPECT_TRUE(t.g.find(t.at("room0/Otoshiana/ItemImage"))->getComponent<eng::Image>()->enabled);
}

TEST(TrapStages, OpenBoxGivesTheCardboardOnlyAfterTheCrowbar) {
    TrapWorld t("OtoshianaStage", 13, 13, true);
    ASSERT_TRUE(t.ready);
    t.g.tap("GameUI/child/RBtn");
    t.g.tap(t.at("room1/Box_close"));
    ASSERT_TRUE(t.shown("room1/Box_close/Box_open"));
    t.g.tap(t.at("room1/Box_close/Box_open"));
    EXPECT_TRUE(t.sm->crntItemList.empty());
    t.take("room1/Bar");
    t.take("room1/Box_close/Box_open");
    EXPECT_EQ(t.sm->crntItemList.size(), 2u);
    EXPECT_FALSE(t.shown("room1/Box_close"));
}

TEST(TrapStages, TelevisionIgnoresTapsWhileSliding) {
    TrapWorld t("LotionStage", 10, 10, true);
    ASSERT_TRUE(t.ready);
    eng::GameObject* tv = t.g.find(t.at("room0/TVset"));
    float x0 = tv->rect.anchoredPosition.x;
    t.g.tap(t.at("room0/TVset"));
    // Twenty frames is a third of a second, which lands the second tap in mid-slide. Had it
    // counted, the set would not come to rest 100 to the left of where it began.
    t.g.step(20);
    t.g.tap(t.at("room0/TVset"));  // still sliding: ignored
    t.wait(1);
    EXPECT_FLOAT_EQ(tv->rect.anchoredPosition.x, x0 - 100);
    t.g.tap(t.at("room0/TVset"));
    t.wait(1.1f);
    EXPECT_FLOAT_EQ(tv->rect.anchoredPosition.x, x0);
}

TEST(TrapStages, GlueStartButtonAndTheBrick) {
    TrapWorld t("BondStage", 8, 8, true);
    ASSERT_TRUE(t.ready);
    t.take("room0/bond");
    t.drop(kSlot0, "room0/bondPool");
    EXPECT_FALSE(t.shown("room0/startBtn"));  // gone while the glue is spread
    t.wait(1.1f);
    EXPECT_TRUE(t.shown("room0/startBtn"));
    // A brick dropped on the floor puts the brick back in the middle.
    auto* bond = t.g.find(t.stage)->getComponent<StageBond>();
    t.g.tap(t.at("room0/renga"));
    t.wait(1.1f);
    ASSERT_TRUE(bond->renga_get);
    // The item is added directly, and the empty bar at the end shows that the drop consumed it.
    t.sm->addItem(StageBond::ID_RENGA);
    t.drop(kSlot0, "room0/floorCollider");
    EXPECT_FALSE(bond->renga_get);
    EXPECT_TRUE(t.sm->crntItemList.empty());
}

TEST(TrapStages, WithoutGlueTheBrickIsDrawnBehind) {
    TrapWorld t("BondStage", 8, 8, true);
    ASSERT_TRUE(t.ready);
    eng::GameObject* brick = t.g.find(t.at("room0/renga"));
    // Without this the later check for index 0 could pass with the brick never having moved.
    ASSERT_GT(brick->siblingIndex(), 0);
    t.g.tap(t.at("room0/startBtn"));
    EXPECT_EQ(brick->siblingIndex(), 0);
    EXPECT_EQ(t.state(), "miss");
}

TEST(TrapStages, FourCirclesStartAfterTheLaterOfLotionAndLid) {
    TrapWorld t("WhichLotionStage", 27, 27, false);
    ASSERT_TRUE(t.ready);
    t.g.tap("GameUI/child/RBtn");
    t.take("room1/fireplace/bar");
    t.take("room1/bag");
    t.g.tap(t.at("room1/bag"));  // the bag gives its lotion once
    t.g.step(30);
    EXPECT_EQ(t.sm->crntItemList.size(), 2u);
    t.g.tap("GameUI/child/LBtn");
    // The crowbar leaves slot 0 when used and the lotion moves down into it, so both drops start
    // from kSlot0.
    t.drop(kSlot0, "room0/lid");
    t.wait(1);
    EXPECT_EQ(t.state(), "idle");
    t.drop(kSlot0, "room0/lotionPoolLow");
    t.wait(1.0f);  // the placing clip ends; the start comes 300 ms later
    EXPECT_EQ(t.state(), "set_low");
    // Adds 25 frames, more than the 18 that 300 ms takes.
    t.wait(0.4f);
    EXPECT_EQ(t.state(), "clear");
}

TEST(TrapStages, EarlyPitfallStageFollowsItsPlayPosition) {
    struct Case {
        int play;
        bool startButton;
        // tuto and startText go with the play position, 1 or 6, while dummy goes with the start
        // button setting alone.
        bool tuto, startText, dummy;
    } cases[] = {{1, false, true, true, false}, {6, false, false, false, false},
                 {1, true, true, true, true},   {6, true, false, false, true}};
    for (auto& c : cases) {
        SCOPED_TRACE("position " + std::to_string(c.play) + (c.startButton ? " with start button" : ""));
        TrapWorld t("PreOtoshianaStage", 1, c.play, c.startButton);
        ASSERT_TRUE(t.ready);
        EXPECT_EQ(t.shown("room0/tuto"), c.tuto);
        EXPECT_EQ(t.shown("room0/startBtnTxt"), c.startText);
        EXPECT_EQ(t.shown("room0/dummyStartBtn"), c.dummy);
        EXPECT_FALSE(t.shown("room0/startBtn"));
        t.take("room0/Bar");
        t.drop(kSlot0, "room0/Lid");
        EXPECT_FALSE(t.shown("room0/tuto"));
        if (c.startButton) {
            EXPECT_TRUE(t.shown("room0/startBtn"));  // only once the lid is off
            t.g.tap(t.at("room0/startBtn"));
            EXPECT_FALSE(t.shown("room0/dummyStartBtn"));
        } else {
            // The two waits bracket the automatic start: still idle after 25 frames, and running
            // the clear clip after 13 more.
            t.wait(0.4f);
            EXPECT_EQ(t.state(), "idle");
            t.wait(0.2f);
        }
        EXPECT_EQ(t.state(), "clear");
    }
}

TEST(TrapStages, EarlyLotionStageShowsItsPointerOnlyWhenPlayedEarly) {
    // Position 2 is the stage's own place, so no reorder happens, and 5 and 6 sit on either side
    // of the point where the text and the pointer disappear.
    for (int play : {2, 5, 6, 7}) {
        SCOPED_TRACE("position " + std::to_string(play));
        TrapWorld t("PrelotionStage", 2, play, true);
        ASSERT_TRUE(t.ready);
        EXPECT_EQ(t.shown("room0/startBtnTxt"), play <= 5);
        t.g.tap(t.at("room0/box"));
        t.take("room0/boxOpen/lotionItem");
        EXPECT_EQ(t.shown("room0/PreLotionTuto"), play < 6);
        t.drop(kSlot0, "room0/lotionPool");
        EXPECT_FALSE(t.shown("room0/PreLotionTuto"));
        // The dummy button is on show right after the drop; the real one is there 67 frames later,
        // and pressing it removes the dummy.
        EXPECT_TRUE(t.shown("room0/dummyStartBtn"));
        t.wait(1.1f);
        ASSERT_TRUE(t.shown("room0/startBtn"));
        t.g.tap(t.at("room0/startBtn"));
        EXPECT_EQ(t.state(), "clear");
        EXPECT_FALSE(t.shown("room0/dummyStartBtn"));
    }
}

}  // namespace
}  // namespace th::test
