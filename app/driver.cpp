/*
 * Plays the game from text commands, one per line, and answers in JSON lines. run lets the first
 * scene settle and passes each line to handle, which splits it, may record it for a crash replay,
 * and carries it out. Commands that act on an object turn its path into a canvas point and send
 * pointer events there, as a finger would. Frames run only while a command or the opening settle
 * asks for them, so between commands the game stands still. A failed command sends an error line
 * and the reading goes on.
 */
#include "app/driver.h"

#include <cerrno>
#include <cmath>
#include <iostream>
#include <set>
#include <sstream>

#include "app/crash_replay.h"
#include "app/inspect.h"
#include "app/resting_hash.h"
#include "engine/platform/platform.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "engine/store/pref_store.h"
#include "engine/ui/event_system.h"
#include "game/services/promotion/device_stand_ins.h"

namespace app {

using nlohmann::json;

Driver::Driver(App& app, std::ostream& out) : app_(app), out_(out) {
    app_.platform().logToStderr = false;
    // The platform's events share the output stream with the replies. The sink holds `this`, so
    // the driver must stay alive, at the same address, for as long as the platform may emit.
    app_.platform().attachEventSink([this](const json& e) { write(e); });
}

void Driver::write(const json& j) {
    // Text that is not valid UTF-8 gets replacement characters; by default dump would throw. The
    // flush lets a client on a pipe see each line at once.
    out_ << j.dump(-1, ' ', false, json::error_handler_t::replace) << "\n";
    out_.flush();
}

void Driver::ok(const std::string& cmd, json extra) {
    extra["type"] = "ok";
    extra["cmd"] = cmd;
    write(extra);
}

// Returns nothing, so callers write `return fail(...), true`: the error is sent, then the value
// after the comma is returned. In handle true means keep reading; in parseItemMove false means the
// move is off.
void Driver::fail(const std::string& message) { write({{"type", "error"}, {"message", message}}); }

void Driver::step(int frames) {
    // Each frame advances by the same fixed time, whatever the real clock says, so the same
    // commands cover the same game time on a slow machine.
    for (int i = 0; i < frames; ++i) app_.frame(App::kFrame);
}

namespace {

// The commands and their arguments, as `help` lists them.
json commandList() {
    return json::array({"tap PATH", "tap_at X Y", "drag SLOT PATH", "wait SECONDS", "frames N", "settle [MAX]",
                        "start P", "state", "targets", "texts", "stages", "prefs", "setpref KEY VALUE",
                        "delpref KEY", "describe TYPE", "installed [PACKAGE...]", "video download|prepared|error",
                        "network on|off",
                        "screenshot FILE", "help", "quit"});
}

}  // namespace

int Driver::settle(double maxSeconds) {
    int frames = 0;
    // The limit is in frames: 30 seconds are 1800, and 0.01 seconds round up to 1. Reaching it is
    // not an error; the caller has to look at busy() to tell.
    int limit = static_cast<int>(std::ceil(maxSeconds * 60));
    // At least one frame, so input and queued loads are processed.
    do {
        app_.frame(App::kFrame);
        ++frames;
    } while (frames < limit && (app_.world().busy() || app_.world().events().hasQueuedInput()));
    return frames;
}

bool Driver::tapAt(eng::Vec2 p, std::string& hit) {
    // Looked up before the press, because the tap itself may change what lies at the point. Press
    // and release each get a frame, so the game sees them one after the other.
    hit = hitPath(app_.world(), p);
    app_.world().events().pointerDown(p);
    step(1);
    app_.world().events().pointerUp(p);
    step(1);
    return true;
}

json Driver::stateJson() {
    json extra = {{"items", app_.game().inventory()}, {"stage", app_.game().currentStage()}};
    json s = {{"type", "state"},
              {"scene", app_.world().scenes().activeScene()},
              {"stage", extra["stage"]},
              {"items", extra["items"]},
              {"selected", app_.game().selectedSlot()},
              {"panels", listPanels(app_.world())},
              {"time", app_.world().clock().time},
              {"timeScale", app_.world().clock().timeScale}};
    // Items and stage enter the hash through `extra`. It is sent as text so that a client reading
    // JSON numbers as doubles cannot round it.
    s["hash"] = std::to_string(restingStateHash(app_.world(), extra));
    return s;
}

namespace {

// The whole text must be a finite number: "1e3" gives 1000, while "12x", "nan" and "1e999" are
// refused. `out` may be changed even when the result is false.
bool parseNumber(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return *end == 0 && std::isfinite(out);
}

bool parseInt(const std::string& s, long long& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would make
    // a good number fail. "5.0" is refused too, because parsing stops at the point.
    errno = 0;
    out = std::strtoll(s.c_str(), &end, 10);
    return *end == 0 && errno != ERANGE;
}

// A number argument within [lo, hi]; the callers name the range in their message.
bool numberIn(const std::string& s, double lo, double hi, double& out) {
    return parseNumber(s, out) && out >= lo && out <= hi;
}
bool intIn(const std::string& s, long long lo, long long hi, long long& out) {
    return parseInt(s, out) && out >= lo && out <= hi;
}

// These limits keep the frame counts well within int: 3600 seconds are 216000 frames. The error
// messages in handle spell the numbers out, so change both together.
constexpr double kMaxSeconds = 3600;
constexpr long long kMaxFrames = 1000000;

// Whether any part of the object lies on the canvas, where a finger can press at all.
bool onScreen(const eng::GameObject* o) {
    eng::Rect r = o->worldBounds();
    const eng::Vec2 canvas = o->world().canvasSize();
    // Touching an edge does not count. With x = -50 and w = 50 the right edge is at 0 and the
    // object is off the canvas; with w = 51 it is on it.
    return r.x < canvas.x && r.y < canvas.y && r.x + r.w > 0 && r.y + r.h > 0;
}

json prefValue(const eng::PrefValue& v) {
    if (auto* i = std::get_if<int>(&v)) return *i;
    if (auto* f = std::get_if<float>(&v)) return *f;
    // What is neither int nor float has to be a string here, or std::get throws.
    return std::get<std::string>(v);
}

}  // namespace

// Shared by drag and use. On false the error has already been sent, so the caller just returns. On
// true the slot number is in range, the slot is shown, and the target exists and overlaps the
// canvas.
bool Driver::parseItemMove(const std::string& cmd, const std::vector<std::string>& args, const std::string& rest,
                           ItemMove& m) {
    if (args.size() < 2) return fail(cmd + " needs SLOT PATH"), false;
    if (!parseInt(args[0], m.slot)) m.slot = -1;  // a slot no bar has: answered with the bar's range
    // Taken from the raw text, not from args, so a path may contain spaces: "2 Room/Old Door"
    // gives "Room/Old Door".
    m.target = rest.substr(rest.find(' ') + 1);
    auto slots = app_.game().itemSlotPaths();
    if (m.slot < 0 || m.slot >= static_cast<long long>(slots.size()))
        return fail("no item-bar slot " + args[0] + " (there are " + std::to_string(slots.size()) + " slots, 0 to " +
                    std::to_string(static_cast<long long>(slots.size()) - 1) + ")"),
               false;
    m.from = app_.world().findByPath(slots[m.slot]);
    m.to = app_.world().findByPath(m.target);
    if (!m.from || !m.from->activeInHierarchy()) return fail("slot " + args[0] + " is not shown"), false;
    if (!m.to) return fail("no object at " + m.target), false;
    if (!onScreen(m.to)) return fail(m.target + " is off screen (its room is not shown)"), false;
    return true;
}

// Item-bar slots among the targets also say which slot they are and the item they hold (null when
// empty), so a client drags only what a finger can reach and what is there.
json Driver::targetsWithSlots(json targets) {
    auto slots = app_.game().itemSlotPaths();
    auto items = app_.game().inventory();
    for (auto& t : targets) {
        if (t.value("kind", "") != "slot") continue;
        for (size_t i = 0; i < slots.size(); ++i)
            if (slots[i] == t.value("path", "")) {
                t["slot"] = i;
                // Slots and items are matched by position. With 8 slots and 3 items, slots 0 to 2
                // name an item and slots 3 to 7 get null.
                t["item"] = i < items.size() ? json(items[i]) : json(nullptr);
            }
    }
    return targets;
}

// Returns false only for quit; after anything else, errors included, the caller may send the next
// line.
bool Driver::handle(const std::string& rawLine) {
    std::string line = rawLine;
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    // Blank lines and # lines get no reply at all, so a client must not wait for one. This is what
    // lets a crash replay carry its header and remarks.
    if (line.empty() || line[0] == '#') return true;
    std::istringstream ss(line);
    std::string cmd;
    ss >> cmd;
    std::string rest;
    std::getline(ss, rest);
    size_t first = rest.find_first_not_of(' ');
    // `rest` keeps the spaces inside the text, for paths, file names and values; `args` below is
    // the same text cut at white space, for commands with plain words.
    rest = first == std::string::npos ? "" : rest.substr(first);
    std::vector<std::string> args;
    {
        std::istringstream as(rest);
        std::string a;
        while (as >> a) args.push_back(a);
    }
    eng::World& w = app_.world();
    if (keepCrashReplay) {
        // Questions change nothing, so the replay leaves them out; a start begins a new play.
        static const std::set<std::string> kQuestions = {"state", "targets", "texts", "stages", "prefs", "describe",
                                                         "screenshot", "quit"};
        if (cmd == "start") {
            // The stand-in device's answers, set before this play, hold in it too.
            auto setup = crash_replay::storeAsCommands(app_.prefs());
            for (auto& [verb, l] : deviceSetup_) setup.push_back(l);
            crash_replay::beginPlay(setup);
        }
        // One line is kept per verb and the latest wins: after "network off" and "network on" only
        // the second is carried into the next play.
        if (cmd == "video" || cmd == "installed" || cmd == "network") deviceSetup_[cmd] = line;
        // Recorded before it is carried out, so the command that crashes the game is already in
        // the trail. For a start this comes after beginPlay, which makes it the first command
        // after the setup lines.
        if (!kQuestions.count(cmd)) crash_replay::record(line);
    }

    if (cmd == "quit") {
        ok(cmd);
        return false;
    } else if (cmd == "tap") {
        if (rest.empty()) return fail("tap needs a PATH"), true;
        eng::GameObject* o = w.findByPath(rest);
        if (!o) return fail("no object at " + rest), true;
        if (!o->activeInHierarchy()) return fail(rest + " is not shown"), true;
        if (!onScreen(o)) return fail(rest + " is off screen (its room is not shown)"), true;
        std::string hit;
        auto point = reachablePoint(w, o, "button");
        // Without a reachable point the tap goes to the middle of the object's bounds. `hit` in
        // the reply says what was met there, which need not be the object asked for, so a client
        // should compare the two.
        tapAt(point ? *point : o->worldBounds().center(), hit);
        ok(cmd, {{"path", rest}, {"hit", hit}});
    } else if (cmd == "tap_at") {
        double x, y;
        const eng::Vec2 canvas = w.canvasSize();
        if (args.size() != 2 || !numberIn(args[0], 0, canvas.x, x) || !numberIn(args[1], 0, canvas.y, y))
            return fail("tap_at takes X from 0 to 1080 and Y from 0 to " + std::to_string(static_cast<int>(canvas.y))),
                   true;
        std::string hit;
        tapAt({static_cast<float>(x), static_cast<float>(y)}, hit);
        ok(cmd, {{"hit", hit}});
    } else if (cmd == "drag") {
        ItemMove m;
        if (!parseItemMove(cmd, args, rest, m)) return true;
        // The names are bound by the order of ItemMove's fields, not by their spelling; reordering
        // the struct would mix them up here and in use.
        auto [slot, target, from, to] = m;
        auto grip = reachablePoint(w, from, "slot");
        auto drop = reachablePoint(w, to, "drop");
        eng::Vec2 a = grip ? *grip : from->worldBounds().center();
        eng::Vec2 b = drop ? *drop : to->worldBounds().center();
        w.events().pointerDown(a);
        step(1);
        const int moves = 6;
        for (int i = 1; i <= moves; ++i) {
            // The finger moves in six equal parts with a frame for each, and the last lands on b
            // itself. From x = 120 to 720 it passes 220, 320, 420, 520 and 620. With press and
            // release the drag takes 8 frames.
            w.events().pointerMove(eng::lerp(a, b, static_cast<float>(i) / moves));
            step(1);
        }
        // Looked up before the release, since the drop may change what lies there.
        std::string hit = hitPath(w, b);
        w.events().pointerUp(b);
        step(1);
        ok(cmd, {{"slot", slot}, {"path", target}, {"hit", hit}});
    } else if (cmd == "use") {
        // Tap-then-tap: a tap on the slot chooses its item, a tap on PATH delivers it there.
        ItemMove m;
        if (!parseItemMove(cmd, args, rest, m)) return true;
        auto [slot, target, from, to] = m;
        std::string hit;
        // A slot already chosen stays chosen: a second tap on it would let go.
        if (app_.game().selectedSlot() != slot) {
            auto grip = reachablePoint(w, from, "slot");
            tapAt(grip ? *grip : from->worldBounds().center(), hit);
            // Something may cover the slot or take the tap. Without this check the second tap
            // would go out with no item, or the wrong one, chosen.
            if (app_.game().selectedSlot() != slot)
                return fail("slot " + args[0] + " was not chosen (the tap met " + (hit.empty() ? "nothing" : hit) +
                            ")"),
                       true;
        }
        auto drop = reachablePoint(w, to, "drop");
        // Overwrites `hit` from the slot's tap, so the reply names what the delivering tap met.
        tapAt(drop ? *drop : to->worldBounds().center(), hit);
        ok(cmd, {{"slot", slot}, {"path", target}, {"hit", hit}});
    } else if (cmd == "wait") {
        double s;
        if (args.size() != 1 || !numberIn(args[0], 0, kMaxSeconds, s))
            return fail("wait takes SECONDS from 0 to 3600"), true;
        // Rounds up to whole frames: 0.51 seconds are 30.6 and run 31. The small subtraction keeps
        // a product a rounding error above a whole number, such as 30.0000000001, from costing one
        // more frame; 0 seconds run none.
        step(static_cast<int>(std::ceil(s * 60 - 1e-6)));
        ok(cmd);
    } else if (cmd == "frames") {
        long long n;
        if (args.size() != 1 || !intIn(args[0], 0, kMaxFrames, n)) return fail("frames takes N from 0 to 1000000"), true;
        step(static_cast<int>(n));
        ok(cmd);
    } else if (cmd == "settle") {
        double max = 30;
        // numberIn accepts both ends of its range, so 0 has to be refused separately.
        if (args.size() > 1 || (!args.empty() && (!numberIn(args[0], 0, kMaxSeconds, max) || max == 0)))
            return fail("settle takes MAX seconds, more than 0 and at most 3600"), true;
        int frames = settle(max);
        // `settled` is false when the time ran out while the world was still busy.
        ok(cmd, {{"frames", frames}, {"settled", !w.busy()}});
    } else if (cmd == "start") {
        long long p;
        // The game checks the range of a position (and names it); the whole number is passed on.
        if (args.size() != 1 || !parseInt(args[0], p)) return fail("start needs a play position"), true;
        std::string error;
        // Let any pending load finish first, so the stage controller is there.
        settle(10);
        if (!app_.game().startPlay(p, error)) return fail(error), true;
        // Lets the new play load before the reply, so the next command meets its stage. Each of
        // the two settles stops after 600 frames at the latest.
        settle(10);
        ok(cmd, {{"play", p}});
    } else if (cmd == "state") {
        // Commands that ask something send their data line first and ok after it, so a client can
        // read on until it sees ok or error.
        write(stateJson());
        ok(cmd);
    } else if (cmd == "targets") {
        write({{"type", "targets"}, {"targets", targetsWithSlots(listTargets(w))}});
        ok(cmd);
    } else if (cmd == "texts") {
        write({{"type", "texts"}, {"texts", listTexts(w)}});
        ok(cmd);
    } else if (cmd == "stages") {
        write({{"type", "stages"}, {"stages", app_.game().stages()}});
        ok(cmd);
    } else if (cmd == "prefs") {
        // Starts as an object so that an empty store prints {} and not null.
        json p = json::object();
        for (auto& [k, v] : app_.prefs().all()) p[k] = prefValue(v);
        write({{"type", "prefs"}, {"prefs", p}});
        ok(cmd);
    } else if (cmd == "setpref") {
        if (args.size() < 2) return fail("setpref needs KEY VALUE"), true;
        std::string value = rest.substr(rest.find(' ') + 1);
        long long n;
        // A whole number within 32 bits is stored as an int, everything else as text: "12" becomes
        // an int, "7.5" and "2147483648" stay strings. The range is tested before the cast, which
        // would otherwise change the value.
        if (parseInt(value, n) && n >= INT32_MIN && n <= INT32_MAX) app_.prefs().setInt(args[0], static_cast<int>(n));
        else app_.prefs().setString(args[0], value);
        ok(cmd);
    } else if (cmd == "delpref") {
        if (args.size() != 1) return fail("delpref needs KEY"), true;
        app_.prefs().deleteKey(args[0]);
        ok(cmd);
    } else if (cmd == "describe") {
        if (args.size() != 1) return fail("describe needs a component type"), true;
        const eng::TypeInfo* t = eng::TypeRegistry::instance().find(args[0]);
        if (!t) return fail("no component type " + args[0]), true;
        json fields = json::array();
        for (auto& f : t->fields) fields.push_back({{"name", f.name}, {"type", f.typeName}, {"doc", f.doc}});
        json methods = json::array();
        for (auto& m : t->methods) methods.push_back({{"name", m.name}, {"arg", eng::argKindName(m.arg)}});
        write({{"type", "describe"}, {"name", t->name}, {"base", t->base ? t->base->name : ""}, {"fields", fields},
               {"methods", methods}});
        ok(cmd);
    } else if (cmd == "installed") {
        // The stand-in device's installed apps: installed [PACKAGE...] (none: no app installed).
        if (!th::setInstalledApps(app_.platform(), args)) return fail("this platform answers for itself"), true;
        ok(cmd, {{"installed", args}});
    } else if (cmd == "video") {
        if (args.size() != 1 || !th::setVideoPlayback(app_.platform(), args[0]))
            return fail("video takes download, prepared or error"), true;
        ok(cmd, {{"video", args[0]}});
    } else if (cmd == "network") {
        // What the device's reachability says from now on; requests follow --offline alone.
        if (args.size() != 1 || (args[0] != "on" && args[0] != "off")) return fail("network takes on or off"), true;
        app_.platform().forcedOffline = args[0] == "off";
        ok(cmd, {{"network", args[0]}});
    } else if (cmd == "help") {
        write({{"type", "help"}, {"commands", commandList()}});
        ok(cmd);
    } else if (cmd == "screenshot") {
        if (rest.empty()) return fail("screenshot needs FILE"), true;
        std::string error;
        // `screenshot` is a callable supplied from outside and may be unset; calling it empty
        // would throw.
        if (!screenshot) return fail("screenshots need the window build"), true;
        if (!screenshot(rest, error)) return fail(error), true;
        ok(cmd, {{"file", rest}});
    } else {
        fail("unknown command: " + cmd);
    }
    return true;
}

// App::init only queues the first scene, so it is given up to 10 seconds of game time to load
// before the first command.
void Driver::begin() { settle(10); }

// Ends with 0 on quit and at the end of the input alike. Failed commands show in the output, not
// in the exit value.
int Driver::run(std::istream& in) {
    begin();
    std::string line;
    while (std::getline(in, line))
        if (!handle(line)) return 0;
    return 0;
}

}  // namespace app
