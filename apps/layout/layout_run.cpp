/*
 * Plays the game headless in each requested language and gathers what the screen check finds along
 * the way. runLayoutCheck makes one ScreenCheck and passes it, with the result to fill, to a
 * Checker, which walks the rooms of the built stages if asked and then the table of screens. Both
 * walks drive a Session, which sends text commands to the game's driver and reads the replies back
 * as JSON lines. A screen that cannot be reached is recorded as a finding as well, so the run goes
 * on.
 */
#include "apps/layout/layout_run.h"

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/app.h"
#include "app/driver.h"
#include "apps/layout/screen_check.h"
#include "backends/headless/headless_platform.h"

namespace layout {

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A fresh data folder, removed at the end.
class DataFolder {
public:
    DataFolder() {
        static int made = 0;
        // The process id keeps parallel runs apart and the counter keeps folders within one run
        // apart; remove_all then clears what an earlier process with the same id may have left.
        path_ = fs::temp_directory_path() / ("trickhouse-layout-" + std::to_string(::getpid()) + "-" + std::to_string(++made));
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~DataFolder() {
        std::error_code ec;
        // The error_code form does not throw on a failed removal, which would end the program from
        // a destructor.
        fs::remove_all(path_, ec);
    }
    std::string path() const { return path_.string(); }

private:
    fs::path path_;
};

// The game with its driver, on one data folder; "restart" starts it again there.
class Session {
public:
    Session(const RunOptions& o, const std::string& lang, const std::vector<std::string>& options)
        : run_(o), lang_(lang), options_(options) {}

    bool start(std::string& error) {
        // The driver is built on a reference to the game, so it goes first. data_ is left alone,
        // which lets a restarted game find what the last one saved.
        driver_.reset();
        app_.reset();
        // The game is told the size it is drawn at, as a phone of that screen would tell it.
        std::vector<std::string> args = {"trickhouse", "--headless", "--lang", lang_, "--data-dir", data_.path(),
                                         "--size", std::to_string(run_.width) + "x" + std::to_string(run_.height)};
        if (!run_.contentDir.empty()) args.insert(args.end(), {"--content", run_.contentDir});
        args.insert(args.end(), options_.begin(), options_.end());
        std::vector<char*> argv;
        // argv points into the strings of args, so args must not change from here on.
        for (auto& a : args) argv.push_back(a.data());
        app::Options opts;
        bool help = false;
        if (!app::parseOptions(static_cast<int>(argv.size()), argv.data(), opts, error, help)) return false;
        app_ = std::make_unique<app::App>(opts, std::make_unique<headless::HeadlessPlatform>());
        app_->platform().logToStderr = false;
        if (run_.readContentFile) app_->readContentFile = run_.readContentFile;
        if (!app_->init(error)) return false;
        out_.str("");
        driver_ = std::make_unique<app::Driver>(*app_, out_);
        driver_->begin();
        return true;
    }

    // Runs a driver command (or "restart"); false with the driver's message.
    bool run(const std::string& cmd, std::string& error) {
        if (cmd == "restart") {
            driver_->handle("quit");
            return start(error);
        }
        // Emptied first, so that the lines parsed below belong to this command alone.
        out_.str("");
        driver_->handle(cmd);
        std::istringstream lines(out_.str());
        last_.clear();
        for (std::string line; std::getline(lines, line);) {
            json j = json::parse(line, nullptr, false);
            if (j.is_discarded()) continue;
            if (j.value("type", "") == "error") {
                error = cmd + ": " + j.value("message", "failed");
                return false;
            }
            last_.push_back(j);
        }
        return true;
    }

    // The reply of type `type` to the last command.
    json reply(const std::string& type) const {
        for (auto& j : last_)
            if (j.value("type", "") == type) return j;
        // An empty object lets callers fall back on their value() defaults instead of testing for
        // a missing reply.
        return json::object();
    }

    eng::World& world() { return app_->world(); }

private:
    const RunOptions& run_;
    std::string lang_;
    std::vector<std::string> options_;
    // Declared before app_ and driver_, so it is destroyed after them and the folder goes only
    // once the game is gone.
    DataFolder data_;
    std::unique_ptr<app::App> app_;
    std::ostringstream out_;
    std::unique_ptr<app::Driver> driver_;
    std::vector<json> last_;
};

bool chosen(const RunOptions& o, const std::string& name) {
    if (o.only.empty()) return true;
    // Each entry is a prefix: "stage03" picks that stage with all its rooms, as the room is not
    // part of the name tested.
    for (auto& p : o.only)
        if (name.rfind(p, 0) == 0) return true;
    return false;
}

std::string fileName(const std::string& screen, const std::string& lang) {
    std::string n;
    // "stage03-Attic room1" in en becomes "stage03-Attic_room1.en.png".
    for (char c : screen) n += std::isalnum(static_cast<unsigned char>(c)) || c == '-' ? c : '_';
    return n + "." + lang + ".png";
}

class Checker {
public:
    Checker(const RunOptions& o, ScreenCheck& check, RunResult& result) : o_(o), check_(check), result_(result) {}

    void look(Session& s, const std::string& screen, const std::string& lang) {
        auto found = check_.check(s.world(), screen, lang);
        result_.findings.insert(result_.findings.end(), found.begin(), found.end());
        ++result_.screens;
        if (o_.shotsDir.empty()) return;
        std::string error;
        fs::create_directories(o_.shotsDir);
        if (!check_.save(s.world(), (fs::path(o_.shotsDir) / fileName(screen, lang)).string(), error))
            unreachable(screen, lang, error);
    }
    void unreachable(const std::string& screen, const std::string& lang, const std::string& why) {
        result_.findings.push_back({screen, lang, "", "screen", why});
    }

    void table(const std::string& lang) {
        for (const Screen& screen : o_.screens) {
            if (!chosen(o_, screen.name)) continue;
            // A new session for each screen, so no command or saved data of one carries over to
            // the next.
            Session s(o_, lang, screen.options);
            std::string error;
            bool ok = s.start(error);
            for (size_t i = 0; ok && i < screen.commands.size(); ++i) ok = s.run(screen.commands[i], error);
            if (ok) look(s, screen.name, lang);
            else unreachable(screen.name, lang, "cannot be reached: " + error);
        }
    }

    void rooms(const std::string& lang) {
        Session s(o_, lang, {});
        std::string error;
        // The pref is set before the restart, which keeps the data folder. start 0 comes before
        // stages because the list exists once the main scene is loaded.
        if (!s.start(error) || !s.run("setpref TUTORIAL_DONE 1", error) || !s.run("restart", error) ||
            !s.run("start 0", error) || !s.run("stages", error))
            return unreachable("rooms", lang, "cannot start the game: " + error);
        for (auto& stage : s.reply("stages").value("stages", json::array())) {
            if (!stage.value("built", false)) continue;
            const int pos = stage.value("scene_pos", -1);
            char tag[16];
            std::snprintf(tag, sizeof tag, "stage%02d-", pos);
            const std::string name = tag + stage.value("name", std::string("?"));
            if (!chosen(o_, name)) continue;
            if (!s.run("start " + std::to_string(pos), error) || !s.run("settle 5", error) || !s.run("state", error)) {
                unreachable(name, lang, "cannot be started: " + error);
                continue;
            }
            const json at = s.reply("state").value("stage", json::object());
            const int rooms = at.value("rooms", 1);
            // A stage that starts in a later room is first walked back to its leftmost one.
            bool walkedBack = true;
            // A stage that opens in room 2 takes two taps; the first failed one ends the walk.
            for (int r = at.value("room", 0); r > 0 && walkedBack; --r)
                walkedBack = s.run("tap GameUI/child/LBtn", error) && s.run("settle 5", error);
            if (!walkedBack) {
                unreachable(name + " room0", lang, "cannot be reached with the left arrow: " + error);
                continue;
            }
            for (int r = 0; r < rooms; ++r) {
                const std::string screen = name + " room" + std::to_string(r);
                if (r > 0 && (!s.run("tap GameUI/child/RBtn", error) || !s.run("settle 5", error))) {
                    unreachable(screen, lang, "cannot be reached with the right arrow: " + error);
                    // Rooms are reached one after another, so those after a failed step are given
                    // up, while the next stage still gets its turn.
                    break;
                }
                look(s, screen, lang);
            }
        }
    }

private:
    const RunOptions& o_;
    ScreenCheck& check_;
    RunResult& result_;
};

}  // namespace

RunResult runLayoutCheck(const RunOptions& o) {
    RunResult result;
    auto check = ScreenCheck::create(o.width, o.height, result.error);
    // On failure the findings are empty and the reason is left to result.error, so an empty list
    // alone does not show that the check ran.
    if (!check) return result;
    Checker checker(o, *check, result);
    for (const std::string& lang : o.langs) {
        if (o.rooms) checker.rooms(lang);
        checker.table(lang);
    }
    return result;
}

}  // namespace layout
