#pragma once
// A scripted player for the window, for tests: TRICKHOUSE_WINDOW_SCRIPT names a file of driver
// commands (tap, tap_at, drag, wait, frames, settle, start, screenshot, quit; '#' comments), and
// the window plays them by pushing real SDL mouse events into its own event queue, one frame at a
// time, so they take the same road as a player's mouse. Driver commands that only read state are
// skipped, so one command file serves both.
#include <SDL.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace app {
class App;
}

namespace sdlapp {

struct ScriptHost {
    Uint32 windowId = 0;
    std::function<eng::Vec2(eng::Vec2 canvas)> toWindow;  // canvas point to window coordinates
    std::function<bool(const std::string& file, std::string& error)> screenshot;
};

class WindowScript {
public:
    enum class Status { Running, Quit, Failed };

    bool load(const std::string& file, std::string& error);
    // Runs before each game frame.
    Status tick(app::App& game, const ScriptHost& host);
    const std::string& error() const { return error_; }

private:
    Status fail(const std::string& message);
    bool begin(app::App& game, const ScriptHost& host, const std::string& line);
    std::vector<std::string> lines_;
    size_t next_ = 0;
    std::deque<std::function<void()>> perFrame_;  // one entry runs per frame
    int waitFrames_ = 0;
    int settleFrames_ = -1;  // frames left to settle, -1 when not settling
    std::function<bool(std::string&)> afterSettle_;
    std::string error_;
};

}  // namespace sdlapp
