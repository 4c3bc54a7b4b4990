// The code-lock clue stages as authored, played with the finger: the sun that sets only while the
// window stands open, the binoculars that dazzle or show the code, the painting that falls and then
// turns over, the scope that waits for the gun, the brick given before the rope was found.
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "game/stages/stage_kaiga_rotate.h"
#include "game/stages/stage_sougan.h"
#include "tests/game/support/stage_play.h"

namespace th::test {
namespace {

std::string playing(StagePlay& w) {
    auto* a = w.component<eng::Animator>();
    return a ? a->currentState() : "";
}

int timesLogged(StagePlay& w, const std::string& line) {
    int n = 0;
    for (auto& l : w.g.logs()) n += l == line;
    return n;
}

const char* kSash = "room0/window/leftWindow";

TEST(SouganStage, TheSunMovesOnlyWhileTheWindowStandsOpenAndIsGoneAfterFifteenSecondsOfIt) {
    StagePlay w("SouganStage", 52);
    ASSERT_NE(w.sm, nullptr);
    auto* stage = w.component<StageSougan>();
    eng::GameObject* sun = w.g.find(w.stage + "/room0/window/sky/sun");
    ASSERT_TRUE(stage && sun);
    auto at = [&] { return sun->rect.anchoredPosition; };
    eng::Vec2 start = at();
    w.seconds(3);
    EXPECT_EQ(at().y, start.y) << "the window is shut";
    w.tap(kSash);
    w.seconds(8);
    w.tap(kSash);  // the sun stops once the closing has ended
    w.seconds(1);
    eng::Vec2 stopped = at();
    EXPECT_GT(stopped.y, start.y);
    w.seconds(20);
    EXPECT_EQ(at().y, stopped.y);
    EXPECT_FALSE(stage->isHideSun);
    // Opened again, it goes on from where it stopped: about 9.5 s so far, 4.5 s more.
    w.tap(kSash);
    w.seconds(4);
    EXPECT_GT(at().y, stopped.y);
    EXPECT_FALSE(stage->isHideSun);
    w.seconds(2);
    EXPECT_TRUE(stage->isHideSun);
    w.seconds(12);  // the sun reaches its end point and stays there
    EXPECT_EQ(timesLogged(w, "太陽消えました"), 1);
    eng::Vec2 end = at();
    w.seconds(2);
    EXPECT_EQ(at().y, end.y);
}

TEST(SouganStage, BinocularsOnTheSkyDazzleWhileTheSunIsUpAndShowTheCodeOnceItIsGone) {
    for (bool waited : {false, true}) {
        SCOPED_TRACE(waited ? "after sunset" : "with the sun up");
        StagePlay w("SouganStage", 52);
        ASSERT_NE(w.sm, nullptr);
        if (waited) {
            w.tap(kSash);
            w.seconds(16);
        }
        w.tap("room0/sogankyo_item");
        w.closePanel();
        w.drag(0, "room0/window/sky");
        EXPECT_EQ(playing(w), waited ? "password" : "taiyo_miss");
        EXPECT_EQ(held(w.sm), waited ? std::vector<int>{StageSougan::ID_SOGANKYO} : std::vector<int>{});
        EXPECT_EQ(w.g.shown(w.stage + "/room0/sogankyoView"), waited);
        EXPECT_EQ(w.g.shown(w.stage + "/room0/sogankyoView/skywriting/clues/circleText"), waited);
    }
}

TEST(KaigaRotateStage, ThePaintingFallsThenTurnsOverToShowTheScope) {
    StagePlay w("KaigaRotateStage", 11);
    ASSERT_NE(w.sm, nullptr);
    auto* stage = w.component<StageKaigaRotate>();
    ASSERT_NE(stage, nullptr);
    eng::GameObject* picture = w.g.find(w.stage + "/room0/picture");
    float hung = picture->rect.anchoredPosition.y;
    w.tap("room0/picture/pictureOmote", 10);
    // Falling: taps are held off until it lies still.
    w.tap("room0/picture/pictureOmote", 30);
    EXPECT_TRUE(stage->pictureFell);
    EXPECT_FLOAT_EQ(picture->rect.anchoredPosition.y, hung + 100) << "the tap while falling must do nothing";
    EXPECT_TRUE(w.g.shown(w.stage + "/room0/picture/pictureOmote"));
    w.tap("room0/picture/pictureOmote", 12);  // 0.2 s into the turn: the front still shows
    EXPECT_TRUE(w.g.shown(w.stage + "/room0/picture/pictureOmote"));
    w.seconds(0.2f);
    EXPECT_FALSE(w.g.shown(w.stage + "/room0/picture/pictureOmote"));
    EXPECT_TRUE(w.g.shown(w.stage + "/room0/picture/pictureUra/scope"));
}

TEST(KaigaRotateStage, AScopeBeforeTheGunIsIgnoredAndStaysInTheBar) {
    StagePlay w("KaigaRotateStage", 11);
    ASSERT_NE(w.sm, nullptr);
    w.tap("room0/picture/pictureOmote");
    w.tap("room0/picture/pictureOmote");
    w.tap("room0/picture/pictureUra/scope");
    w.closePanel();
    w.drag(0, "room0/boy", 60);
    EXPECT_EQ(held(w.sm), std::vector<int>{StageKaigaRotate::ID_SCOPE});
    EXPECT_EQ(w.component<StageKaigaRotate>()->currentState, StageKaigaRotate::State::None);
    EXPECT_EQ(playing(w), "idle");
}

TEST(RobberHintStage, TheBrickBeforeTheRopeWasFoundFailsAtOnce) {
    StagePlay w("RobberHintStage", 26);
    ASSERT_NE(w.sm, nullptr);
    w.tap("room0/renga_item");
    w.closePanel();
    w.drag(0, "room0/boy", 2);
    EXPECT_EQ(playing(w), "renga_drop_miss");
    EXPECT_FALSE(w.g.shown(w.stage + "/room0/startBtn"));
    EXPECT_TRUE(held(w.sm).empty());
}

}  // namespace
}  // namespace th::test
