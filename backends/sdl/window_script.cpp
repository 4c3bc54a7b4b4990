/*
 * Plays a list of text commands against the running game, one tick per game frame. A tick first
 * runs one queued mouse action, then counts down a wait, then a settle, and reads further lines
 * only when none of these is pending. Parsing a command mostly fills that pending state; a
 * screenshot is taken on the spot. Mouse actions become SDL events in window coordinates, which
 * the window's event loop picks up later. Queued actions refer to the host, and a pending start to
 * the game, so both must outlive them.
 */
#include "backends/sdl/window_script.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "app/app.h"
#include "engine/scene/world.h"
#include "engine/ui/event_system.h"

namespace sdlapp {

namespace {

// Filled in to pass for a real left click: the window session drops button events from the touch
// mouse id or for other buttons.
void pushButton(const ScriptHost& host, eng::Vec2 canvas, bool down) {
    eng::Vec2 p = host.toWindow(canvas);
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = host.windowId;
    e.button.which = 0;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = static_cast<Sint32>(std::lround(p.x));
    e.button.y = static_cast<Sint32>(std::lround(p.y));
    SDL_PushEvent(&e);
}

// The session ignores motion while no button is down, so these only count between a pushed press
// and its release.
void pushMotion(const ScriptHost& host, eng::Vec2 canvas) {
    eng::Vec2 p = host.toWindow(canvas);
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = host.windowId;
    e.motion.which = 0;
    e.motion.state = SDL_BUTTON_LMASK;
    e.motion.x = static_cast<Sint32>(std::lround(p.x));
    e.motion.y = static_cast<Sint32>(std::lround(p.y));
    SDL_PushEvent(&e);
}

// Accepts only a token that is a finite number to its last character: "12x", "inf" and the empty
// string fail. `out` may be overwritten even then.
bool number(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return *end == 0 && std::isfinite(out);
}

}  // namespace

bool WindowScript::load(const std::string& file, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = "cannot read the window script " + file;
        return false;
    }
    std::string line;
    while (std::getline(in, line)) lines_.push_back(line);
    return true;
}

WindowScript::Status WindowScript::fail(const std::string& message) {
    // next_ has already moved past the line being run, which makes it the line's number counted
    // from 1. It still holds for a failure after a settle, as no line is read in between.
    error_ = "window script line " + std::to_string(next_) + ": " + message;
    return Status::Failed;
}

// The argument text is kept twice: `rest` whole, so paths and file names may contain spaces, and
// `args` split at blanks for numbers. A command not recognised here counts as done.
bool WindowScript::begin(app::App& game, const ScriptHost& host, const std::string& raw) {
    std::istringstream ss(raw);
    std::string cmd, rest;
    ss >> cmd;
    std::getline(ss, rest);
    rest.erase(0, rest.find_first_not_of(' '));
    while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\r')) rest.pop_back();
    std::vector<std::string> args;
    {
        std::istringstream as(rest);
        for (std::string a; as >> a;) args.push_back(a);
    }
    eng::World& w = game.world();
    auto shown = [&](const std::string& path, eng::GameObject*& o) {
        o = w.findByPath(path);
        if (!o) error_ = "no object at " + path;
        else if (!o->activeInHierarchy()) error_ = path + " is not shown";
        return o && o->activeInHierarchy();
    };

    if (cmd == "tap" || cmd == "tap_at") {
        eng::Vec2 p;
        if (cmd == "tap") {
            eng::GameObject* o;
            if (rest.empty()) return error_ = "tap needs a PATH", false;
            if (!shown(rest, o)) return false;
            // The point is fixed when the line is read; an object that moves afterwards is not
            // followed.
            p = o->worldBounds().center();
        } else {
            double x, y;
            if (args.size() != 2 || !number(args[0], x) || !number(args[1], y)) return error_ = "tap_at needs X Y", false;
            p = {static_cast<float>(x), static_cast<float>(y)};
        }
        perFrame_.push_back([&host, p] { pushButton(host, p, true); });
        // Queued apart from the press, so the game runs a frame with the button held.
        perFrame_.push_back([&host, p] { pushButton(host, p, false); });
    } else if (cmd == "drag") {
        if (args.size() < 2) return error_ = "drag needs SLOT PATH", false;
        // Everything after the slot number is the path: "2 Room/Old Box" gives "Room/Old Box".
        std::string target = rest.substr(rest.find(' ') + 1);
        auto slots = game.game().itemSlotPaths();
        double slot;
        // Slots count from 0 and the range is checked before the cast, which drops a fraction: 1.9
        // means slot 1.
        if (!number(args[0], slot) || slot < 0 || slot >= static_cast<double>(slots.size()))
            return error_ = "no item-bar slot " + args[0], false;
        eng::GameObject *from, *to;
        if (!shown(slots[static_cast<size_t>(slot)], from) || !shown(target, to)) return false;
        eng::Vec2 a = from->worldBounds().center(), b = to->worldBounds().center();
        perFrame_.push_back([&host, a] { pushButton(host, a, true); });
        // Six moves in equal parts, the last at the target itself, so the release comes where the
        // pointer already is. With press and release a drag takes eight ticks.
        for (int i = 1; i <= 6; ++i)
            perFrame_.push_back([&host, a, b, i] { pushMotion(host, eng::lerp(a, b, static_cast<float>(i) / 6)); });
        perFrame_.push_back([&host, b] { pushButton(host, b, false); });
    } else if (cmd == "wait" || cmd == "frames") {
        double v;
        if (args.size() != 1 || !number(args[0], v) || v < 0 || v > 3600 * 60)
            return error_ = cmd + " needs a number", false;
        // Seconds become frames at 60 a second, rounded up: 0.51 gives 30.6, so 31. The small
        // subtraction keeps a product just above a whole number from costing an extra frame.
        waitFrames_ = cmd == "wait" ? static_cast<int>(std::ceil(v * 60 - 1e-6)) : static_cast<int>(v);
    } else if (cmd == "settle") {
        double max = 30;
        if (!args.empty() && (!number(args[0], max) || max <= 0 || max > 3600)) return error_ = "settle takes MAX", false;
        settleFrames_ = static_cast<int>(std::ceil(max * 60));
        waitFrames_ = 2;  // pushed mouse events reach the world a frame or two later
    } else if (cmd == "start") {
        double p;
        if (args.size() != 1 || !number(args[0], p)) return error_ = "start needs a play position", false;
        // The game may settle for up to 600 frames before play starts and as many again after. The
        // second count is set inside the callback because tick resets settleFrames_ just before
        // calling it.
        settleFrames_ = 600;
        afterSettle_ = [this, &game, p](std::string& error) {
            if (!game.game().startPlay(static_cast<int>(p), error)) return false;
            settleFrames_ = 600;
            return true;
        };
    } else if (cmd == "screenshot") {
        if (rest.empty()) return error_ = "screenshot needs FILE", false;
        return host.screenshot(rest, error_);
    } else {
        // Commands that only look (state, targets, texts, prefs, ...) have nothing to do here.
    }
    return true;
}

WindowScript::Status WindowScript::tick(app::App& game, const ScriptHost& host) {
    for (;;) {
        if (!perFrame_.empty()) {
            auto f = std::move(perFrame_.front());
            perFrame_.pop_front();
            f();
            return Status::Running;
        }
        if (waitFrames_ > 0) {
            --waitFrames_;
            return Status::Running;
        }
        if (settleFrames_ >= 0) {
            bool busy = game.world().busy() || game.world().events().hasQueuedInput();
            // Only busy frames use up the count. When it runs out the script goes on as if
            // settled; that is not a failure.
            if (busy && settleFrames_-- > 0) return Status::Running;
            settleFrames_ = -1;
            if (afterSettle_) {
                // Taken out of the member before it runs, so the settle that a start sets up does
                // not run it again.
                auto f = std::move(afterSettle_);
                afterSettle_ = nullptr;
                std::string error;
                if (!f(error)) return fail(error);
                // Back to the top, so a settle set by the callback is honoured before another line
                // is read.
                continue;
            }
        }
        // Running out of lines ends the script the same way as "quit".
        if (next_ >= lines_.size()) return Status::Quit;
        std::string line = lines_[next_++];
        size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;
        if (line.compare(first, 4, "quit") == 0) return Status::Quit;
        // A command that leaves nothing pending lets the loop read the next line within the same
        // tick.
        if (!begin(game, host, line.substr(first))) return fail(error_);
    }
}

}  // namespace sdlapp
