// Feeds arbitrary bytes to the headless driver as command lines, against the real game. Every
// command must end in exactly one {"type":"ok"} or {"type":"error"} line, every line written must
// be JSON, and nothing may crash. One game serves every input (making one compiles every scene);
// each input starts from an empty store. The data folder is one nothing can be written to, so the
// run leaves no files (the game plays on a store in memory).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include "app/app.h"
#include "app/driver.h"
#include "backends/headless/headless_platform.h"
#include "engine/platform/platform.h"
#include "engine/store/pref_store.h"

namespace {

void check(bool ok, const char* what, const std::string& detail = "") {
    if (ok) return;
    std::fprintf(stderr, "fuzz_driver_commands: %s %s\n", what, detail.substr(0, 400).c_str());
    std::abort();
}

struct Game {
    std::unique_ptr<app::App> app;
    std::ostringstream out;
    std::unique_ptr<app::Driver> driver;
    Game() {
        app::Options opts;
        opts.headless = true;
        opts.lang = "en";
        opts.dataDir = "/proc/self";  // not writable, even for root
        opts.offline = true;
        auto platform = std::make_unique<headless::HeadlessPlatform>();
        platform->logToStderr = false;
        app = std::make_unique<app::App>(opts, std::move(platform));
        std::string error;
        check(app->init(error), "the game does not start:", error);
        driver = std::make_unique<app::Driver>(*app, out);
        driver->handle("settle 10");
    }
};

// Commands that only take long (game time is cheap but not free): kept short so a run stays fast.
// A start (which reloads the main scene) is taken once per input.
bool tooSlow(const std::string& line, bool& started) {
    std::istringstream in(line);
    std::string cmd;
    double amount = 0;
    in >> cmd;
    bool hasAmount = static_cast<bool>(in >> amount);
    if (cmd == "wait" || cmd == "settle") return !hasAmount || amount > 2;
    if (cmd == "frames") return hasAmount && amount > 120;
    if (cmd == "start") {
        if (started) return true;
        started = true;
    }
    return cmd == "quit";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Game game;
    game.app->prefs().deleteAll();
    game.app->prefs().setInt("TUTORIAL_DONE", 1);
    std::istringstream lines(std::string(reinterpret_cast<const char*>(data), size));
    std::string line;
    bool started = false;
    for (int n = 0; n < 16 && std::getline(lines, line); ++n) {
        if (line.size() > 4096 || tooSlow(line, started)) continue;
        game.out.str("");
        game.out.clear();
        check(game.driver->handle(line), "a command other than quit ended the session", line);
        std::string trimmed = line;
        while (!trimmed.empty() && (trimmed.back() == '\r' || trimmed.back() == ' ')) trimmed.pop_back();
        const bool comment = trimmed.empty() || trimmed[0] == '#';
        std::istringstream written(game.out.str());
        std::string w;
        int ends = 0;
        while (std::getline(written, w)) {
            nlohmann::json j = nlohmann::json::parse(w, nullptr, false);
            check(!j.is_discarded() && j.is_object(), "a line that is not a JSON object", w);
            const std::string type = j.value("type", "");
            if (type == "ok" || type == "error") {
                ++ends;
                if (type == "error") check(!j.value("message", "").empty(), "an error without a message", line);
            }
        }
        check(ends == (comment ? 0 : 1), "a command did not end in exactly one ok or error", line);
    }
    return 0;
}
