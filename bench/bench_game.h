#pragma once
// The whole game, headless and quiet, on a fresh data folder, for benchmarks: started at the main
// scene with the tutorial done (a room at rest), or as a first-time player (the tutorial panel open).
#include <filesystem>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

#include "app/app.h"
#include "app/driver.h"
#include "backends/headless/headless_platform.h"
#include "engine/store/pref_store.h"

namespace bench {

struct BenchGame {
    std::ostringstream out;
    std::unique_ptr<app::App> app;
    std::unique_ptr<app::Driver> driver;

    explicit BenchGame(bool tutorialDone = true, const std::string& lang = "en") {
        app::Options opts;
        opts.headless = true;
        opts.lang = lang;
        opts.dataDir = (std::filesystem::temp_directory_path() /
                        ("trickhouse-bench-" + lang + (tutorialDone ? "" : "-new"))).string();
        std::filesystem::remove_all(opts.dataDir);
        app = std::make_unique<app::App>(opts, std::make_unique<headless::HeadlessPlatform>());
        app->platform().logToStderr = false;
        std::string error;
        if (!app->init(error)) throw std::runtime_error(error);
        if (tutorialDone) app->prefs().setInt("TUTORIAL_DONE", 1);
        driver = std::make_unique<app::Driver>(*app, out);
        driver->handle("start 0");
        driver->handle("settle 5");
    }
};

}  // namespace bench
