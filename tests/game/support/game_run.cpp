/*
 * Starts the app headless inside the test process and passes command lines to its driver. The
 * driver writes its answers to a string stream, which is parsed back as one JSON value per line.
 */
#include "tests/game/support/game_run.h"

#include <gtest/gtest.h>

#include "backends/headless/headless_platform.h"

namespace th::test {

using nlohmann::json;

GameRun::GameRun(const std::string& dataDir, const std::function<void(app::Options&)>& configure) {
    app::Options opts;
    opts.headless = true;
    opts.lang = "en";
    // Online with no remote configuration address unless `configure` sets one.
    opts.dataDir = dataDir;
    // Runs after the defaults, so it can override them.
    if (configure) configure(opts);
    game_ = std::make_unique<app::App>(opts, std::make_unique<headless::HeadlessPlatform>());
    game_->platform().logToStderr = false;
    std::string error;
    ok_ = game_->init(error);
    EXPECT_TRUE(ok_) << error;
    driver_ = std::make_unique<app::Driver>(*game_, out_);
    send("settle");
}

std::vector<json> GameRun::send(const std::string& line) {
    // Empties the stream the driver keeps writing to, so each call returns only its own command's
    // lines.
    out_.str("");
    driver_->handle(line);
    std::vector<json> got;
    std::istringstream lines(out_.str());
    for (std::string l; std::getline(lines, l);) got.push_back(json::parse(l));
    return got;
}

json GameRun::answer(const std::string& line, const std::string& type) {
    for (auto& j : send(line))
        if (j["type"] == type) return j;
    // A null value tells the caller that no line had this type.
    return json();
}

std::vector<json> GameRun::events(const std::string& line, const std::string& type) {
    std::vector<json> got;
    for (auto& j : send(line))
        if (j["type"] == type) got.push_back(j);
    return got;
}

}  // namespace th::test
