// The TV stages as authored, played with the finger: what the decoy start button, the plain DVD and
// the boy on the sofa start or do not start, the painting that falls once with taps blocked, the
// TV that moves only with the key, and the rope that waits for the brick.
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "game/core/over_ray_manager.h"
#include "game/stages/props/tv_set_move_rs.h"
#include "game/stages/stage_tv_ura.h"
#include "tests/game/support/stage_play.h"

namespace th::test {
namespace {

// Gives the name of the animation state the stage is in. A stage without an Animator reads as an
// empty string, so a comparison with a state name fails the test instead of crashing it.
std::string playing(StagePlay& w) {
    auto* a = w.component<eng::Animator>();
    return a ? a->currentState() : "";
}

// Picks an item up the way a player does: the tap brings up the get-item panel, which has to be
// closed before the next tap can reach the room.
void take(StagePlay& w, const std::string& rel) {
    w.tap(rel);
    w.closePanel();
}

TEST(TvStage, DecoyDoesNothingAndTheWorkingButtonWithNoFilmOnStartsWithMiss) {
    StagePlay w("TVStage", 20, StagePlay::StartButton);
    ASSERT_NE(w.sm, nullptr);
    ASSERT_TRUE(w.g.shown(w.stage + "/room1/startBtnDecoy"));
    w.tap("room1/startBtnDecoy", 120);
    EXPECT_EQ(playing(w), "idle");
    EXPECT_TRUE(w.g.shown(w.stage + "/room1/startBtn"));
    w.tap("room1/startBtn", 0);
    EXPECT_FALSE(w.g.shown(w.stage + "/room1/startBtn"));
    EXPECT_FALSE(w.g.shown(w.stage + "/room1/startBtnDecoy"));
    w.seconds(1.6f);  // a second, one room to the left, half a second, then "start"
    // Both buttons are in room1, so index 0 shows that the view really moved one room to the left
    // before the clip began.
    EXPECT_EQ(w.sm->crntStage->crntRoomIndex, 0);
    EXPECT_EQ(playing(w), "kuma");
    w.seconds(6);
    // The miss is told from the log line, which carries the 20 this test was started with and
    // ending 0.
    EXPECT_TRUE(w.g.logged("stage:20 gameOver:0 called"));
}

TEST(TvStage, ThePlainDvdMakesTheBoyLaughButStartsNothingEvenWithTheAutomaticStart) {
    StagePlay w("TVStage", 20);
    ASSERT_NE(w.sm, nullptr);
    take(w, "room1/dvd");
    w.drag(0, "room1/tvSet/screen");
    w.seconds(3);
    EXPECT_EQ(playing(w), "idle");
    // The plain DVD is used up although it starts nothing, so the next item taken lands in slot 0
    // again and the second drag can name the same slot.
    EXPECT_TRUE(w.sm->crntItemList.empty());
    EXPECT_EQ(w.g.find(w.stage + "/room1/boy")->getComponent<eng::Image>()->sprite, "tv_boy_laugh");
    EXPECT_FALSE(w.g.shown(w.stage + "/room1/tvSet/tvMonitor"));
    // The two films start at once.
    take(w, "room1/newdvd0");
    // With 0 as the last argument no time passes after the drop, so the monitor and the talk must
    // appear at once. Only the clip itself waits, for the 1.6 seconds below.
    w.drag(0, "room1/tvSet/screen", 0);
    EXPECT_TRUE(w.g.shown(w.stage + "/room1/tvSet/tvMonitor"));
    EXPECT_TRUE(w.g.shown(w.stage + "/room1/MafiaTalk"));
    w.seconds(1.6f);
    EXPECT_EQ(playing(w), "mafia");
}

TEST(Tv2Stage, ThePaintingFallsOnceWithTapsBlockedWhileItFalls) {
    StagePlay w("TV2Stage", 5);
    ASSERT_NE(w.sm, nullptr);
    eng::GameObject* picture = w.g.find(w.stage + "/room1/picture");
    eng::GameObject* manager = w.g.world().findByName("Manager");
    ASSERT_TRUE(picture && manager);
    eng::GameObject* blocker = manager->getComponent<OverRayManager>()->overRayCanvas.get();
    ASSERT_NE(blocker, nullptr);
    // A copy made before the tap, because the fall changes the picture's own rect. Both later
    // checks measure from this starting point.
    eng::Vec2 hung = picture->rect.anchoredPosition;
    w.tap("room1/picture/pictureOmote", 10);
    EXPECT_TRUE(blocker->activeSelf()) << "taps are blocked while the painting falls";
    w.seconds(1);
    EXPECT_FALSE(blocker->activeSelf());
    EXPECT_EQ(picture->rect.anchoredPosition, (hung + eng::Vec2{0, 100}));
    // The second tap must neither raise the blocker nor move the picture again: it stays 100 from
    // where it hung, not 200.
    w.tap("room1/picture/pictureOmote", 60);
    EXPECT_FALSE(blocker->activeSelf());
    EXPECT_EQ(picture->rect.anchoredPosition, (hung + eng::Vec2{0, 100}));
}

TEST(Tv2Stage, TheBoyOnTheSofaPutsTheDvdInAndThePlayStartsWhenHeIsBackWhateverTheSwitch) {
    // Each turn builds a fresh stage, so nothing carries over from one start mode to the other,
    // and the trace names the mode that failed.
    for (bool button : {false, true}) {
        SCOPED_TRACE(button ? "start button" : "automatic start");
        StagePlay w("TV2Stage", 5, button ? StagePlay::StartButton : StagePlay::AutomaticStart);
        ASSERT_NE(w.sm, nullptr);
        // Taps are blocked during the fall, so the painting gets its time to come down before the
        // DVD is tapped.
        w.tap("room1/picture/pictureOmote", 60);
        take(w, "room1/dvd");
        w.drag(0, "room1/boy", 0);
        EXPECT_EQ(playing(w), "boy_to_tv");
        w.seconds(2.4f);
        // Checked 2.4 seconds after the drop, while the boy is still busy. The start button must
        // be gone in both modes, since the play now starts by itself; "mafia" is expected at 4
        // seconds (2.4 + 1.6).
        EXPECT_FALSE(w.g.shown(w.stage + "/room1/startBtn"));
        if (button) EXPECT_FALSE(w.g.shown("GameUI/child/LBtn")) << "the way back is closed";
        w.seconds(1.6f);
        EXPECT_EQ(playing(w), "mafia");
        w.seconds(6);
        EXPECT_EQ(w.sm->crntStage->crntRoomIndex, 1) << "the clip goes back to the boy";
    }
}

TEST(TvUraStage, TheTvMovesOnlyOnceTheKeyIsTaken) {
    StagePlay w("TVUraStage", 32);
    ASSERT_NE(w.sm, nullptr);
    // The arrows belong to the shared game UI, so they are tapped through w.g with a full path,
    // while w.tap takes a path inside the stage. The steps after it let the room change finish.
    w.g.tap("GameUI/child/RBtn");
    w.g.step(30);
    auto* tv = w.g.find(w.stage + "/room1/tvset")->getComponent<TVsetMoveRS>();
    // The same tap is made before and after the key is taken, so the key is the only difference
    // between the two results. The key is merely picked up, never dragged onto the TV.
    w.tap("room1/tvset", 60);
    EXPECT_FALSE(tv->isLeft);
    take(w, "room1/key_item");
    w.tap("room1/tvset", 60);
    EXPECT_TRUE(tv->isLeft);
}

TEST(TvUraStage, TheRopeAloneHoldsTheStartButtonUntilTheBrickFollows) {
    StagePlay w("TVUraStage", 32, StagePlay::StartButton);
    ASSERT_NE(w.sm, nullptr);
    w.g.tap("GameUI/child/RBtn");
    w.g.step(30);
    take(w, "room1/key_item");
    w.tap("room1/tvset", 60);
    take(w, "room1/himo_item");
    w.g.tap("GameUI/child/LBtn");
    w.g.step(30);
    // The key was taken first and stays in slot 0, so the rope is in slot 1. Once the rope is used
    // that slot is free again, and the brick is dragged from slot 1 too.
    w.drag(1, "room0/boy");
    auto* stage = w.component<StageTVUra>();
    EXPECT_TRUE(stage->himo_set);
    EXPECT_TRUE(w.g.shown(w.stage + "/room0/himo_long"));
    EXPECT_FALSE(w.g.shown(w.stage + "/room0/renga_musubi"));
    // The boy has to stand exactly where the tied brick will appear, even though the brick is
    // still hidden at this point.
    EXPECT_EQ(w.g.find(w.stage + "/room0/boy")->worldPosition().x, w.g.find(w.stage + "/room0/renga_musubi")->worldPosition().x);
    // The button is tapped with the rope set but no brick, and the stage must stay idle. The same
    // button works later, so this early tap must not use it up.
    w.tap("room0/startBtn", 30);
    EXPECT_EQ(playing(w), "idle") << "no start before the brick";
    take(w, "room0/renga_item");
    w.drag(1, "room0/boy");
    EXPECT_TRUE(w.g.shown(w.stage + "/room0/renga_musubi"));
    w.tap("room0/startBtn", 1);
    EXPECT_EQ(playing(w), "renga_clear");
}

TEST(TvUraStage, NothingGivenTheWorkingStartButtonPlaysTheMiss) {
    StagePlay w("TVUraStage", 32, StagePlay::StartButton);
    ASSERT_NE(w.sm, nullptr);
    w.tap("room0/startBtn", 1);
    EXPECT_EQ(playing(w), "renga_miss");
    w.seconds(4);
    EXPECT_TRUE(w.g.logged("stage:32 gameOver:0 called"));
}

}  // namespace
}  // namespace th::test
