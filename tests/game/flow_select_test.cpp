// The stage select: unlocked buttons, stars, tints, and the labels of the extra-block schemes.
#include <gtest/gtest.h>

#include "engine/scene/scene_manager.h"
#include "engine/ui/widgets.h"
#include "game/core/stage_manager.h"
#include "game/flow/ex_gate.h"
#include "game/flow/stage_select_btn_ctrl.h"
#include "game/flow/stage_select_panel_ctrl.h"
#include "game/flow/system_ui_manager.h"
#include "tests/game/support/main_scene.h"

namespace th {
namespace {

using test::GameWorld;

// Opens the main scene on the stage select and reads the grid back through object paths, each made
// of this prefix and a zero-based button index. Progress comes from the prefs, which the tests
// write before the scene loads. The scheme labels are checked twice, first from the pure label
// function and then on the real buttons after the stage manager passes a scheme on. The last tests
// cover taps that must do nothing and the way back to the title.
constexpr const char* kGrid = "SystemUI/SafeArea/StageSelectPanel/Window/Grid/Btn";

// With TUTORIAL_DONE set before the load, the main scene opens on the select instead of starting
// the first stage. Prefs that a test wants reflected in the buttons must be written before this
// call.
StageSelectPanelCtrl* openSelect(GameWorld& g) {
    g.prefs().setInt("TUTORIAL_DONE", 1);
    g.loadScene("Main");
    return SystemUIManager::Instance()->stageSelectPanel.get();
}

// Looks the label up without a null check, so the select must be open and i must be within 0 to
// 63.
eng::Text* label(GameWorld& g, int i) {
    return g.find(kGrid + std::to_string(i) + "/Num")->getComponent<eng::Text>();
}

TEST(StageSelect, SixtyFourButtonsInsideTheCanvas) {
    GameWorld g;
    StageSelectPanelCtrl* panel = openSelect(g);
    ASSERT_TRUE(panel);
    ASSERT_EQ(panel->stageSelBtns.size(), 64u);
    for (int i = 0; i < 64; ++i) {
        eng::Rect r = g.find(kGrid + std::to_string(i))->worldBounds();
        EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= 1080 && r.y + r.h <= 1920) << "button " << i;
        // Labels count from one: index 0 reads 1 and index 63 reads 64.
        EXPECT_EQ(label(g, i)->text, std::to_string(i + 1));
    }
}

TEST(StageSelect, UnlockStarAndTint) {
    GameWorld g;
    g.prefs().setInt("PLAY_OK_STAGE", 2);
    g.prefs().setInt("STAGE0_Clear", 1);
    g.prefs().setInt("STAGE0_Complete", 1);
    g.prefs().setInt("STAGE1_Complete", 1);  // complete but never cleared: no star
    StageSelectPanelCtrl* panel = openSelect(g);
    struct Case {
        int index;
        bool usable, star;
    } cases[] = {{0, true, true}, {1, true, false}, {2, true, false}, {3, false, false}, {63, false, false}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.index);
        StageSelectBtnCtrl* btn = panel->stageSelBtns[c.index].get();
        EXPECT_EQ(btn->thisBtn->interactable, c.usable);
        EXPECT_EQ(g.shown(kGrid + std::to_string(c.index) + "/Num"), c.usable);
        EXPECT_EQ(g.shown(kGrid + std::to_string(c.index) + "/Star"), c.star);
        EXPECT_EQ(btn->buttonImg->color, c.usable ? btn->activeCol : btn->deactiveCol);
    }
}

TEST(StageSelect, AGreyedButtonDoesNothing) {
    GameWorld g;
    openSelect(g);
    g.clearEvents();
    // The std::string is needed because two C strings cannot be joined with +.
    g.tap(kGrid + std::string("5"));
    g.step(30);
    EXPECT_TRUE(g.soundIds().empty());
    EXPECT_EQ(StageManager::Instance()->CrntStageID(), -1);
    EXPECT_TRUE(g.shown("SystemUI/SafeArea/StageSelectPanel"));
}

TEST(StageSelect, TheSchemesRelabelTheButtons) {
    struct Case {
        ExType scheme;
        int index;
        const char* text;
        bool small;  // font size 32
    } cases[] = {
        {ExType::EX20, 19, "20", false},       {ExType::EX20, 20, "EX1", true},
        {ExType::EX20, 63, "EX44", true},      {ExType::EX204060, 19, "20", false},
        {ExType::EX204060, 20, "EX1", true},   {ExType::EX204060, 39, "EX20", true},
        {ExType::EX204060, 40, "SX1", true},   {ExType::EX204060, 60, "ZX1", true},
        {ExType::EX204060, 63, "ZX4", true},   {ExType::None, 63, "64", false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(exTypeName(c.scheme) + " index " + std::to_string(c.index));
        ExLabel l = exLabelFor(c.scheme, c.index);
        EXPECT_EQ(l.text, c.text);
        EXPECT_EQ(l.extra, c.small);
    }
    GameWorld g;
    StageSelectPanelCtrl* panel = openSelect(g);
    // Taken before the scheme is set, to show that buttons below 20 keep their font size.
    int before = label(g, 19)->fontSize;
    StageManager::Instance()->SetExType(ExType::EX204060);
    EXPECT_EQ(label(g, 20)->text, "EX1");
    EXPECT_EQ(label(g, 63)->text, "ZX4");
    EXPECT_EQ(label(g, 63)->fontSize, 32);
    EXPECT_EQ(label(g, 19)->text, "20");
    EXPECT_EQ(label(g, 19)->fontSize, before);
    // SX1 is what the previous scheme gave index 40 (40 - 40 + 1), so finding it again proves that
    // the labels were left alone.
    panel->SetExType(static_cast<ExType>(9));  // unknown: untouched
    EXPECT_EQ(label(g, 40)->text, "SX1");
}

TEST(StageSelect, BackGoesToTheTitleAndTheSelectComesAlong) {
    GameWorld g;
    openSelect(g);
    g.tap("SystemUI/SafeArea/StageSelectPanel/Window/BackBtn");
    g.step(40);
    EXPECT_EQ(g.world().scenes().activeScene(), "Title");
    // The panel still exists in the title scene but is hidden: find returns it, shown does not.
    EXPECT_TRUE(g.find("SystemUI/SafeArea/StageSelectPanel"));
    EXPECT_FALSE(g.shown("SystemUI/SafeArea/StageSelectPanel"));
    EXPECT_FALSE(g.shown("SystemUI/FadePanel"));
}

}  // namespace
}  // namespace th
