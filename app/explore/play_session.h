#pragma once
// One game kept for many plays of a stage. Every play begins from a fresh start, as if the game had
// just been launched, without compiling its scenes again: the objects that survive scene loads
// (the services: ads, sound, scene flow) are destroyed, the preference store is emptied but for
// "TUTORIAL_DONE" = 1, the random numbers are reseeded, the first scene is loaded, and the stage is
// started through the driver's `start`, which goes on to the main scene as a player would. The
// plays then run driver commands, each followed by `settle`, and hand back what they reported.
#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/fault_lines.h"

#include "app/app.h"
#include "app/driver.h"

namespace app {

struct SessionOptions {
    // Language, seed, settings; the data folder is the session's own. Without a remote
    // configuration the session serves an empty reply, as a reachable server that sets nothing
    // would (with no source at all every launch logs a failed fetch).
    Options app;
    bool freshApp = false;      // a brand-new game for every play (slow; trusts no reload)
    double settleSeconds = 30;  // the most one action may take to come to rest
    // Serves content files in place of the disk (fixtures); empty reads the content folder.
    std::function<bool(const std::string& path, std::string& out)> readContentFile;
};

// What one command (with its settle) or one fresh start reported.
struct StepOutput {
    bool ok = true;                     // the driver took the command
    bool settled = true;                // everything one-shot ended within the settle limit
    std::vector<nlohmann::json> outcomes;
    std::vector<std::string> problems;  // driver errors and log lines that read like faults
    std::vector<std::string> scenes;    // scenes that were loaded meanwhile
    // Adds what a later command reported.
    void add(StepOutput&& later);
};

class PlaySession {
public:
    explicit PlaySession(SessionOptions opts);
    ~PlaySession();
    PlaySession(const PlaySession&) = delete;
    PlaySession& operator=(const PlaySession&) = delete;

    // Makes the game; false with a message when it cannot start (a broken scene file, say).
    bool open(std::string& error);
    // A fresh start of the stage at `scenePos`; false with a reason when it cannot be started.
    bool restart(int scenePos, StepOutput& out, std::string& error);
    // Runs one player command and then lets the game come to rest.
    StepOutput act(const std::string& command);

    App& app() { return *app_; }
    // The command that starts the stage, as a person would type it.
    std::string startCommand() const { return "start " + std::to_string(play_); }
    // The settle that follows every action, as a person would type it.
    std::string settleCommand() const;
    double settleSeconds() const { return opts_.settleSeconds; }
    int restarts() const { return restarts_; }
    long long commands() const { return commands_; }
    // Commands run since the last fresh start (for a crash report).
    const std::vector<std::string>& trail() const { return trail_; }
    int scenePos() const { return scenePos_; }

private:
    bool makeApp(std::string& error);
    void freshStore();
    void launchAgain();
    StepOutput runLine(const std::string& line);
    bool startAt(int play, StepOutput& out, std::string& error);
    SessionOptions opts_;
    std::string dataDir_;
    std::unique_ptr<App> app_;
    std::ostringstream out_;
    std::unique_ptr<Driver> driver_;
    bool fresh_ = false;  // the game was just made: its first scene is still to come
    int scenePos_ = -1, play_ = -1;
    int restarts_ = 0;
    long long commands_ = 0;
    std::vector<std::string> trail_;
};

}  // namespace app
