// A first run through the real executable's driver: start-up, title, start button, the first stage
// with its tutorial; a later run opens the main scene on the stage select.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "apps/core/app.h"
#include "apps/core/driver.h"
#include "backends/headless/headless_platform.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// One run of the game on a data folder, spoken to line by line.
class GameRun {
public:
    explicit GameRun(const fs::path& dataDir) {
        app::Options opts;
        opts.headless = true;
        opts.lang = "en";
        // Online with no remote configuration address: the defaults, and no no-internet notice.
        opts.dataDir = dataDir.string();
        game_ = std::make_unique<app::App>(opts, std::make_unique<headless::HeadlessPlatform>());
        game_->platform().logToStderr = false;
        std::string error;
        ok_ = game_->init(error);
        EXPECT_TRUE(ok_) << error;
        driver_ = std::make_unique<app::Driver>(*game_, out_);
        send("settle");
    }
    bool ok() const { return ok_; }
    // The lines answered to one command (its events and its ok or error).
    std::vector<json> send(const std::string& line) {
        out_.str("");
        driver_->handle(line);
        std::vector<json> got;
        std::istringstream lines(out_.str());
        for (std::string l; std::getline(lines, l);) got.push_back(json::parse(l));
        return got;
    }
    json answer(const std::string& line, const std::string& type) {
        for (auto& j : send(line))
            if (j["type"] == type) return j;
        return json();
    }

private:
    std::unique_ptr<app::App> game_;
    std::unique_ptr<app::Driver> driver_;
    std::ostringstream out_;
    bool ok_ = false;
};

bool hasText(const json& texts, const std::string& path, const std::string& text) {
    for (auto& t : texts["texts"])
        if (t["path"] == path && t["text"] == text) return true;
    return false;
}

TEST(FirstRun, FromStartUpToTheFirstStageByTapsThenTheSelectOnTheNextRun) {
    fs::path dir = fs::temp_directory_path() / ("trickhouse-first-run-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    {
        GameRun run(dir);
        ASSERT_TRUE(run.ok());
        json state = run.answer("state", "state");
        EXPECT_EQ(state["scene"], "Title");
        EXPECT_TRUE(hasText(run.answer("texts", "texts"), "Title/CompRateText", "Complete Rate:0%"));
        json tap = run.answer("tap Title/StartBtn", "ok");
        EXPECT_EQ(tap["hit"], "Title/StartBtn");
        run.send("settle");
        state = run.answer("state", "state");
        EXPECT_EQ(state["scene"], "Main");
        ASSERT_TRUE(state["stage"].is_object()) << state.dump();
        EXPECT_EQ(state["stage"]["play"], 0);
        EXPECT_NE(std::find(state["panels"].begin(), state["panels"].end(), "TutorialPanelCtrl"), state["panels"].end());
        run.send("setpref TUTORIAL_DONE 1");
    }
    {
        GameRun run(dir);
        ASSERT_TRUE(run.ok());
        run.send("tap Title/StartBtn");
        run.send("settle");
        json state = run.answer("state", "state");
        EXPECT_EQ(state["scene"], "Main");
        EXPECT_TRUE(state["stage"].is_null());
        EXPECT_EQ(state["panels"], json::array({"StageSelectPanelCtrl"}));
        // The select's first button starts position 0 through the fade and the reload.
        run.send("tap SystemUI/SafeArea/StageSelectPanel/Window/Grid/Btn0");
        run.send("settle");
        state = run.answer("state", "state");
        EXPECT_EQ(state["stage"]["play"], 0);
        EXPECT_EQ(state["panels"], json::array());
    }
    {
        // The driver's start goes the same way from the title.
        GameRun run(dir);
        json started = run.answer("start 2", "ok");
        EXPECT_EQ(started["play"], 2);
        EXPECT_EQ(run.answer("state", "state")["stage"]["play"], 2);
    }
    fs::remove_all(dir);
}

}  // namespace
