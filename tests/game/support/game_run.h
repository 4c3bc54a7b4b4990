#pragma once
// One run of the real game (the headless executable's App and driver) on a data folder, spoken to
// line by line; a later GameRun on the same folder is a restart of the game.
#include <nlohmann/json.hpp>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/driver.h"

namespace th::test {

class GameRun {
public:
    // `configure` may change the options (remote configuration, settings file) before start-up.
    explicit GameRun(const std::string& dataDir, const std::function<void(app::Options&)>& configure = {});
    bool ok() const { return ok_; }
    // The lines answered to one command (its events and its ok or error).
    std::vector<nlohmann::json> send(const std::string& line);
    // The first line of `type` answered to `line`, or null.
    nlohmann::json answer(const std::string& line, const std::string& type);
    // Every event of `type` answered to `line`.
    std::vector<nlohmann::json> events(const std::string& line, const std::string& type);
    app::App& app() { return *game_; }

private:
    std::unique_ptr<app::App> game_;
    std::unique_ptr<app::Driver> driver_;
    std::ostringstream out_;
    bool ok_ = false;
};

}  // namespace th::test
