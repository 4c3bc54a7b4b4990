/*
 * Feeds command lines to a game running in the same process and reads the answers back from a
 * string stream as JSON. Each command first moves pending output into the full history, so it
 * returns only the lines it wrote itself. When start-up fails no driver is made, so commands may
 * only follow a run that is ok.
 */
#include "tests/apps/driver_run.h"

#include "backends/headless/headless_platform.h"
#include "engine/platform/platform.h"
#include "game/services/service_settings.h"

namespace th::test {

using nlohmann::json;

DriverRun::DriverRun(app::Options opts) {
    opts.headless = true;
    if (opts.lang.empty()) opts.lang = "en";
    if (opts.dataDir.empty()) opts.dataDir = data_.path();
    auto platform = std::make_unique<headless::HeadlessPlatform>();
    platform->logToStderr = false;
    app_ = std::make_unique<app::App>(opts, std::move(platform));
    if (!app_->init(error_)) return;
    driver_ = std::make_unique<app::Driver>(*app_, out_);
    collect();
    run("settle 10");  // as Driver::run begins
}

DriverRun::~DriverRun() {
    // The driver was built on the game, so it goes first.
    driver_.reset();
    app_.reset();
    resetServiceSettings();
}

std::vector<json> DriverRun::collect() {
    std::vector<json> lines;
    std::istringstream in(out_.str());
    // Text that is not JSON becomes a discarded value here instead of throwing.
    std::string l;
    while (std::getline(in, l)) lines.push_back(json::parse(l, nullptr, false));
    out_.str("");
    // Emptying the text leaves the stream's state flags as they were; this resets them.
    out_.clear();
    all_.insert(all_.end(), lines.begin(), lines.end());
    return lines;
}

std::vector<json> DriverRun::run(const std::string& line) {
    collect();
    driver_->handle(line);
    return collect();
}

std::string DriverRun::errorOf(const std::string& line) {
    auto lines = run(line);
    if (lines.empty()) return "(no answer)";
    const json& last = lines.back();
    return last.value("type", "") == "error" ? last.value("message", "") : "";
}

json DriverRun::state() {
    for (auto& l : run("state"))
        if (l.value("type", "") == "state") return l;
    return json();
}

bool DriverRun::logged(const std::string& text) const {
    for (auto& l : all_)
        if (l.value("type", "") == "log" && l.value("text", "").find(text) != std::string::npos) return true;
    return false;
}

}  // namespace th::test
