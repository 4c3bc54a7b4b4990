#pragma once
// --record: writes what the player does in the window as headless driver commands, so the session
// replays with `trickhouse --headless < FILE`: `tap PATH` for a tap (PATH is the control that took
// it, as `targets` names it), `drag SLOT PATH` for an item dragged from the item bar and dropped,
// and `wait S` for the time between them.
#include <cstdint>
#include <fstream>
#include <string>

#include "engine/core/math.h"

namespace eng {
class World;
}
namespace app {
class GameBridge;
}

namespace sdlapp {

class SessionRecorder {
public:
    // False with a message when the file cannot be written.
    bool open(const std::string& file, std::string& error);
    // Also (or only) keep the actions for the crash replay.
    void keepCrashTrail() { crashTrail_ = true; }
    bool active() const { return out_.is_open() || crashTrail_; }

    // Finger events in canvas coordinates, given before the world sees them.
    void press(eng::World& w, app::GameBridge& game, eng::Vec2 p);
    void move(eng::World& w, eng::Vec2 p);
    void release(eng::World& w, eng::Vec2 p);
    // At the end of the session: the time since the last action, so the replay runs as long.
    void finish(eng::World& w);

private:
    void line(const std::string& text);
    void waitUntil(uint64_t frame);
    std::ofstream out_;
    bool crashTrail_ = false;
    bool pressed_ = false;
    bool dragging_ = false;
    eng::Vec2 start_;
    std::string clickPath_;   // the control a tap here would reach
    bool canDrag_ = false;
    int slot_ = -1;           // item-bar slot under the press, or -1
    uint64_t pressFrame_ = 0;
    uint64_t lastFrame_ = 0;  // where the replay will be after the previous command
};

}  // namespace sdlapp
