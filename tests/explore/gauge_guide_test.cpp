// Gauge locks in the real gauge stage, read as a player reads them: a press that raises one picture's
// fill is a gauge named by the symbol on its button, the burnt-down candle gives each symbol's level
// against the tall one, and each gauge is then turned straight to its level.
#include <gtest/gtest.h>

#include "app/explore/gauge_guide.h"
#include "app/explore/play_session.h"
#include "app/resting_hash.h"
#include "engine/scene/world.h"

namespace {

using nlohmann::json;

const std::string kStage = "StageListWrap/GaugeLockStage";
const std::string kPanel = kStage + "/room0/GaugeLockPanel/Window";
const std::string kCircle = "tap " + kPanel + "/circleButton";
const std::string kTriangle = "tap " + kPanel + "/triangleButton";
const std::string kSquare = "tap " + kPanel + "/squareButton";

struct GaugePlay {
    app::PlaySession play{[] {
        app::SessionOptions s;
        s.app.lang = "en";
        return s;
    }()};
    app::GaugeGuide guide;
    GaugePlay() {
        std::string error;
        app::StepOutput out;
        EXPECT_TRUE(play.open(error)) << error;
        EXPECT_TRUE(play.restart(15, out, error)) << error;
    }
    uint64_t hash() {
        json extra{{"items", play.app().game().inventory()}, {"stage", play.app().game().currentStage()}};
        return app::restingStateHash(play.app().world(), extra);
    }
    // Runs the commands, looking at each state on the way as the explorer does; the last state's hash.
    uint64_t walk(const std::vector<std::string>& commands) {
        for (auto& c : commands) {
            play.act(c);
            guide.look(play.app().world(), hash());
        }
        return hash();
    }
};

TEST(GaugeGuide, ThePressesAreGaugesTurnedToTheLevelsTheBurntCandleShows) {
    GaugePlay p;
    p.guide.look(p.play.app().world(), p.hash());
    uint64_t atZero = p.walk({"tap " + kStage + "/room0/shelf/lock"});
    uint64_t circleUp = p.walk({kCircle});
    EXPECT_TRUE(p.guide.learnPress(p.play.app().world(), kCircle, atZero, circleUp));
    EXPECT_TRUE(p.guide.isGauge(kCircle));
    EXPECT_FALSE(p.guide.learnPress(p.play.app().world(), kCircle, atZero, circleUp)) << "known already";
    uint64_t closedAgain = p.walk({"tap " + kPanel + "/closeBtn"});
    EXPECT_FALSE(p.guide.learnPress(p.play.app().world(), "tap " + kPanel + "/closeBtn", circleUp, closedAgain))
        << "a press that fills nothing is no gauge";
    EXPECT_EQ(p.guide.expand(kCircle, circleUp), std::vector<std::string>{}) << "no level read yet: it waits";

    // The tall candle alone is only what the burnt one is measured against.
    p.walk({"tap " + kStage + "/room0/lighter", "tap Panel/SafeArea/GetItemPanel/Window/CloseBtn",
            "tap GameUI/child/RBtn"});
    EXPECT_TRUE(p.guide.levelsOf(kCircle).empty());
    p.walk({"drag 0 " + kStage + "/room1/candleLong", "tap GameUI/child/LBtn", "tap GameUI/child/RBtn"});
    EXPECT_EQ(p.guide.levelsOf(kCircle), std::set<int>{3});

    uint64_t open = p.walk({"tap GameUI/child/LBtn", "tap " + kStage + "/room0/shelf/lock"});
    uint64_t triangleUp = p.walk({kTriangle});
    ASSERT_TRUE(p.guide.learnPress(p.play.app().world(), kTriangle, open, triangleUp));
    uint64_t squareUp = p.walk({kSquare});
    ASSERT_TRUE(p.guide.learnPress(p.play.app().world(), kSquare, triangleUp, squareUp));
    EXPECT_EQ(p.guide.levelsOf(kTriangle), std::set<int>{1});
    EXPECT_EQ(p.guide.levelsOf(kSquare), std::set<int>{2});
    // Each turned from where it stands: circle 1 -> 3, triangle already on 1, square 1 -> 2.
    EXPECT_EQ(p.guide.expand(kCircle, squareUp), std::vector<std::string>{"2* " + kCircle});
    EXPECT_EQ(p.guide.expand(kTriangle, squareUp), std::vector<std::string>{});
    EXPECT_EQ(p.guide.expand(kSquare, squareUp), std::vector<std::string>{kSquare});
    EXPECT_EQ(p.guide.expand("tap " + kPanel + "/closeBtn", squareUp), std::vector<std::string>{"tap " + kPanel + "/closeBtn"});
}

}  // namespace
