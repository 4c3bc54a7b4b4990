#pragma once
// The headless driver: one command per line in, JSON lines out. Every command ends with
// {"type":"ok","cmd":...} or {"type":"error","message":...}; events (log, sound, scene, outcome,
// analytics, ad, url, http) are written as they happen.
#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include "app/app.h"
#include "engine/core/math.h"

namespace eng {
class GameObject;
}

namespace app {

class Driver {
public:
    Driver(App& app, std::ostream& out);
    // Brings the game to rest with its first scene loaded, as every run does before its first command.
    void begin();
    // Reads commands until `quit` or the end of input (after begin); returns the exit code.
    int run(std::istream& in);
    // Runs one command line; false after `quit`.
    bool handle(const std::string& line);
    // Screenshots need a renderer; the window build installs one.
    std::function<bool(const std::string& file, std::string& error)> screenshot;
    // Keep the commands of the current play for the crash replay (the game executable sets it).
    bool keepCrashReplay = false;

private:
    void write(const nlohmann::json& j);
    void ok(const std::string& cmd, nlohmann::json extra = nlohmann::json::object());
    void fail(const std::string& message);
    void step(int frames);
    int settle(double maxSeconds);
    bool tapAt(eng::Vec2 p, std::string& hit);
    // The SLOT PATH of `drag` and `use`: false, with the error answered, when they do not name a
    // shown slot and an object.
    struct ItemMove {
        long long slot = 0;
        std::string target;
        eng::GameObject* from = nullptr;
        eng::GameObject* to = nullptr;
    };
    bool parseItemMove(const std::string& cmd, const std::vector<std::string>& args, const std::string& rest,
                       ItemMove& m);
    nlohmann::json stateJson();
    nlohmann::json targetsWithSlots(nlohmann::json targets);
    App& app_;
    std::ostream& out_;
    std::map<std::string, std::string> deviceSetup_;  // the last `video` and `installed` lines
};

}  // namespace app
