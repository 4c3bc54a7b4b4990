// Slot reels in the real slot stage, read as a player reads them: spinning reels rest in the hash,
// each is found with its stop button and the symbols it shows, a stop on a symbol lands that symbol
// on the centre line whenever it is pressed, and the state it leaves does not depend on the moment.
#include <gtest/gtest.h>

#include "app/explore/play_session.h"
#include "app/explore/reel_guide.h"
#include "app/resting_hash.h"
#include "engine/scene/world.h"
#include "game/puzzles/reel_ctrl.h"

namespace {

using nlohmann::json;

const std::string kStage = "StageListWrap/SlotStage";
const std::string kWindow = kStage + "/room0/SlotPanel/Window";
constexpr int kSlotStage = 36;

struct SlotPlay {
    app::PlaySession play{[] {
        app::SessionOptions s;
        s.app.lang = "en";
        return s;
    }()};
    SlotPlay() {
        std::string error;
        app::StepOutput out;
        EXPECT_TRUE(play.open(error)) << error;
        EXPECT_TRUE(play.restart(kSlotStage, out, error)) << error;
        for (const char* c : {"tap GameUI/child/RBtn", "tap StageListWrap/SlotStage/room1/cabinet/door",
                              "tap StageListWrap/SlotStage/room1/cabinet/coin",
                              "tap Panel/SafeArea/GetItemPanel/Window/CloseBtn", "tap GameUI/child/LBtn",
                              "drag 0 StageListWrap/SlotStage/room0/slotMachine"})
            play.act(c);
    }
    eng::World& world() { return play.app().world(); }
    uint64_t hash() {
        json extra{{"items", play.app().game().inventory()}, {"stage", play.app().game().currentStage()}};
        return app::restingStateHash(world(), extra);
    }
    th::ReelCtrl* reel(int i) {
        return world().findByPath(kWindow + "/reel" + std::to_string(i))->getComponent<th::ReelCtrl>();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) play.app().frame(app::App::kFrame);
    }
    std::vector<std::string> stops() {
        return {"tap " + kWindow + "/stop0", "tap " + kWindow + "/stop1", "tap " + kWindow + "/stop2"};
    }
    bool look(app::ReelGuide& g) {
        std::vector<std::string> commands = stops();
        commands.push_back("tap " + kWindow + "/closeBtn");
        return g.look(world(), [this] { frames(1); }, hash(), commands);
    }
    app::StepOutput stop(const app::ReelGuide& g, const std::string& symbol, int reelIndex) {
        return g.stop(world(), {symbol, stops()[reelIndex]}, [this](const std::string& c) { return play.act(c); });
    }
};

TEST(ReelGuide, FindsTheSpinningReelsTheirStopButtonsAndTheirSymbols) {
    SlotPlay s;
    uint64_t spinning = s.hash();
    s.frames(13);
    EXPECT_EQ(s.hash(), spinning) << "the pictures running down the reels must not count";
    app::ReelGuide g;
    EXPECT_TRUE(s.look(g));
    EXPECT_EQ(g.reels(), 3u);
    // Watched for a turn of the strip, each symbol on it shows at some moment.
    for (int i = 0; i < 6; ++i) {
        s.frames(10);
        s.look(g);
    }
    EXPECT_EQ(g.symbols(), (std::set<std::string>{"slot_mark_boy", "slot_mark_cherry"}));
    for (auto& stop : s.stops()) {
        EXPECT_TRUE(g.isStop(stop)) << stop;
        EXPECT_EQ(g.expand(stop, s.hash()),
                  (std::vector<std::string>{"stop on slot_mark_boy: " + stop, "stop on slot_mark_cherry: " + stop}));
    }
    EXPECT_FALSE(g.isStop("tap " + kWindow + "/closeBtn"));
    EXPECT_EQ(g.expand(s.stops()[0], spinning + 1), std::vector<std::string>{s.stops()[0]})
        << "in a state where the reel does not spin the button is pressed as it is";
}

TEST(ReelGuide, AStopOnASymbolLandsItOnTheCentreLineWhateverTheMoment) {
    std::vector<uint64_t> won, lost;  // two reels stopped; the next play spinning
    for (int wait : {0, 17, 41}) {
        SCOPED_TRACE(wait);
        SlotPlay s;
        app::ReelGuide g;
        s.look(g);
        s.frames(wait);
        s.stop(g, "slot_mark_boy", 0);
        EXPECT_TRUE(s.reel(0)->judge());
        EXPECT_EQ(s.reel(0)->centreSymbol(), "slot_mark_boy");
        s.stop(g, "slot_mark_cherry", 2);
        EXPECT_FALSE(s.reel(2)->judge());
        EXPECT_EQ(s.reel(2)->centreSymbol(), "slot_mark_cherry");
        won.push_back(s.hash());
        s.stop(g, "slot_mark_boy", 2);  // already stopped in this play: pressed as it is, nothing moves
        EXPECT_EQ(s.reel(2)->centreSymbol(), "slot_mark_cherry");
        EXPECT_EQ(s.hash(), won.back());
        s.stop(g, "slot_mark_boy", 1);  // the play is lost and the next one starts
        lost.push_back(s.hash());
    }
    EXPECT_EQ(won[0], won[1]);
    EXPECT_EQ(won[0], won[2]);
    EXPECT_EQ(lost[0], lost[1]);
    EXPECT_EQ(lost[0], lost[2]);
}

TEST(ReelGuide, StopsReadBack) {
    auto s = app::splitStopOn("stop on slot_mark_boy: tap Panel/stop0");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->symbol, "slot_mark_boy");
    EXPECT_EQ(s->command, "tap Panel/stop0");
    EXPECT_FALSE(app::splitStopOn("tap Panel/stop0"));
    EXPECT_FALSE(app::splitStopOn("stop on slot_mark_boy tap Panel/stop0"));
}

}  // namespace
