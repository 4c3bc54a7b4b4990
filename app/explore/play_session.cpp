/*
 * Keeps one game and its driver alive and brings them back to a launch-like state for each play.
 * restart finds the play position that opens a scene position and goes through startAt, which
 * empties the store, reseeds, reloads the first scene and sends the start command. act then runs
 * player commands, each with its settle. Everything goes through runLine, which reads the driver's
 * JSON lines from the shared out_ stream and sorts them into a StepOutput. open or restart must
 * succeed before act or app is used.
 */
#include "app/explore/play_session.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "app/game_bridge.h"
#include "backends/headless/headless_platform.h"
#include "engine/platform/platform.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "engine/store/pref_store.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace app {

namespace {

// The store lives on a memory file system when there is one: every write there is cheap.
std::string privateDataDir() {
    // The process id and the counter give each session its own folder, also when several run at
    // once; anything left under that name is removed first.
    static std::atomic<int> counter{0};
    std::error_code ec;
    fs::path base = fs::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0 ? fs::path("/dev/shm")
                                                                                          : fs::temp_directory_path(ec);
    fs::path dir = base / ("trickhouse-explore-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(dir, ec);
    return dir.string();
}

}  // namespace

// One failure or unsettled step marks the whole sum, while the lists keep the order in which
// things happened.
void StepOutput::add(StepOutput&& later) {
    ok = ok && later.ok;
    settled = settled && later.settled;
    for (auto& o : later.outcomes) outcomes.push_back(std::move(o));
    for (auto& p : later.problems) problems.push_back(std::move(p));
    for (auto& s : later.scenes) scenes.push_back(std::move(s));
}


PlaySession::PlaySession(SessionOptions opts) : opts_(std::move(opts)), dataDir_(privateDataDir()) {}

// The driver goes first because it works on the app, and the folder last, once the app that uses
// it is gone.
PlaySession::~PlaySession() {
    driver_.reset();
    app_.reset();
    std::error_code ec;
    fs::remove_all(dataDir_, ec);
}

// Any earlier game is torn down first, driver before app. On failure app_ stays empty, so the next
// open or startAt tries again.
bool PlaySession::makeApp(std::string& error) {
    driver_.reset();
    app_.reset();
    Options o = opts_.app;
    o.headless = true;
    o.dataDir = dataDir_;
    if (o.remoteConfig.empty()) {
        std::error_code ec;
        fs::create_directories(dataDir_, ec);
        o.remoteConfig = dataDir_ + "/remote_config.json";
        std::ofstream(o.remoteConfig) << "{}\n";
    }
    auto platform = std::make_unique<headless::HeadlessPlatform>();
    platform->logToStderr = false;
    app_ = std::make_unique<App>(o, std::move(platform));
    if (opts_.readContentFile) app_->readContentFile = opts_.readContentFile;
    if (!app_->init(error)) {
        app_.reset();
        return false;
    }
    driver_ = std::make_unique<Driver>(*app_, out_);
    // Tells startAt that this game still has its own launch ahead, so launchAgain is skipped once.
    fresh_ = true;
    return true;
}

bool PlaySession::open(std::string& error) { return app_ || makeApp(error); }

void PlaySession::freshStore() {
    eng::PrefStore& prefs = app_->prefs();
    prefs.deleteAll();
    prefs.setInt("TUTORIAL_DONE", 1);
}

// What a launch would do, on the game already made: no services yet, the first scene next.
void PlaySession::launchAgain() {
    eng::World& w = app_->world();
    // Collected first and destroyed afterwards, so that the list of roots does not change while it
    // is being walked.
    std::vector<eng::GameObject*> services;
    for (eng::GameObject* o : w.roots())
        if (o->dontDestroyOnLoad && !o->pendingDestroy) services.push_back(o);
    for (eng::GameObject* o : services) w.destroyImmediate(o);
    std::string first = app_->options().startScene;
    if (first.empty()) first = fs::exists(app_->contentDir() + "/scenes/PreLoad.json") ? "PreLoad" : "Main";
    w.scenes().loadScene(first);
}

StepOutput PlaySession::runLine(const std::string& line) {
    // str empties the text and clear resets the stream's state flags, so the reply holds only what
    // this line produced.
    out_.str("");
    out_.clear();
    driver_->handle(line);
    StepOutput r;
    std::istringstream lines(out_.str());
    std::string l;
    while (std::getline(lines, l)) {
        // Parsing without exceptions: a line that is not a JSON object is passed over instead of
        // ending the play.
        json j = json::parse(l, nullptr, false);
        if (j.is_discarded() || !j.is_object()) continue;
        std::string type = j.value("type", "");
        if (type == "error") {
            r.ok = false;
            r.problems.push_back("driver: " + line + ": " + j.value("message", ""));
        } else if (type == "ok") {
            // A settle that ran out of time is still an "ok" reply; only its settled field tells,
            // and a missing field counts as settled.
            if (j.value("cmd", "") == "settle" && !j.value("settled", true)) r.settled = false;
        } else if (type == "outcome") {
            r.outcomes.push_back(j);
        } else if (type == "log") {
            std::string text = j.value("text", "");
            if (looksLikeFault(text)) r.problems.push_back(text);
        } else if (type == "scene") {
            r.scenes.push_back(j.value("name", ""));
        }
    }
    return r;
}

// The order matters: the store is emptied and the random numbers are seeded before the first scene
// is loaded again, so that scene starts from the same values in each play. The count goes up for
// failed starts too.
bool PlaySession::startAt(int play, StepOutput& out, std::string& error) {
    ++restarts_;
    trail_.clear();
    if (opts_.freshApp || !app_) {
        if (!makeApp(error)) return false;
    }
    freshStore();
    app_->platform().seed(opts_.app.seed);
    if (!fresh_) launchAgain();
    fresh_ = false;
    // The first scene comes to rest before the start command is sent. Its output is kept, so
    // faults logged during the launch are reported as well.
    out.add(runLine("settle 10"));
    StepOutput started = runLine("start " + std::to_string(play));
    bool ok = started.ok;
    out.add(std::move(started));
    if (!ok) {
        error = out.problems.empty() ? "start " + std::to_string(play) + " failed" : out.problems.back();
        return false;
    }
    return true;
}

// Remembers the play position found for the last scene position, so repeated restarts of one stage
// skip the search. The stage is still checked each time.
bool PlaySession::restart(int scenePos, StepOutput& out, std::string& error) {
    auto startsHere = [&]() {
        json s = app_->game().currentStage();
        return s.is_object() && s.value("scene_pos", -1) == scenePos;
    };
    if (scenePos_ == scenePos && play_ >= 0) {
        if (!startAt(play_, out, error)) return false;
        if (startsHere()) return true;
        error = "start " + std::to_string(play_) + " no longer starts scene position " + std::to_string(scenePos);
        return false;
    }
    // Without a remote stage order a play position is its scene position; with one, look for it.
    scenePos_ = scenePos;
    // Cleared before the search, so that a failed one is not taken for a known position next time.
    play_ = -1;
    if (!startAt(scenePos, out, error)) return false;
    if (startsHere()) {
        play_ = scenePos;
        return true;
    }
    int count = static_cast<int>(app_->game().stages().size());
    // Each try is a full fresh start. If play 2 turns out to open scene position 5, play_ becomes
    // 2 and only that try's output is handed back, replacing the first attempt's.
    for (int p = 0; p < count; ++p) {
        if (p == scenePos) continue;
        StepOutput ignored;
        if (startAt(p, ignored, error) && startsHere()) {
            play_ = p;
            out = std::move(ignored);
            return true;
        }
    }
    error = "no play position starts scene position " + std::to_string(scenePos);
    return false;
}

std::string PlaySession::settleCommand() const {
    if (opts_.settleSeconds == 30) return "settle";  // the driver's own limit
    // %g drops trailing zeros: 12.5 gives "settle 12.5" and 20 gives "settle 20".
    char text[40];
    std::snprintf(text, sizeof text, "settle %g", opts_.settleSeconds);
    return text;
}

// The command joins the trail before it runs, so the trail already names it if the game crashes on
// it. The settle is neither counted nor recorded.
StepOutput PlaySession::act(const std::string& command) {
    ++commands_;
    trail_.push_back(command);
    StepOutput r = runLine(command);
    r.add(runLine(settleCommand()));
    return r;
}

}  // namespace app
