// The driver acts as a finger would and reports a state hash every client can deduplicate by.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "app/app.h"
#include "app/driver.h"
#include "backends/headless/headless_platform.h"
#include "engine/scene/world.h"
#include "engine/ui/event_system.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// The game behind the driver, on a fresh data folder (a first play: the tutorial is on).
struct DrivenGame {
    fs::path dataDir;
    std::unique_ptr<app::App> game;
    std::ostringstream out;
    std::unique_ptr<app::Driver> driver;

    DrivenGame() {
        dataDir = fs::temp_directory_path() / ("trickhouse-driver-" + std::to_string(::getpid()) + "-" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dataDir);
        app::Options opts;
        opts.headless = true;
        opts.lang = "en";
        opts.dataDir = dataDir.string();
        game = std::make_unique<app::App>(opts, std::make_unique<headless::HeadlessPlatform>());
        game->platform().logToStderr = false;
        std::string error;
        EXPECT_TRUE(game->init(error)) << error;
        driver = std::make_unique<app::Driver>(*game, out);
    }
    ~DrivenGame() {
        driver.reset();
        game.reset();
        fs::remove_all(dataDir);
    }
    // The command's answer (its last line).
    json run(const std::string& line) {
        out.str("");
        driver->handle(line);
        std::istringstream lines(out.str());
        std::string l, last;
        while (std::getline(lines, l)) last = l;
        return json::parse(last);
    }
    json state() {
        out.str("");
        driver->handle("state");
        std::istringstream lines(out.str());
        for (std::string l; std::getline(lines, l);)
            if (json j = json::parse(l); j["type"] == "state") return j;
        return nullptr;
    }
    std::string hash() { return state().value("hash", ""); }
};

TEST(DriverTaps, ReachOnlyWhatIsOnScreen) {
    DrivenGame g;
    g.run("setpref TUTORIAL_DONE 1");
    ASSERT_EQ(g.run("start 13")["type"], "ok");  // the pitfall stage: two rooms side by side
    g.run("settle");
    json state = g.state();
    std::string stage = state["stage"]["path"];
    ASSERT_EQ(state["stage"]["room"], 0) << state.dump();
    eng::GameObject* bar = g.game->world().findByPath(stage + "/room1/Bar");
    ASSERT_NE(bar, nullptr);
    ASSERT_GE(bar->worldBounds().x, eng::World::kCanvasW) << "the second room lies beside the screen";

    json tap = g.run("tap " + stage + "/room1/Bar");
    EXPECT_EQ(tap["type"], "error") << tap.dump();
    EXPECT_NE(tap.value("message", "").find("off screen"), std::string::npos) << tap.dump();
    json drop = g.run("drag 0 " + stage + "/room1/Bar");
    EXPECT_EQ(drop["type"], "error") << drop.dump();

    // A point beside the canvas hits nothing, even where an object is laid out there; the driver
    // refuses such a point outright.
    eng::Vec2 c = bar->worldBounds().center();
    EXPECT_EQ(g.game->world().events().raycast(c), nullptr);
    for (const char* p : {"-1 500", "500 -1", "1081 500", "500 1921"}) EXPECT_EQ(g.run(std::string("tap_at ") + p)["type"], "error") << p;
    eng::GameObject* lid = g.game->world().findByPath(stage + "/room0/Lid");
    ASSERT_NE(lid, nullptr);
    eng::Vec2 l = lid->worldBounds().center();
    EXPECT_EQ(g.run("tap_at " + std::to_string(l.x) + " " + std::to_string(l.y))["hit"], stage + "/room0/Lid")
        << "the screen itself is still reached";
    EXPECT_EQ(g.state()["items"], json::array()) << "nothing was taken from the other room";
}

TEST(DriverState, HashIsStillAtRestWithALoopingClipAndCoversHiddenObjects) {
    DrivenGame g;
    ASSERT_EQ(g.run("start 0")["type"], "ok");  // first play: the tutorial, then the hand sways
    g.run("settle");
    g.run("tap Panel/SafeArea/TutorialPanel/Window/OkBtn");
    g.run("settle");
    std::string stage = g.state()["stage"]["path"];
    // Where everything stands, looping or not: the hand's sway moves it.
    auto places = [&] {
        std::string p;
        g.game->world().walk([&](eng::GameObject* o) {
            p += std::to_string(o->rect.anchoredPosition.x) + "," + std::to_string(o->rect.anchoredPosition.y) + ";";
            return true;
        }, false);
        return p;
    };
    std::string rest = g.hash();
    ASSERT_FALSE(rest.empty());
    std::string placesAtRest = places();
    g.run("wait 0.5");
    EXPECT_NE(places(), placesAtRest) << "the tutorial hand should be swaying";
    for (int s = 0; s < 10; ++s) {
        g.run("wait 1");
        EXPECT_EQ(g.hash(), rest) << "after " << s + 1 << " s at rest";
    }

    // A hidden object of the stage: moving it counts, and so does showing it.
    eng::GameObject* hidden = nullptr;
    g.game->world().walk([&](eng::GameObject* o) {
        if (!hidden && !o->activeSelf() && o->path().rfind(stage + "/", 0) == 0) hidden = o;
        return true;
    }, true);
    ASSERT_NE(hidden, nullptr);
    hidden->rect.anchoredPosition.x += 10;
    std::string moved = g.hash();
    EXPECT_NE(moved, rest) << hidden->path() << " moved while hidden";
    hidden->setActive(true);
    EXPECT_NE(g.hash(), moved) << hidden->path() << " shown";
}

}  // namespace
