// The arming stages as authored, played through the real item bar: the air gun and the scope
// merge into one item, and the bat stands give nothing once five items are held.
#include <gtest/gtest.h>

#include "engine/ui/widgets.h"
#include "game/core/item_btn_ctrl.h"
#include "tests/game/support/stage_play.h"

namespace th::test {
namespace {

TEST(ScopeGunStage, GunAndScopeFromTheBackpackBecomeOneScopedGunInTheItemBar) {
    StagePlay w("ScopeGunStage", 3);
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
    StagePlay w("KanabouStage", 31);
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
