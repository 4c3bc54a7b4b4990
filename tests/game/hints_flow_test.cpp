// The hint catalogue and the hint flow: buttons unlocked one after another by a rewarded video,
// the text in the system language, play positions turned into scene positions.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/ui/widgets.h"
#include "game/core/panels/get_hint_btn_ctrl.h"
#include "game/services/ad_manager.h"
#include "game/services/hint_catalogue.h"
#include "tests/game/support/ad_world.h"
#include "trickhouse/build_paths.h"

namespace th {
namespace {

using test::AdWorld;

constexpr const char* kList = "Panel/SafeArea/HintListPanel";
// The index is zero-based and equals the hint number within the stage.
std::string btn(int i) { return std::string(kList) + "/Window/GetHintBtn" + std::to_string(i); }

GetHintBtnCtrl* hintBtn(AdWorld& w, int i) { return w.g.find(btn(i))->getComponent<GetHintBtnCtrl>(); }
bool usable(AdWorld& w, int i) { return hintBtn(w, i)->thisBtn->interactable; }

// Taps hint button i and, when a video plays, watches it to the end.
void openHint(AdWorld& w, int i) {
    // A hint that was read before opens without a video, and with no fill none comes up either; in
    // both cases the tap is all there is to do.
    w.g.tap(btn(i));
    if (w.rewardedShown()) {
        // The extra 0.2 s carries the run past the end of the video before its close button is
        // tapped.
        w.run(mutableAdSettings().videoSeconds + 0.2f);
        w.g.tap("Ads/RewardedAd/CloseBtn");
    }
}

// Reads the text from the panel on screen, so language choice and stage order have already been
// applied to it.
std::string shownHint(AdWorld& w) {
    return w.g.find("Panel/SafeArea/HintPanel/Window/HintText")->getComponent<eng::Text>()->text;
}

TEST(HintCatalogue, HoldsEveryStageWithItsHintCountAndTheQuotedRows) {
    std::ifstream in(std::string(TRICKHOUSE_CONTENT_DIR) + "/hints.json");
    std::stringstream ss;
    ss << in.rdbuf();
    HintCatalogueResult r = parseHintCatalogue(ss.str());
    EXPECT_TRUE(r.problems.empty());
    // The total agrees with the per-stage counts checked below: 2 stages with one hint, 15 with
    // two and 47 with three give 2 + 30 + 141 = 173.
    ASSERT_EQ(r.hints.size(), 173u);
    std::map<int, int> perStage;
    for (size_t k = 0; k < r.hints.size(); ++k) {
        const HintData& h = r.hints[k];
        // The counter starts at 0 for a new stage and goes up after the comparison, so the hints
        // must come as 0, 1, 2. When the loop ends it holds the number of hints of each stage.
        EXPECT_EQ(h.hint, perStage[h.stage]++) << "stage " << h.stage << ": hint numbers run without gaps";
        if (k > 0) EXPECT_LE(r.hints[k - 1].stage, h.stage) << "in stage order";
        EXPECT_TRUE(h.isSet);
        EXPECT_FALSE(h.isWatched);
        EXPECT_FALSE(h.ja.empty() || h.en.empty() || h.zh.empty()) << "stage " << h.stage << " hint " << h.hint;
    }
    const std::set<int> one{0, 47}, two{1, 3, 10, 13, 19, 20, 40, 43, 50, 51, 54, 57, 58, 59, 60};
    // A stage without records reads as 0 here, which fails because the smallest expected count is
    // 1.
    for (int s = 0; s < 64; ++s) EXPECT_EQ(perStage[s], one.count(s) ? 1 : two.count(s) ? 2 : 3) << "stage " << s;
    struct Row {
        int stage, hint;
        const char *ja, *en, *zh;
    } rows[] = {{0, 0, "レンガを少年に渡しよう", "Give a brick to the boy.", "给男孩一块砖。"},
                {1, 1, "バールをドアの下の蓋にドラッグしよう", "Drag the bar to the lid under the door", "将酒吧拖到门下的盖子上"},
                {21, 2, "パスワードは286だよ", "Password is 286.", "密码是286。"},
                {33, 1, "パスワードは[LIVE]だよ", "The password is [LIVE]", "密码是[LIVE]"},
                {47, 0, "壁のスライドパズルを解こう。", "Solve the wall slide puzzle.", "解决墙滑拼图。"},
                {63, 2, "パイを階段の上から落とそう", "Drop the pie from the top of the stairs.", "从楼梯顶部放下馅饼。"}};
    // The counts and gapless numbers checked above mean that each quoted row has a single record
    // to match.
    for (auto& row : rows)
        for (auto& h : r.hints)
            if (h.stage == row.stage && h.hint == row.hint) {
                EXPECT_EQ(h.ja, row.ja);
                EXPECT_EQ(h.en, row.en);
                EXPECT_EQ(h.zh, row.zh);
            }
    // These two hints span several lines, so the line break has to survive parsing in all three
    // languages.
    for (auto& h : r.hints)
        if ((h.stage == 23 && h.hint == 1) || (h.stage == 42 && h.hint == 2))
            for (auto* t : {&h.ja, &h.en, &h.zh}) EXPECT_NE(t->find('\n'), std::string::npos) << "stage " << h.stage;
}

TEST(HintCatalogue, BadRecordsAreReportedAndLeftOut) {
    // Of the five records the first is kept. The others are a repeated stage and hint pair, a
    // negative stage, a number where the English text belongs, and an entry that is no object,
    // which makes four problems.
    HintCatalogueResult r = parseHintCatalogue(R"({"hints": [
        {"stage": 0, "hint": 0, "ja": "a", "en": "b", "zh": "c"},
        {"stage": 0, "hint": 0, "ja": "a", "en": "b", "zh": "c"},
        {"stage": -1, "hint": 0, "ja": "a", "en": "b", "zh": "c"},
        {"stage": 2, "hint": 0, "ja": "a", "en": 5, "zh": "c"}, 7]})");
    EXPECT_EQ(r.hints.size(), 1u);
    EXPECT_EQ(r.problems.size(), 4u);
    EXPECT_TRUE(parseHintCatalogue("not json").hints.empty());
    // Valid JSON of the wrong shape is reported as one problem for the whole document.
    EXPECT_EQ(parseHintCatalogue("[1]").problems.size(), 1u);
}

TEST(HintList, StageFortySevenShowsOneButton) {
    AdWorld w;
    // Stage 47 has one hint in the catalogue, so the panel has to hide the two buttons it does not
    // need.
    w.sm->startStage(47);
    w.sm->ShowHintListPanel();
    EXPECT_TRUE(w.g.shown(kList));
    EXPECT_TRUE(w.g.shown(btn(0)));
    EXPECT_FALSE(w.g.shown(btn(1)));
    EXPECT_FALSE(w.g.shown(btn(2)));
}

TEST(HintList, EachHintOpensOnlyAfterTheOneBefore) {
    AdWorld w;
    w.sm->startStage(5);  // three hints
    w.sm->ShowHintListPanel();
    EXPECT_TRUE(usable(w, 0));
    EXPECT_FALSE(usable(w, 1));
    EXPECT_FALSE(usable(w, 2));
    // The ad picture marks a hint that still costs a video; once it has been read, the centred
    // text takes its place.
    EXPECT_TRUE(w.g.shown(btn(0) + "/AdImg"));
    EXPECT_FALSE(w.g.shown(btn(0) + "/HintTextCenter"));
    // A greyed button does nothing.
    w.g.tap(btn(1));
    EXPECT_FALSE(w.rewardedShown());

    // Watching the first video opens hint 0 and, after the panel is closed, makes button 1 usable
    // while button 2 stays grey.
    openHint(w, 0);
    EXPECT_TRUE(w.g.shown("Panel/SafeArea/HintPanel"));
    EXPECT_EQ(shownHint(w), "Let's tap the picture");
    w.g.tap("Panel/SafeArea/HintPanel/Window/OkBtn");
    EXPECT_FALSE(w.g.shown("Panel/SafeArea/HintPanel"));
    EXPECT_TRUE(w.g.shown(kList));
    EXPECT_TRUE(w.g.shown(btn(0) + "/HintTextCenter"));
    EXPECT_FALSE(w.g.shown(btn(0) + "/AdImg"));
    EXPECT_TRUE(usable(w, 1));
    EXPECT_FALSE(usable(w, 2));
    // A hint once read opens again without a video.
    int videos = w.count("rewarded:shown");
    w.g.tap(btn(0));
    // An unchanged count proves that the second opening showed no video, even one that had come
    // and gone.
    EXPECT_EQ(w.count("rewarded:shown"), videos);
    EXPECT_TRUE(w.g.shown("Panel/SafeArea/HintPanel"));
}

TEST(HintList, NoVideoInStockShowsTheNoticeAndUnlocksNothing) {
    AdWorld w("en", AdFill::NoFill);
    w.sm->startStage(5);
    w.sm->ShowHintListPanel();
    w.g.tap(btn(0));
    w.run(3);
    EXPECT_TRUE(w.g.shown("Panel/SafeArea/NoZaikoPanel"));
    EXPECT_FALSE(w.g.shown("Panel/SafeArea/HintPanel"));
    // The list has one flag per hint of the stage. All stay false because the tap alone unlocks
    // nothing without a video.
    EXPECT_EQ(AdManager::Instance()->GetHintList(5), (std::vector<bool>{false, false, false}));
}

TEST(HintText, FollowsTheSystemLanguagePlainChineseGetsEnglish) {
    struct Case {
        const char* lang;
        const char* text;
    } cases[] = {{"ja", "レンガを少年に渡しよう"}, {"zh-Hans", "给男孩一块砖。"}, {"zh-Hant", "給男孩一塊磚。"},
                 {"zh", "Give a brick to the boy."}, {"fr", "Give a brick to the boy."}, {"en", "Give a brick to the boy."}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.lang);
        // The language is fixed when the world is built, so each case needs a world of its own.
        AdWorld w(c.lang);
        EXPECT_EQ(AdManager::Instance()->GetHintString(0, 0), c.text);
        EXPECT_TRUE(w.g.logged("stageID:0 hintID:0"));
        // Fetching the text is what marks the hint as read; no button was tapped here. Stage 0 has
        // a single hint, hence the single flag.
        EXPECT_EQ(AdManager::Instance()->GetHintList(0), std::vector<bool>{true});
    }
}

TEST(HintText, PlayPositionsAreTurnedIntoScenePositionsByTheRemoteOrder) {
    AdWorld w;
    // Play position 5 now leads to scene position 22. The text must come from stage 22, while the
    // log line and the hint list are still addressed by play position 5.
    test::applyOrder(w.sm, test::orderPlacing(22, 5));
    AdManager* ad = AdManager::Instance();
    EXPECT_EQ(ad->GetHintString(5, 0), "Tap the sofa cushion");
    EXPECT_EQ(ad->GetHintList(5), (std::vector<bool>{true, false, false}));
    EXPECT_TRUE(w.g.logged("stageID:5 hintID:0"));
    // A record the stage lacks reads as "No Hint.".
    EXPECT_EQ(ad->GetHintString(0, 2), "No Hint.");
}

TEST(HintList, TheGameOverPanelsRectangleComesBackWhenTheListCloses) {
    AdWorld w;
    w.gameOverAt(2);
    ASSERT_TRUE(w.interstitialShown());  // the paced interstitial comes over the panel first
    // Closing the interstitial uncovers the panel, and the rectangle comes up with it.
    w.g.tap("Ads/InterstitialAd/CloseBtn");
    ASSERT_TRUE(w.mrecShown());
    w.g.tap("Panel/SafeArea/GameOverPanel/Window/HintBtn");
    EXPECT_TRUE(w.g.shown(kList));
    EXPECT_FALSE(w.mrecShown());
    // Opening the list hides the rectangle but leaves the flag set; it is the closing of the list
    // that clears it.
    EXPECT_TRUE(w.sm->gameOverFlag);
    w.g.tap(std::string(kList) + "/Window/CloseBtn");
    EXPECT_TRUE(w.mrecShown());
    // The flag is now false although the game over panel is still up, so it cannot be used to tell
    // whether that panel shows.
    EXPECT_FALSE(w.sm->gameOverFlag);
    EXPECT_TRUE(w.g.shown("Panel/SafeArea/GameOverPanel"));
}

TEST(DummyVideo, ItsRewardButtonHidesIt) {
    AdWorld w;
    // The panel is switched on directly, so this covers its button alone and not the way a video
    // is requested.
    w.g.find("Panel/SafeArea/DummyVideoAdPanel")->setActive(true);
    w.g.tap("Panel/SafeArea/DummyVideoAdPanel/rewardBtn");
    EXPECT_FALSE(w.g.shown("Panel/SafeArea/DummyVideoAdPanel"));
}

}  // namespace
}  // namespace th
