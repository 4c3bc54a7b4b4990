// The arming stages as authored, played through the real item bar: the air gun and the scope
// merge into one item, and the bat stands give nothing once five items are held.
#include <gtest/gtest.h>

#include "engine/ui/widgets.h"
#include "game/core/item_btn_ctrl.h"
#include "tests/game/support/main_scene.h"

namespace th::test {
namespace {

const char* kClosePanel = "Panel/SafeArea/GetItemPanel/Window/CloseBtn";
const char* kGetItemPanel = "Panel/SafeArea/GetItemPanel";

std::string slot(int i) { return "GameUI/child/ItemBar/ItemBtn" + std::to_string(i); }

std::vector<int> held(StageManager* sm) {
    std::vector<int> ids;
    for (auto& item : sm->crntItemList) ids.push_back(item.spriteID);
    return ids;
}

struct ArmingWorld {
    GameWorld g{"en", Stages::AsAuthored};
    StageManager* sm = nullptr;
    std::string stage;
    ArmingWorld(const std::string& name, int scenePos) : stage("StageListWrap/" + name) {
        g.prefs().setInt("TUTORIAL_DONE", 1);
        sm = loadMain(g);
        if (!sm) return;
        sm->startStage(scenePos);  // no remote order: play positions are scene positions
        g.step(2);
    }
    void tap(const std::string& rel, int frames = 30) {
        g.tap(stage + "/" + rel);
        g.step(frames);
    }
    void closePanel() {
        g.tap(kClosePanel);
        g.step(10);
    }
};

TEST(ScopeGunStage, GunAndScopeFromTheBackpackBecomeOneScopedGunInTheItemBar) {
    ArmingWorld w("ScopeGunStage", 3);
    ASSERT_NE(w.sm, nullptr);
    w.tap("room0/bag");
    w.tap("room0/bag");
    w.tap("room0/bag/pocket1/scope");
    w.closePanel();
    EXPECT_EQ(held(w.sm), std::vector<int>{2});
    w.tap("room0/bag/pocket2/gun");
    EXPECT_EQ(held(w.sm), (std::vector<int>{2, 1}));  // both held while the panel shows the gun
    w.closePanel();
    // Closing the panel merged them: one item, shown again in the panel and in the first slot.
    EXPECT_EQ(held(w.sm), std::vector<int>{3});
    EXPECT_TRUE(w.g.shown(kGetItemPanel));
    auto* bar0 = w.g.find(slot(0))->getComponent<ItemBtnCtrl>();
    ASSERT_TRUE(bar0 && bar0->hasItem());
    EXPECT_EQ(bar0->thisItem->spriteID, 3);
    EXPECT_EQ(w.g.find(slot(0) + "/itemImg")->getComponent<eng::Image>()->sprite, "item3");
    EXPECT_FALSE(w.g.shown(slot(1) + "/itemImg"));
    w.closePanel();
    EXPECT_FALSE(w.g.shown(kGetItemPanel));
    EXPECT_EQ(held(w.sm), std::vector<int>{3});  // the second close merges nothing more
}

TEST(KanabouStage, AFullItemBarTakesNothingFromAStand) {
    ArmingWorld w("KanabouStage", 31);
    ASSERT_NE(w.sm, nullptr);
    for (int i = 0; i < 4; ++i) {
        w.tap("room0/BatCase");
        w.closePanel();
    }
    w.tap("room0/BatCaseLeft");
    w.closePanel();
    ASSERT_EQ(held(w.sm), (std::vector<int>{99, 99, 99, 100, 99}));
    w.tap("room0/BatCaseLeft");
    EXPECT_TRUE(w.g.shown("Panel/SafeArea/NoGetItemPanel"));
    EXPECT_FALSE(w.g.shown(kGetItemPanel));
    EXPECT_EQ(held(w.sm).size(), 5u);
    // The left stand still has two yellow bats and its iron rod.
    EXPECT_TRUE(w.g.shown(w.stage + "/room0/BatCaseLeft/pieces/bat1"));
    EXPECT_TRUE(w.g.shown(w.stage + "/room0/BatCaseLeft/pieces/rod"));
}

}  // namespace
}  // namespace th::test
