// The promotion server's features through the real game against the dev server and its sample
// root: the ad-network switch picks the title's banner object on Japanese devices only, the house
// video ad shows once per run and opens its store page, the first app not installed gives the
// all-clear panel its link and, past the first stages, its picture panel.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "game/core/panels/all_clear_panel_ctrl.h"
#include "game/core/stage_manager.h"
#include "game/flow/system_ui_manager.h"
#include "game/services/ad_manager.h"
#include "game/services/promotion/check_admob_flag_manager.h"
#include "tests/game/support/dev_server.h"
#include "trickhouse/build_paths.h"  // the content folder (the dev server's sample root)
#include "tests/game/support/game_run.h"

namespace th {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// The dev server on a copy of the sample root, and runs of the game that use it.
struct Promotion {
    test::TempDir dir{"promotion"};
    std::unique_ptr<test::DevServer> server;
    json settings = json::object();

    explicit Promotion(const std::function<void(const std::string& root)>& edit = {}) {
        fs::copy(std::string(TRICKHOUSE_CONTENT_DIR) + "/devserver", dir.path() + "/root", fs::copy_options::recursive);
        if (edit) edit(dir.path() + "/root");
        server = std::make_unique<test::DevServer>(dir.path() + "/root");
        settings = {{"promotionServer", "http://127.0.0.1:" + std::to_string(server->port())}, {"httpTimeoutSeconds", 2.0}};
    }
    std::unique_ptr<test::GameRun> run(const std::string& lang, const std::string& data = "data") {
        dir.write("settings.json", settings.dump());
        std::string file = dir.path() + "/settings.json";
        return std::make_unique<test::GameRun>(dir.path() + "/" + data, [file, lang](app::Options& o) {
            o.settingsFile = file;
            o.lang = lang;
        });
    }
    json requests() const { return json::parse(server->get("/devserver/requests")); }
};

bool shown(test::GameRun& run, const std::string& path) {
    eng::GameObject* o = run.app().world().findByPath(path);
    return o && o->activeInHierarchy();
}

bool waitFor(test::GameRun& run, const std::function<bool()>& done) {
    return test::stepUntil(run.app().world(), done, 10);
}

TEST(PromotionFlag, PicksTheBannerObjectOnJapaneseDevicesOnly) {
    for (bool flag : {true, false})
        for (std::string lang : {"ja", "en"}) {
            SCOPED_TRACE(lang + (flag ? " with the flag" : " without"));
            Promotion p([flag](const std::string& root) {
                std::ofstream(root + "/myAppAd/zibEscapeAdmobFlagCheck.json") << json{{"NoAdmobFlag", flag}}.dump();
            });
            auto run = p.run(lang);
            ASSERT_TRUE(waitFor(*run, [] { return CheckAdmobFlagManager::Answered; }));
            run->send("frames 2");
            bool noAdmob = flag && lang == "ja";
            EXPECT_EQ(shown(*run, "Title/NoAdmobBanner"), noAdmob);
            EXPECT_EQ(shown(*run, "Title/AdmobBanner"), !noAdmob);
        }
}

TEST(PromotionRequests, AJapaneseDeviceSendsOneRequestPerFeatureEachWithTheJapaneseQuery) {
    Promotion p;
    p.run("ja", "d1")->send("setpref PLAY_OK_STAGE 3");
    auto run = p.run("ja", "d1");
    ASSERT_TRUE(waitFor(*run, [&] { return shown(*run, "MyMovieAdPanel") && shown(*run, "AppAdPanel"); }));
    std::map<std::string, std::string> byPath;
    int promotion = 0;
    for (auto& r : p.requests()) {
        std::string path = r["path"];
        if (path.rfind("/myAppAd/", 0) != 0) continue;
        ++promotion;
        byPath[path] = r["query"];
    }
    // Two runs: the flag and the app list asked once in each, the video ad once (the first run's
    // player had not yet passed the first stages); the flag has no query of its own.
    EXPECT_EQ(promotion, 5);
    EXPECT_EQ(byPath["/myAppAd/zibEscapeAdmobFlagCheck"], "");
    EXPECT_EQ(byPath["/myAppAd/trickhouseMovieAd"], "lang=ja");
    EXPECT_EQ(byPath["/myAppAd/installedAppCheckerAd"], "id=com.example.trickhouse1.0.0&lang=ja");
}

TEST(MovieAd, ShowsOncePerRunAndOpensTheStorePageOnATap) {
    Promotion p;
    p.run("en")->send("setpref PLAY_OK_STAGE 3");
    auto run = p.run("en");
    ASSERT_TRUE(waitFor(*run, [&] { return shown(*run, "MyMovieAdPanel"); }));
    auto tap = run->send("tap MyMovieAdPanel/Window/AppBtn");
    bool opened = false;
    for (auto& e : tap) opened |= e["type"] == "url" && e["url"] == "market://details?id=com.example.otherapp.one";
    EXPECT_TRUE(opened);
    EXPECT_FALSE(shown(*run, "MyMovieAdPanel"));
    // Back on the title later in the run: the ad is not offered again.
    run->send("start 0");
    SystemUIManager::Instance()->gotoTitleWithFade();
    run->send("settle");
    ASSERT_EQ(run->answer("state", "state")["scene"], "Title");
    int movieRequests = 0;
    for (auto& r : p.requests()) movieRequests += r["path"] == "/myAppAd/trickhouseMovieAd";
    EXPECT_EQ(movieRequests, 1);
    EXPECT_FALSE(shown(*run, "MyMovieAdPanel"));
}

TEST(InstalledApps, TheFirstAppNotInstalledGivesTheAllClearLinkAndItsPicturePastTheFirstStages) {
    for (int played : {1, 3}) {
        SCOPED_TRACE("PLAY_OK_STAGE " + std::to_string(played));
        Promotion p;
        p.settings["installedApps"] = {"com.example.otherapp.one"};
        p.run("en")->send("setpref PLAY_OK_STAGE " + std::to_string(played));
        auto run = p.run("en");
        ASSERT_TRUE(waitFor(*run, [] { return AdManager::Instance() && !AdManager::Instance()->storeURL.empty(); }));
        EXPECT_EQ(AdManager::Instance()->storeURL, "market://details?id=com.example.otherapp.two");
        if (played > 1) {
            ASSERT_TRUE(waitFor(*run, [&] { return shown(*run, "AppAdPanel"); }));
            auto* img = run->app().world().findByPath("AppAdPanel/Window/Picture")->getComponent<eng::Image>();
            ASSERT_TRUE(img && img->picture);
            EXPECT_EQ(img->picture->substr(1, 3), "PNG");
            run->send("tap AppAdPanel/Window/CloseBtn");
        } else {
            run->send("wait 1");
            EXPECT_FALSE(shown(*run, "AppAdPanel"));
            int pictures = 0;
            for (auto& r : p.requests()) pictures += std::string(r["path"]).rfind("/pictures/", 0) == 0;
            EXPECT_EQ(pictures, 0);
        }
        // The all-clear panel's button opens that link.
        run->send("start 0");
        StageManager::Instance()->allClearPanel->showPanel();
        bool opened = false;
        for (auto& e : run->send("tap Panel/SafeArea/AllClearPanel/Window/OkBtn"))
            opened |= e["type"] == "url" && e["url"] == "market://details?id=com.example.otherapp.two";
        EXPECT_TRUE(opened);
    }
}

}  // namespace
}  // namespace th
