// The stage controller on the main scene: its start, starting stages, the remote order, early-stage
// adjustments, skipping and the in-stage buttons.
#include <gtest/gtest.h>

#include <numeric>

#include "engine/ui/event_system.h"
#include "game/core/panels/panel_base.h"
#include "game/core/stage_base.h"
#include "game/core/stage_manager.h"
#include "game/services/ad_manager.h"
#include "game/flow/stage_select_panel_ctrl.h"
#include "game/services/firebase_manager.h"
#include "tests/game/support/main_scene.h"

namespace th {
namespace {

using test::GameWorld;
using test::loadMain;
using test::stagePath;

// Play starts from three saved states: a first start and an unfinished tutorial both open the
// tutorial at play position 0, while a finished tutorial opens the stage select with no current
// stage (-1). The preferences are written before the scene loads because the start-up reads them
// there.
TEST(StageControllerStart, FirstStartOrReturningPlayer) {
    struct Case {
        const char* name;
        bool tutorialDone;
        const char* newUserBefore;  // null: absent
        const char* newUserAfter;
        int current;                // play position started at load, -1 for none
        bool tutorial, stageSelect;
    } cases[] = {
        {"first start ever", false, nullptr, "editor_default", 0, true, false},
        {"tutorial never finished", false, "0.9", "0.9", 0, true, false},
        {"tutorial finished", true, nullptr, nullptr, -1, false, true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world per row brings its own empty preferences, so nothing saved by one case
        // reaches the next.
        GameWorld g;
        if (c.tutorialDone) g.prefs().setInt("TUTORIAL_DONE", 1);
        if (c.newUserBefore) g.prefs().setString("NEW_USER", c.newUserBefore);
        g.loadScene("Main");
        StageManager* sm = StageManager::Instance();
        ASSERT_TRUE(sm);
        // Presence is compared on its own because a null newUserAfter means that the key must not
        // be created at all; the value is compared only when there is one.
        EXPECT_EQ(g.prefs().hasKey("NEW_USER"), c.newUserAfter != nullptr);
        if (c.newUserAfter) {
            EXPECT_EQ(g.prefs().getString("NEW_USER"), c.newUserAfter);
        }
        // Only the first row expects this line: the second already has NEW_USER, the third has
        // finished the tutorial.
        EXPECT_EQ(g.logged("New user! app_ver : editor_default"), c.newUserBefore == nullptr && !c.tutorialDone);
        EXPECT_EQ(sm->CrntStageID(), c.current);
        EXPECT_EQ(g.shown("Panel/SafeArea/TutorialPanel"), c.tutorial);
        EXPECT_EQ(g.shown("SystemUI/SafeArea/StageSelectPanel"), c.stageSelect);
    }
}

// Loading as a new player starts the tutorial stage by itself, so the counter is already 1 before
// the explicit startStage(0). That second start opens the panel again but must not log the
// first-tutorial event again.
TEST(StageControllerStart, FirstTutorialIsCountedOnce) {
    GameWorld g;
    StageManager* sm = loadMain(g, /*newPlayer=*/true);
    EXPECT_EQ(g.prefs().getInt("logFirstTutorial"), 1);
    EXPECT_TRUE(g.logged("はじめてのチュートリ"));
    // Without this the line recorded during the load would still be found by the check after the
    // restart.
    g.clearEvents();
    sm->startStage(0);
    EXPECT_FALSE(g.logged("はじめてのチュートリ"));
    EXPECT_TRUE(g.shown("Panel/SafeArea/TutorialPanel"));
}

TEST(StageControllerStart, NewPlayerJoinsTheCurrentCohort) {
    GameWorld g;
    loadMain(g, /*newPlayer=*/true);
    EXPECT_TRUE(FirebaseManager::Instance()->IsLogging);
    EXPECT_TRUE(g.logged("FLAG:editor_default APP_VER:editor_default"));
    EXPECT_TRUE(g.logged("ログ有効:editor_default"));
}

// With 64 stages the valid positions are 0 to 63, so -1 and 64 are the nearest ones outside. A
// refused start keeps the running stage, its items and the saved play number, but still sets the
// drag threshold. The message counts from one: position -1 is reported as stage[0], 64 as
// stage[65].
TEST(StartStage, PositionsOutsideTheListAreIgnored) {
    for (int position : {-1, 64, 1000}) {
        SCOPED_TRACE(position);
        GameWorld g;
        StageManager* sm = loadMain(g);
        sm->startStage(3);
        sm->addItem(7);
        // Moved away from the in-stage value of 5, which startStage(3) had already set, so that
        // the check below shows the refused call setting it.
        g.world().events().dragThreshold = 30;
        sm->startStage(position);
        EXPECT_TRUE(g.logged("stage[" + std::to_string(position + 1) + "]は未実装です"));
        EXPECT_EQ(sm->CrntStageID(), 3);
        EXPECT_EQ(sm->crntItemList.size(), 1u);
        // Still the number saved by startStage(3), which is the position plus one.
        EXPECT_EQ(g.prefs().getInt("PrePlayNum"), 4);
        EXPECT_FLOAT_EQ(g.world().events().dragThreshold, 5);
    }
}

// Positions count from zero, but the log and PrePlayNum count from one, so position 7 appears as 8
// in both.
TEST(StartStage, ShowsOnlyThatStageAndRecordsIt) {
    GameWorld g;
    StageManager* sm = loadMain(g);
    sm->startStage(7);
    EXPECT_TRUE(g.logged("stage:8 loaded."));
    EXPECT_EQ(g.prefs().getInt("PrePlayNum"), 8);
    EXPECT_EQ(sm->crntStage->gameObject()->name(), "FrypanStage");
    int shown = 0;
    // activeSelf looks at each stage's own flag, so a stage left switched on is counted whatever
    // its parents' state; the shown() check afterwards covers the whole parent chain.
    for (auto* child : g.find("StageListWrap")->children()) shown += child->activeSelf();
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(g.shown(stagePath("FrypanStage")));
}

TEST(StartStage, DragThresholdIsFiveInAStageAndThirtyOutside) {
    GameWorld g;
    StageManager* sm = loadMain(g);
    sm->startStage(2);
    EXPECT_FLOAT_EQ(g.world().events().dragThreshold, 5);
    sm->ChangeDragNum();
    EXPECT_FLOAT_EQ(g.world().events().dragThreshold, 30);
    // Starting the same stage once more has to bring the threshold back from 30, so the setting
    // cannot depend on the stage having changed.
    sm->startStage(2);
    EXPECT_FLOAT_EQ(g.world().events().dragThreshold, 5);
}

// The start button and its text swap places according to the play position, not the scene
// position. PreOtoshianaStage stays scene child 1 in both of its rows, yet shows the text at
// position 1 and the button at position 6; PrelotionStage does the same at 5 and 7.
TEST(StartStage, EarlyStagesAreAdjustedOnlyWhenPlayedEarly) {
    struct Case {
        const char* stage;
        int scenePos, play;
        std::vector<std::pair<std::string, bool>> shown;
    } cases[] = {
        {"PreOtoshianaStage", 1, 1,
         {{"PreOtoshianaStage/room0/tuto", true}, {"PreOtoshianaStage/room0/startBtn", false},
          {"PreOtoshianaStage/room0/startBtnTxt", true}}},
        {"PreOtoshianaStage", 1, 6,
         {{"PreOtoshianaStage/room0/tuto", false}, {"PreOtoshianaStage/room0/startBtn", true},
          {"PreOtoshianaStage/room0/startBtnTxt", false}}},
        {"PrelotionStage", 2, 5,
         {{"PrelotionStage/room0/startBtn", false}, {"PrelotionStage/room0/startBtnTxt", true}}},
        {"PrelotionStage", 2, 7,
         {{"PrelotionStage/room0/startBtn", true}, {"PrelotionStage/room0/startBtnTxt", false}}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.stage) + " at " + std::to_string(c.play));
        GameWorld g;
        StageManager* sm = loadMain(g);
        // The order has to be in place before the start, because startStage picks its stage by
        // play position.
        test::applyOrder(sm, test::orderPlacing(c.scenePos, c.play));
        sm->startStage(c.play);
        // Stops the case if the order did not put the wanted stage here; the visibility checks
        // would otherwise look at a stage that was never started.
        ASSERT_EQ(sm->crntStage->gameObject()->name(), c.stage);
        for (auto& [path, shown] : c.shown) EXPECT_EQ(g.shown(stagePath(path)), shown) << path;
    }
}

// The prompt needs both the right stage and the right position: StunGunTanaStage has it at 4 but
// not at 5, HelmetStage at 3 but not at its own scene position 6.
TEST(StartStage, MovePromptOnTwoEarlyStages) {
    struct Case {
        const char* stage;
        int scenePos, play;
        bool prompt;
    } cases[] = {
        {"StunGunTanaStage", 4, 4, true},  {"StunGunTanaStage", 4, 5, false}, {"HelmetStage", 6, 3, true},
        {"HelmetStage", 6, 6, false},      {"RengaStage", 0, 0, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.stage) + " at " + std::to_string(c.play));
        GameWorld g;
        StageManager* sm = loadMain(g);
        test::applyOrder(sm, test::orderPlacing(c.scenePos, c.play));
        sm->startStage(c.play);
        ASSERT_EQ(sm->crntStage->gameObject()->name(), c.stage);
        EXPECT_EQ(g.shown("GameUI/child/moveText"), c.prompt);
    }
}

// An order lists, for each play position, the index of the scene stage played there. It is taken
// whole or not at all: a wrong length, an index past the end or a repeated index leaves the list
// in scene order and empties the stored order.
TEST(RemoteOrder, OnlyACompleteOrderOfTheSceneStagesIsApplied) {
    std::vector<int> reversed(64);
    // Filling through reverse iterators writes 0 into the last slot and 63 into the first, so
    // reversed[k] is 63 - k.
    std::iota(reversed.rbegin(), reversed.rend(), 0);
    std::vector<int> tooShort(reversed.begin(), reversed.end() - 1);
    std::vector<int> outOfRange = reversed;
    // The first index past the end, as 64 stages have indices 0 to 63.
    outOfRange[10] = 64;
    std::vector<int> repeated = reversed;
    // Entry 11 holds 63 - 11 = 52, so 52 now stands at positions 10 and 11 and 53 is missing. The
    // length and the range are still right, which leaves the repeat as the only reason to refuse,
    // and 52 is the index the log names.
    repeated[10] = repeated[11];
    struct Case {
        const char* name;
        std::vector<int> order;
        bool applied;
        const char* log;
    } cases[] = {
        {"reversed", reversed, true, nullptr},
        {"63 entries", tooShort, false, "[StageManager] ステージ数が正しくありません。stageList:64 firebaseOrder:63"},
        {"an index past the stages", outOfRange, false,
         "[StageManager] firebaseOrderが正しくありません。stage index:64 stage objects:64"},
        {"a stage twice", repeated, false,
         "[StageManager] firebaseOrderが正しくありません。stage index:52 stage objects:64"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameWorld g;
        StageManager* sm = loadMain(g);
        test::applyOrder(sm, c.order);
        FirebaseManager* fb = FirebaseManager::Instance();
        EXPECT_EQ(fb->HasFirebaseOrder(), c.applied);
        if (c.log) {
            EXPECT_TRUE(g.logged(c.log));
        }
        if (!c.applied) {
            EXPECT_TRUE(fb->firebaseOrder.empty());
        }
        // Must hold before the loop, which indexes both lists up to 63.
        ASSERT_EQ(sm->STAGE_COUNT(), 64);
        auto& scene = g.find("StageListWrap")->children();
        // For the reversed order, play position 0 must hold scene child 63; for a refused order,
        // position k holds child k.
        for (int k = 0; k < 64; ++k)
            EXPECT_EQ(sm->stageList[k]->gameObject(), scene[c.applied ? c.order[k] : k]) << "play position " << k;
    }
}

// The order puts scene stage 0, RengaStage, at position 5. If the second call worked on the
// already reordered list, position 5 would be filled from position 0, which by then holds
// TV2Stage.
TEST(RemoteOrder, ApplyingTwiceBuildsFromTheSceneOrder) {
    GameWorld g;
    StageManager* sm = loadMain(g);
    std::vector<int> order = test::orderPlacing(0, 5);
    test::applyOrder(sm, order);
    sm->StageOrderToFirebase();
    EXPECT_EQ(sm->stageList[5]->gameObject()->name(), "RengaStage");
    EXPECT_EQ(sm->stageList[0]->gameObject()->name(), "TV2Stage");
}

// The lookup goes through the play order, so HelmetStage is found at 6 before the remote order and
// at 40 after it, and an unknown name gives -1. RengaStage at position 0 is logged on the way to
// HelmetStage.
TEST(StageNames, PlayPositionOfANamedStage) {
    GameWorld g;
    StageManager* sm = loadMain(g);
    EXPECT_EQ(sm->StageNameToID("HelmetStage"), 6);
    EXPECT_TRUE(g.logged("stageList[i].name:RengaStage"));
    EXPECT_EQ(sm->StageNameToID("NoSuchStage"), -1);
    test::applyOrder(sm, test::orderPlacing(6, 40));
    EXPECT_EQ(sm->StageNameToID("HelmetStage"), 40);
}

// The boy is looked for by name in room0 or room1. In the last row he is called "kid", so he is
// not found and stays, while the stage is cleared all the same.
TEST(SkipStage, ClearsTheStageAndRemovesItsBoy) {
    struct Case {
        const char* name;
        const char* renameRoom;  // the placeholder's room0 renamed to this
        const char* renameBoy;
        const char* boyPath;     // where the boy is, relative to the stage
    } cases[] = {
        {"boy in the first room", nullptr, nullptr, "room0/boy"},
        {"boy in the second room", "room1", nullptr, "room1/boy"},
        {"no boy anywhere", nullptr, "kid", "room0/kid"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameWorld g;
        StageManager* sm = loadMain(g);
        sm->startStage(3);
        // Taken before the skip, so the lookup afterwards does not depend on what crntStage is by
        // then.
        eng::GameObject* stage = sm->crntStage->gameObject();
        if (c.renameRoom) stage->find("room0")->setName(c.renameRoom);
        // The path goes through room0, so a row may rename the room or the boy, but not both.
        if (c.renameBoy) stage->find("room0/boy")->setName(c.renameBoy);
        // Opened by hand so that the checks at the end can show the skip closing them.
        for (const char* panel : {"MenuPanel", "HintListPanel", "GameOverPanel"})
            g.find(std::string("Panel/SafeArea/") + panel)->setActive(true);
        sm->skipStage();
        g.step();
        EXPECT_EQ(stage->find(c.boyPath) == nullptr, c.renameBoy == nullptr);
        EXPECT_TRUE(g.shown("Panel/SafeArea/ClearPanel"));
        // This key carries the position itself, 3, unlike PrePlayNum, which would hold 4.
        EXPECT_EQ(g.prefs().getInt("STAGE3_Clear"), 1);
        for (const char* panel : {"MenuPanel", "HintListPanel", "GameOverPanel"})
            EXPECT_FALSE(g.shown(std::string("Panel/SafeArea/") + panel)) << panel;
    }
}

// A returning player lands in the stage select with no stage started, so the skip has nothing to
// clear: no clear panel opens and the first stage keeps its boy.
TEST(SkipStage, WithoutACurrentStageNothingHappens) {
    GameWorld g;
    StageManager* sm = loadMain(g);
    sm->skipStage();
    g.step();
    EXPECT_FALSE(g.shown("Panel/SafeArea/ClearPanel"));
    EXPECT_TRUE(g.find(stagePath("RengaStage/room0/boy")));
}

TEST(InStageButtons, EachTapPlaysTheButtonSoundFirst) {
    struct Case {
        const char* button;
        const char* panel;
    } cases[] = {{"GameUI/child/MenuBtn", "Panel/SafeArea/MenuPanel"},
                 {"GameUI/child/HintBtn", "Panel/SafeArea/HintListPanel"},
                 {"GameUI/child/SkipBtn", "Panel/SafeArea/SkipCheckPanel"}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.button);
        GameWorld g;
        StageManager* sm = loadMain(g);
        sm->startStage(1);
        g.find("GameUI/child/SkipBtn")->setActive(true);  // shown or not at load is a scene setting
        // Drops sounds from the load and the stage start, so the first one recorded belongs to the
        // tap.
        g.clearEvents();
        g.tap(c.button);
        EXPECT_TRUE(g.shown(c.panel));
        // front() on an empty list is undefined, so the case has to end here if no sound was
        // played.
        ASSERT_FALSE(g.soundIds().empty());
        EXPECT_EQ(g.soundIds().front(), "btn");
    }
}

TEST(InStageButtons, WithoutTheHintServiceNeitherHintsNorSkip) {
    GameWorld g;
    StageManager* sm = loadMain(g);
    // Takes the AdManager away with its object; the step lets the removal finish before the stage
    // starts and looks for it.
    g.world().destroy(g.find("Services"));
    g.step();
    sm->startStage(3);
    EXPECT_FALSE(g.shown("GameUI/child/SkipBtn"));
    g.tap("GameUI/child/HintBtn");
    EXPECT_TRUE(g.logged("AdManagerが存在しないためhintが見れません"));
    EXPECT_FALSE(g.shown("Panel/SafeArea/HintListPanel"));
    // Called directly, since the skip button is hidden in this state and cannot be tapped.
    sm->ShowSkipCheckPanel();
    EXPECT_TRUE(g.logged("AdManagerが存在しないためskipできません"));
    EXPECT_FALSE(g.shown("Panel/SafeArea/SkipCheckPanel"));
}

TEST(InStageButtons, StagesWithoutHintsShowEverySkipButton) {
    GameWorld g;
    StageManager* sm = loadMain(g);
    EXPECT_FALSE(g.shown("GameUI/child/SkipBtn"));
    // Every stage of the catalogue has hints: take scene position 3's out.
    auto& hints = AdManager::Instance()->hintList;
    // Scene position 3 is also play position 3 here, because no remote order was applied.
    std::erase_if(hints, [](const HintData& h) { return h.stage == 3; });
    sm->startStage(3);
    EXPECT_TRUE(g.shown("GameUI/child/SkipBtn"));
    // Only the button's own flag is checked, as the panels around these two need not be open.
    EXPECT_TRUE(g.find("Panel/SafeArea/MenuPanel/Window/StageSkipBtn")->activeSelf());
    EXPECT_TRUE(g.find("Panel/SafeArea/GameOverPanel/Window/SkipBtn")->activeSelf());
}

TEST(Tutorial, ShowingItAgainClosesAndReopensIt) {
    GameWorld g;
    StageManager* sm = loadMain(g, /*newPlayer=*/true);
    ASSERT_TRUE(g.shown("Panel/SafeArea/TutorialPanel"));
    // The call itself only closes the panel; it opens again during the next frame, so the two
    // states are checked on either side of a step.
    sm->showTutorialAgain();
    EXPECT_FALSE(g.shown("Panel/SafeArea/TutorialPanel"));
    g.step();
    EXPECT_TRUE(g.shown("Panel/SafeArea/TutorialPanel"));
}

TEST(ExtraScheme, PassedOnToTheStageSelectOnlyWhenItChanges) {
    GameWorld g;
    StageManager* sm = loadMain(g);
    EXPECT_TRUE(g.logged("exType:None"));
    auto* panel = g.find("SystemUI/SafeArea/StageSelectPanel")->getComponent<StageSelectPanelCtrl>();
    sm->SetExType(ExType::EX20);
    EXPECT_TRUE(g.logged("exType:EX20"));
    EXPECT_EQ(StageManager::exType, ExType::EX20);
    EXPECT_EQ(panel->exType, ExType::EX20);
    // Changed behind the controller's back: if the repeated EX20 were passed on, the panel would
    // be back at EX20, so None shows that an equal value stops at the controller.
    panel->exType = ExType::None;
    sm->SetExType(ExType::EX20);
    EXPECT_EQ(panel->exType, ExType::None);
    sm->SetExType(ExType::EX204060);
    EXPECT_TRUE(g.logged("exType:EX204060"));
    EXPECT_EQ(panel->exType, ExType::EX204060);
}

TEST(TimeScale, MainScenePlaysAtItsSpeedUntilSpeedUp) {
    GameWorld g;
    StageManager* sm = loadMain(g);
    EXPECT_FLOAT_EQ(g.world().clock().timeScale, 1);
    sm->speedUp();
    EXPECT_FLOAT_EQ(g.world().clock().timeScale, 5);
}

}  // namespace
}  // namespace th
