// A first run through the real executable's driver: start-up, title, start button, the first stage
// with its tutorial; a later run opens the main scene on the stage select.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "tests/game/support/game_run.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

using th::test::GameRun;

bool hasText(const json& texts, const std::string& path, const std::string& text) {
    for (auto& t : texts["texts"])
        if (t["path"] == path && t["text"] == text) return true;
    return false;
}

TEST(FirstRun, FromStartUpToTheFirstStageByTapsThenTheSelectOnTheNextRun) {
    fs::path dir = fs::temp_directory_path() / ("trickhouse-first-run-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    {
        GameRun run(dir.string());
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
        GameRun run(dir.string());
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
        GameRun run(dir.string());
        json started = run.answer("start 2", "ok");
        EXPECT_EQ(started["play"], 2);
        EXPECT_EQ(run.answer("state", "state")["stage"]["play"], 2);
    }
    fs::remove_all(dir);
}

}  // namespace
