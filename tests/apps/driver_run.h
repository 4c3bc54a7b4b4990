#pragma once
// One game run in process with its headless driver: options, a scratch data folder (unless the
// options name one), and the JSON lines each command wrote.
#include <nlohmann/json.hpp>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/driver.h"
#include "tests/game/support/dev_server.h"

namespace th::test {

class DriverRun {
public:
    // Makes and starts the game; `error` holds why it could not (then the run is not `ok`).
    explicit DriverRun(app::Options opts = {});
    ~DriverRun();
    bool ok() const { return driver_ != nullptr; }
    const std::string& error() const { return error_; }
    app::App& app() { return *app_; }
    app::Driver& driver() { return *driver_; }
    // Runs one command line and returns the lines it wrote.
    std::vector<nlohmann::json> run(const std::string& line);
    // The message of the error that ended `line`, or "" when it ended with ok.
    std::string errorOf(const std::string& line);
    // The `state` reply.
    nlohmann::json state();
    // Every line written since the game started (the start-up's held log lines included).
    const std::vector<nlohmann::json>& all() const { return all_; }
    bool logged(const std::string& text) const;

private:
    TempDir data_{"driver"};
    std::string error_;
    std::unique_ptr<app::App> app_;
    std::ostringstream out_;
    std::unique_ptr<app::Driver> driver_;
    std::vector<nlohmann::json> all_;
    std::vector<nlohmann::json> collect();
};

}  // namespace th::test
