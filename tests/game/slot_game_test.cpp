// Slot machine: the reel strip passes the winning symbol once every six steps, a stop glides on to
// the next whole step, the symbol drawn on the centre line is the one judged, and the machine gives
// three plays: lost plays restart by themselves, the last one misses, three marks win.
#include <gtest/gtest.h>

#include <cmath>

#include "game/puzzles/slot_game.h"
#include "game/stages/stage_slot.h"
#include "tests/game/support/main_scene.h"
#include "tests/game/support/widget_scene.h"

namespace th {
namespace {

using nlohmann::json;
using test::GameWorld;

constexpr const char* kWin = "item0";
constexpr const char* kOther = "item1";

struct Slot {
    GameWorld g;
    SlotGame* game = nullptr;
    std::vector<ReelCtrl*> reels;
    Slot() {
        test::loadMain(g);
        json ctrl = {{"type", "SlotGame"}, {"closeBtn", "Panel/closeBtn"}, {"coinText", "Panel/coins"},
                     {"debugBtn", "Panel/debugBtn"}, {"stageSlot", "Stage"}};
        json children = {test::buttonNode("closeBtn"), test::buttonNode("debugBtn"),
                         test::node("coins", {{{"type", "Text"}}})};
        json reelRefs = json::array(), stops = json::array();
        for (int r = 0; r < 3; ++r) {
            std::string name = "reel" + std::to_string(r);
            json pics = json::array(), picRefs = json::array();
            for (int i = 0; i < 5; ++i) {
                std::string pic = "pic" + std::to_string(i);
                std::string path = "Panel/" + name + "/" + pic;
                pics.push_back(test::node(pic, {{{"type", "Image"}},
                                                {{"type", "SlotImgCtrl"}, {"thisTrn", path}, {"slotImg", path}}}));
                picRefs.push_back(path);
            }
            children.push_back(test::node(name, {{{"type", "ReelCtrl"}, {"slotImgs", picRefs}, {"reelSpr", {kWin, kOther}}}}, pics));
            children.push_back(test::buttonNode("stop" + std::to_string(r)));
            reelRefs.push_back("Panel/" + name);
            stops.push_back("Panel/stop" + std::to_string(r));
        }
        ctrl["reels"] = reelRefs;
        ctrl["stopBtns"] = stops;
        json stage = test::node("Stage", {{{"type", "StageSlot"}, {"slotGamePanel", "Panel"}}});
        g.addScene({{"scene", "Slot"}, {"objects", {stage, test::node("Panel", {ctrl}, children)}}});
        g.step();
        game = g.find("Panel")->getComponent<SlotGame>();
        for (int r = 0; r < 3; ++r) reels.push_back(g.find("Panel/reel" + std::to_string(r))->getComponent<ReelCtrl>());
        g.clearEvents();
    }
    // Watches reel r spin until a stop would land on step `target` (mod 6), as a player waits for the mark.
    void stopAt(int r, int target) {
        for (int frames = 0; frames < 600; ++frames) {
            int next = static_cast<int>(std::ceil(reels[r]->rotateAmount));
            if (reels[r]->isActive && ((next % 6) + 6) % 6 == target && next > reels[r]->rotateAmount) break;
            g.step();
        }
        test::press(g, "Panel/stop" + std::to_string(r));
    }
    void win(int r) { stopAt(r, 3); }
    void lose(int r) { stopAt(r, 0); }
    std::string coins() { return g.find("Panel/coins")->getComponent<eng::Text>()->text; }
    // The sprite of the picture standing on the centre line, two steps below the top.
    std::string centre(int r) {
        for (int i = 0; i < 5; ++i) {
            eng::GameObject* pic = g.find("Panel/reel" + std::to_string(r) + "/pic" + std::to_string(i));
            if (std::abs(pic->rect.anchoredPosition.y - 200) < 0.01f) return pic->getComponent<eng::Image>()->sprite;
        }
        return "";
    }
};

TEST(SlotReel, WinsExactlyWhenItStopsWithTheMarkOnTheCentreLine) {
    Slot s;
    ReelCtrl* reel = s.reels[0];
    reel->isActive = false;
    for (int i = 0; i < 5; ++i) EXPECT_EQ(s.g.find("Panel/reel0/pic" + std::to_string(i))->getComponent<eng::Image>()->sprite, kOther);
    // Step by step over two strip turns: what is drawn on the centre line is what is judged.
    int wins = 0;
    for (int step = 1; step <= 12; ++step) {
        reel->rotateAmount = step - 0.5f;
        reel->moveSlotImgs(reel->rotateAmount);
        reel->stopReel();
        s.g.step(10);
        EXPECT_EQ(reel->stopPos, step);
        EXPECT_FLOAT_EQ(reel->rotateAmount, static_cast<float>(step));
        bool won = reel->judge();
        EXPECT_EQ(won, step % 6 == 3) << "step " << step;
        EXPECT_EQ(s.centre(0), won ? kWin : kOther) << "step " << step;
        wins += won;
    }
    EXPECT_EQ(wins, 2);
}

TEST(SlotReel, AStopGlidesOnToTheNextWholeStep) {
    Slot s;
    ReelCtrl* reel = s.reels[1];
    reel->isActive = false;
    reel->rotateAmount = 2.4f;
    s.g.clearEvents();
    reel->stopReel();
    EXPECT_FALSE(reel->isActive);
    EXPECT_EQ(reel->stopPos, 3);
    ASSERT_EQ(s.g.logs().size(), 1u);
    EXPECT_EQ(s.g.logs()[0].substr(0, 5), "diff:");
    EXPECT_NEAR(std::stof(s.g.logs()[0].substr(5)), 0.6f, 1e-4);
    s.g.step(3);  // 0.05 s at 6 steps a second: 0.3 of the way
    EXPECT_NEAR(reel->rotateAmount, 2.7f, 0.05f);
    s.g.step(4);
    EXPECT_FLOAT_EQ(reel->rotateAmount, 3);
    // Standing exactly on a step: it stops there.
    reel->rotateAmount = 5;
    reel->stopReel();
    EXPECT_EQ(reel->stopPos, 5);
    s.g.step();
    EXPECT_FLOAT_EQ(reel->rotateAmount, 5);
}

TEST(SlotGame, ThreeMarksWin) {
    Slot s;
    EXPECT_EQ(s.coins(), "x 2");
    s.win(0);
    s.win(2);
    s.win(1);
    EXPECT_TRUE(s.g.logged("クリアしました！"));
    EXPECT_EQ(s.g.soundIds(), std::vector<std::string>(3, "setitem"));
    s.g.step(60 * 3 / 2 + 2);  // the stage's clear routine hides the panel after 1.5 s
    EXPECT_FALSE(s.g.shown("Panel"));
}

TEST(SlotGame, LostPlaysRestartUntilThePlaysRunOut) {
    Slot s;
    auto* close = s.g.find("Panel/closeBtn")->getComponent<eng::Button>();
    const char* counters[] = {"x 2", "x 1", "x 0"};
    for (int play = 0; play < 3; ++play) {
        SCOPED_TRACE(play);
        EXPECT_EQ(s.coins(), counters[play]);
        for (ReelCtrl* r : s.reels) EXPECT_TRUE(r->isActive);
        s.win(0);
        s.win(1);
        int stopped = s.reels[0]->stopPos;
        s.g.step(20);
        test::press(s.g, "Panel/stop0");  // a second stop in the same play does nothing
        EXPECT_EQ(s.reels[0]->stopPos, stopped);
        EXPECT_TRUE(close->interactable);
        s.lose(2);
        EXPECT_FALSE(close->interactable);
        if (play < 2) {
            EXPECT_TRUE(s.g.logged("再挑戦"));
            s.g.step(60 * 2 - 2);
            EXPECT_FALSE(close->interactable);
            s.g.step(3);
            EXPECT_TRUE(close->interactable);
            s.g.clearEvents();
        }
    }
    EXPECT_TRUE(s.g.logged("ゲームオーバー！"));
    EXPECT_FALSE(s.g.logged("再挑戦"));
    s.g.step(60 * 3 / 2 + 2);
    EXPECT_FALSE(s.g.shown("Panel"));
    EXPECT_EQ(s.coins(), "x 0");
}

TEST(SlotGame, TheDeveloperRestartSpendsNoPlay) {
    Slot s;
    s.lose(0);
    test::press(s.g, "Panel/debugBtn");
    EXPECT_TRUE(s.reels[0]->isActive);
    EXPECT_EQ(s.coins(), "x 2");
    s.win(0);
    s.win(1);
    s.win(2);
    EXPECT_TRUE(s.g.logged("クリアしました！"));
}

}  // namespace
}  // namespace th
