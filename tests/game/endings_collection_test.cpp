// The endings collection: the total on the stage select and each stage's card, for stores set up
// with the driver's `setpref`, in English, Japanese and Chinese; and the pictures of outcomes seen.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "app/app.h"
#include "app/driver.h"
#include "backends/headless/headless_platform.h"
#include "engine/platform/platform.h"
#include "game/core/outcome_pictures.h"
#include "game/flow/endings_catalogue.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// Plays the whole app without a display, sending text commands and reading JSON replies, to check
// the endings collection and the pictures kept of outcomes. Each Session owns an app and a driver
// on its own data folder; commands go through run(), which also keeps the replies that texts()
// searches. The card tests store preferences first, then tap the title's start and open the card
// from the stage select. The picture tests share clearPicture(), and the catalogue tests at the
// end parse JSON without starting an app.
const std::string kSelect = "SystemUI/SafeArea/StageSelectPanel";
const std::string kCard = kSelect + "/EndingsPanel/Window";

// A game on a fresh data folder, driven as a player would: the prefs first, then the title's start.
class Session {
public:
    explicit Session(const std::string& lang, const std::string& dir, int width = 540, int height = 960) : dir_(dir) {
        // A folder left by an earlier session with the same tag would bring its preferences and
        // pictures along, so it is wiped before the app opens it.
        fs::remove_all(dir_);
        app::Options opts;
        opts.width = width;
        opts.height = height;
        opts.headless = true;
        opts.lang = lang;
        opts.dataDir = dir_;
        opts.startScene = "Title";
        game_ = std::make_unique<app::App>(opts, std::make_unique<headless::HeadlessPlatform>());
        game_->platform().logToStderr = false;
        std::string error;
        EXPECT_TRUE(game_->init(error)) << error;
        // The driver refers to both the game and out_, so both must outlive it.
        driver_ = std::make_unique<app::Driver>(*game_, out_);
        run("settle 5");
    }
    // The driver goes before the game it refers to, and the folder last, once the app can no
    // longer write to it.
    ~Session() {
        driver_.reset();
        game_.reset();
        fs::remove_all(dir_);
    }
    // Returns the last reply, or null JSON when the command printed nothing. The buffer is emptied
    // first so replies of an earlier command don't mix in, and each line of output must be JSON or
    // the parse throws.
    json run(const std::string& line) {
        out_.str("");
        driver_->handle(line);
        std::istringstream lines(out_.str());
        std::vector<json> all;
        for (std::string l; std::getline(lines, l);) all.push_back(json::parse(l));
        last_ = all;
        return all.empty() ? json() : all.back();
    }
    // Every text drawn under `prefix`, by path.
    std::map<std::string, std::string> texts(const std::string& prefix) {
        run("texts");
        std::map<std::string, std::string> out;
        for (auto& j : last_)
            if (j.value("type", "") == "texts")
                for (auto& t : j["texts"]) {
                    std::string path = t.value("path", "");
                    // rfind from position 0 matches just at the start of the path. The prefix is
                    // cut off, so with kCard + "/" the keys are short ones such as "Title" and
                    // "Entry0/Name".
                    if (path.rfind(prefix, 0) == 0) out[path.substr(prefix.size())] = t.value("text", "");
                }
        return out;
    }
    app::App& game() { return *game_; }

private:
    std::string dir_;
    std::ostringstream out_;
    std::unique_ptr<app::App> game_;
    std::unique_ptr<app::Driver> driver_;
    std::vector<json> last_;
};

// The process ID keeps test processes running at the same time out of each other's folders.
std::string tempDir(const std::string& tag) {
    return (fs::temp_directory_path() / ("trickhouse-endings-" + std::to_string(getpid()) + "-" + tag)).string();
}

struct CardCase {
    const char* name;
    std::vector<std::string> prefs;  // KEY VALUE
    int card;                        // play position whose card is opened
    struct Words {
        std::string total, title, found;
        std::vector<std::string> rows;  // Name of each row shown, the clear first
    } en, ja, zh;
};

TEST(EndingsCollection, TheCardShowsWhatTheStoreHolds) {
    // The total counts endings and leaves clears out, while a card counts both. STAGE46_Clear with
    // STAGE46_GAMEOVER_1 gives 1 of 73 in total but 2 of 3 on the card of stage 47. In the third
    // case STAGE46_GAMEOVER_2 lies past that stage's two endings, 0 and 1, so the four stored keys
    // make a total of 3.
    const CardCase cases[] = {
        {"a fresh store, a stage without endings",
         {},
         0,
         {"0 / 73 endings", "Stage 1", "0 of 1 found", {"Not found yet"}},
         {"エンディング 0 / 73", "ステージ 1", "1こ中 0こ 発見", {"まだ見つけていない"}},
         {"结局 0 / 73", "第1关", "已发现 0 / 1", {"尚未发现"}}},
        {"a clear and the second of two endings",
         {"STAGE46_Clear 1", "STAGE46_GAMEOVER_1 1"},
         46,
         {"1 / 73 endings", "Stage 47", "2 of 3 found", {"A jar on the head", "Not found yet", "The lid opened too soon"}},
         {"エンディング 1 / 73", "ステージ 47", "3こ中 2こ 発見", {"頭にツボ", "まだ見つけていない", "フタが早すぎた"}},
         {"结局 1 / 73", "第47关", "已发现 2 / 3", {"头上的罐子", "尚未发现", "盖子开得太早"}}},
        {"endings of other stages count in the total; one past the count does not",
         {"STAGE27_GAMEOVER_0 1", "STAGE27_GAMEOVER_1 1", "STAGE13_GAMEOVER_0 1", "STAGE46_GAMEOVER_2 1"},
         27,
         {"3 / 73 endings", "Stage 28", "2 of 3 found", {"Not found yet", "Jumped over", "Lotion under the window"}},
         {"エンディング 3 / 73", "ステージ 28", "3こ中 2こ 発見", {"まだ見つけていない", "飛びこえられた", "窓の下のローション"}},
         {"结局 3 / 73", "第28关", "已发现 2 / 3", {"尚未发现", "被跳过去了", "窗下的乳液"}}},
        {"a stage not built yet names its endings by number",
         {"STAGE3_Clear 1", "STAGE3_GAMEOVER_0 1"},
         3,
         {"1 / 73 endings", "Stage 4", "2 of 2 found", {"Clear", "Ending 1"}},
         {"エンディング 1 / 73", "ステージ 4", "2こ中 2こ 発見", {"クリア", "エンディング 1"}},
         {"结局 1 / 73", "第4关", "已发现 2 / 2", {"通关", "结局 1"}}},
    };
    for (const char* lang : {"en", "ja", "zh-Hans"})
        for (auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " (" + lang + ")");
            // The first letter is enough to tell the three languages apart: e, j, and z for the
            // rest.
            const CardCase::Words& want = lang[0] == 'e' ? c.en : lang[0] == 'j' ? c.ja : c.zh;
            Session s(lang, tempDir(lang));
            s.run("setpref TUTORIAL_DONE 1");
            // PrePlayNum is one more than the play position: card 46 is stored as 47, the number
            // its title shows.
            s.run("setpref PrePlayNum " + std::to_string(c.card + 1));
            for (auto& p : c.prefs) s.run("setpref " + p);
            json prefsBefore = s.run("prefs");
            s.run("tap Title/StartBtn");
            s.run("settle 10");
            EXPECT_EQ(s.texts(kSelect + "/Window/")["EndingsCount"], want.total);
            ASSERT_EQ(s.run("tap " + kSelect + "/Window/EndingsBtn")["type"], "ok");
            s.run("settle 2");
            auto shown = s.texts(kCard + "/");
            EXPECT_EQ(shown["Title"], want.title);
            EXPECT_EQ(shown["Found"], want.found);
            std::vector<std::string> rows;
            // Looks for more rows than any case expects, so a surplus row would show up in the
            // comparison. A row that isn't drawn has no text entry, and count() is asked first
            // because indexing the map would create an empty one.
            for (int i = 0; i < 5; ++i)
                if (shown.count("Entry" + std::to_string(i) + "/Name")) rows.push_back(shown["Entry" + std::to_string(i) + "/Name"]);
            EXPECT_EQ(rows, want.rows);
        }
}

TEST(EndingsCollection, TheArrowsGoRoundAndTheStoreIsOnlyRead) {
    Session s("en", tempDir("arrows"));
    s.run("setpref TUTORIAL_DONE 1");
    s.run("tap Title/StartBtn");
    s.run("settle 10");
    s.run("prefs");
    // Taken after the title's start and the settling, so anything those steps store is not held
    // against the collection; from here to the end the store must stay the same.
    json before = s.run("prefs");
    s.run("tap " + kSelect + "/Window/EndingsBtn");
    s.run("settle 1");
    EXPECT_EQ(s.texts(kCard + "/")["Title"], "Stage 1");
    s.run("tap " + kCard + "/PrevBtn");
    // Going back from the first card wraps round to the last, stage 64. The two steps forward then
    // pass through stage 1 to stage 2.
    EXPECT_EQ(s.texts(kCard + "/")["Title"], "Stage 64");
    s.run("tap " + kCard + "/NextBtn");
    s.run("tap " + kCard + "/NextBtn");
    EXPECT_EQ(s.texts(kCard + "/")["Title"], "Stage 2");
    s.run("tap " + kCard + "/CloseBtn");
    s.run("settle 1");
    EXPECT_TRUE(s.texts(kCard + "/").empty());
    EXPECT_EQ(s.run("prefs"), before);
}

// Stage 0 played to its clear; returns its picture.
std::shared_ptr<const eng::Picture> clearPicture(Session& s) {
    s.run("setpref TUTORIAL_DONE 1");
    s.run("start 0");
    // The item is taken and its panel closed before it is used on the boy. The long settle at the
    // end lets the clear play out, because the picture shows its last frame.
    for (const char* step : {"tap StageListWrap/RengaStage/room0/cupboard/closet_bottom",
                             "tap StageListWrap/RengaStage/room0/cupboard/closet_up",
                             "tap StageListWrap/RengaStage/room0/cupboard/renga_item", "settle",
                             "tap Panel/SafeArea/GetItemPanel/Window/CloseBtn", "use 0 StageListWrap/RengaStage/room0/boy",
                             "settle 15"})
        s.run(step);
    return th::outcomePicture(s.game().world(), "RengaStage", th::kClearOutcome);
}

// The corners of every upright rectangle of a picture, which must stay in its 1080x1920 frame.
std::vector<eng::Rect> uprightRects(const eng::Picture& p) {
    std::vector<eng::Rect> out;
    // With b and c both 0 the matrix has no rotation or skew, so tx and ty give the corner and a
    // and d just scale the size: a 100 by 50 rectangle scaled by 2 at (10, 20) becomes 10, 20,
    // 200, 100.
    for (const eng::DrawItem& it : p.items)
        if (it.kind == eng::DrawItem::Kind::Shape && it.shape == "rect" && it.matrix.b == 0 && it.matrix.c == 0)
            out.push_back({it.matrix.tx, it.matrix.ty, it.matrix.a * it.size.x, it.matrix.d * it.size.y});
    return out;
}

TEST(EndingsCollection, AnOutcomeSeenLeavesAPictureOfItsLastFrame) {
    Session s("en", tempDir("picture"));
    auto picture = clearPicture(s);
    ASSERT_TRUE(picture);
    // An almost empty picture would pass the loop below without testing anything.
    EXPECT_GT(picture->items.size(), 10u);
    // The room's wall and floor run on beyond its frame (for taller screens); the picture keeps to it.
    for (const eng::Rect& r : uprightRects(*picture)) {
        // The 0.01 allows for float rounding in the scaled coordinates.
        EXPECT_GE(r.x, -0.01f);
        EXPECT_GE(r.y, -0.01f);
        EXPECT_LE(r.x + r.w, 1080.01f);
        EXPECT_LE(r.y + r.h, 1920.01f);
    }
    // Kept in the data folder's cache, so it outlasts the run.
    std::string text;
    EXPECT_TRUE(fs::exists(fs::path(s.game().platform().cacheDir) / th::outcomePictureKey("RengaStage", th::kClearOutcome)));
    // Just the clear was played, so the stage's first ending must still have no picture.
    EXPECT_FALSE(th::outcomePicture(s.game().world(), "RengaStage", 0));
    // A damaged cache file reads as no picture.
    s.game().platform().writeCache(th::outcomePictureKey("TuboStage", 0), "{not json");
    // TuboStage was not played in this session, so the broken file is all there is to read, and it
    // must give null and not throw.
    EXPECT_FALSE(th::outcomePicture(s.game().world(), "TuboStage", 0));
}

// Taken on a tall screen, the picture is the same frame: the room as a 9:16 screen shows it.
TEST(EndingsCollection, APictureTakenOnATallScreenShowsTheSameFrame) {
    // Kept outside the block so the first session can close, with its app and folder, before the
    // second one starts.
    std::vector<eng::Rect> usual, tall;
    {
        Session s("en", tempDir("picture-usual"));
        auto p = clearPicture(s);
        ASSERT_TRUE(p);
        usual = uprightRects(*p);
    }
    // 540 by 960 is 9:16; this screen is 210 pixels taller at the same width.
    Session s("en", tempDir("picture-tall"), 540, 1170);
    auto p = clearPicture(s);
    ASSERT_TRUE(p);
    tall = uprightRects(*p);
    ASSERT_EQ(tall.size(), usual.size());
    // Rectangles are paired by index, so the drawing order must agree too. Just the vertical
    // position and height are compared, the direction in which the two screens differ.
    for (size_t i = 0; i < tall.size(); ++i) {
        EXPECT_NEAR(tall[i].y, usual[i].y, 0.01f) << i;
        EXPECT_NEAR(tall[i].h, usual[i].h, 0.01f) << i;
    }
}

TEST(EndingsCatalogue, BadEntriesAreNamedAndLeaveTheBuiltInWords) {
    th::EndingsCatalogue c;
    // The clear text lacks ja and zh, and the ending has a number where text belongs. Each is
    // reported by its path, while the complete clear entry of stage S in the same input is still
    // taken.
    auto problems = c.parse(R"({"texts": {"clear": {"en": "Won"}},
                                "stages": {"S": {"clear": {"en": "a", "ja": "b", "zh": "c"}, "endings": [{"en": 1}]}}})");
    EXPECT_EQ(problems, (std::vector<std::string>{"endings.json: texts/clear needs en, ja and zh texts",
                                                  "endings.json: stages/S/endings/0 needs en, ja and zh texts"}));
    // Outcome -1 is the clear and 0 the first ending. The rejected ending falls back to a numbered
    // name counted from one, so 0 reads "Ending 1".
    EXPECT_EQ(c.outcomeName("S", -1, "ja"), "b");
    EXPECT_EQ(c.outcomeName("S", 0, "en"), "Ending 1");
    // A stage the input doesn't mention uses the general word for a clear, still the built-in one
    // because the incomplete replacement was refused.
    EXPECT_EQ(c.outcomeName("Other", -1, "zh"), "通关");
    // Valid JSON that isn't an object at the top must also be reported as a problem.
    EXPECT_FALSE(c.parse("[1, 2]").empty());
}

TEST(EndingsCatalogue, TraditionalChineseHasItsOwnWordsOrTheSimplifiedOnes) {
    th::EndingsCatalogue c;
    // Leaving out zh-Hant is no problem, unlike leaving out en, ja or zh, so the second entry is
    // accepted without one.
    EXPECT_TRUE(c.parse(R"({"stages": {"S": {"clear": {"en": "a", "ja": "b", "zh": "砖头", "zh-Hant": "磚頭"},
                                             "endings": [{"en": "d", "ja": "e", "zh": "没有"}]}}})")
                    .empty());
    EXPECT_EQ(c.outcomeName("S", -1, "zh-Hant"), "磚頭");
    EXPECT_EQ(c.outcomeName("S", -1, "zh"), "砖头");
    // The ending has no zh-Hant text, so its own zh text is used, ahead of any numbered name.
    EXPECT_EQ(c.outcomeName("S", 0, "zh-Hant"), "没有");
    // The input has no texts section, so this word comes from the built-in set, which has a
    // Traditional form of its own.
    EXPECT_EQ(c.text("missing", "zh-Hant"), "尚未發現");
}

}  // namespace
