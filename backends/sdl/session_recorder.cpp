/*
 * Turns presses, moves and releases into driver commands, written to a file, to the crash trail or
 * to both. A press stores what lies under the finger, a move may turn it into a drag, and the
 * release decides which command comes out. Commands are timed by world frames: waitUntil writes
 * the gap since lastFrame_, and the caller then advances lastFrame_ past the command.
 */
#include "backends/sdl/session_recorder.h"

#include "app/crash_replay.h"

#include <cmath>
#include <cstdio>

#include "app/game_bridge.h"
#include "engine/scene/world.h"
#include "engine/ui/event_system.h"

namespace sdlapp {

namespace {

// The driver's tap runs two frames (press, release), its drag eight (press, six moves, release).
constexpr uint64_t kTapFrames = 2, kDragFrames = 8;

std::string ownerPath(eng::World& w, eng::Vec2 p, bool drop) {
    eng::GameObject* hit = w.events().raycast(p);
    eng::GameObject* owner = nullptr;
    if (drop) eng::EventSystem::handlerFor<eng::IDropHandler>(hit, &owner);
    else eng::EventSystem::handlerFor<eng::IPointerClickHandler>(hit, &owner);
    return owner ? owner->path() : "";
}

// The added slash keeps siblings apart: "bar/slot1" holds "bar/slot1/icon" but not "bar/slot10".
bool within(const std::string& path, const std::string& root) {
    return path == root || path.rfind(root + "/", 0) == 0;
}

std::string point(eng::Vec2 p) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.0f %.0f", p.x, p.y);
    return buf;
}

}  // namespace

bool SessionRecorder::open(const std::string& file, std::string& error) {
    out_.open(file, std::ios::out | std::ios::trunc);
    if (!out_) {
        error = "cannot write the record file " + file;
        return false;
    }
    line("# Trickhouse session; replay with: trickhouse --headless < " + file);
    return true;
}

void SessionRecorder::line(const std::string& text) {
    // Notes starting with # go to the file alone; the crash trail gets just the commands.
    if (crashTrail_ && !text.empty() && text[0] != '#') app::crash_replay::record(text);
    if (!out_.is_open()) return;
    out_ << text << "\n";
    out_.flush();  // a session that is closed hard keeps what was done
}

void SessionRecorder::waitUntil(uint64_t frame) {
    // The previous command may already reach this frame in the replay, in which case there is no
    // wait to write.
    if (frame <= lastFrame_) return;
    // Rounded down to the microsecond so the driver, which rounds up to whole frames, gets the same count.
    double s = std::floor(static_cast<double>(frame - lastFrame_) / 60.0 * 1e6) / 1e6;
    char buf[32];
    std::snprintf(buf, sizeof buf, "wait %.6f", s);
    std::string text = buf;
    while (text.back() == '0') text.pop_back();
    // Six decimals are printed, so the zero stripping stops at the point at the latest: "wait
    // 10.000000" becomes "wait 10", not "wait 1".
    if (text.back() == '.') text.pop_back();
    line(text);
}

void SessionRecorder::finish(eng::World& w) {
    if (!active()) return;
    waitUntil(w.clock().frame);
    // Moving the mark means a second call in the same frame adds no further wait.
    lastFrame_ = w.clock().frame;
}

void SessionRecorder::press(eng::World& w, app::GameBridge& game, eng::Vec2 p) {
    if (!active()) return;
    pressed_ = true;
    dragging_ = false;
    start_ = p;
    pressFrame_ = w.clock().frame;
    // Looked up now because the world may change before the release; release compares against this
    // path.
    clickPath_ = ownerPath(w, p, false);
    eng::GameObject* hit = w.events().raycast(p);
    eng::GameObject* dragOwner = nullptr;
    canDrag_ = eng::EventSystem::handlerFor<eng::IBeginDragHandler>(hit, &dragOwner) != nullptr;
    slot_ = -1;
    if (dragOwner) {
        auto slots = game.itemSlotPaths();
        for (size_t i = 0; i < slots.size() && slot_ < 0; ++i)
            if (within(dragOwner->path(), slots[i]) || within(hit->path(), slots[i])) slot_ = static_cast<int>(i);
    }
}

void SessionRecorder::move(eng::World& w, eng::Vec2 p) {
    if (!active() || !pressed_ || dragging_ || !canDrag_) return;
    eng::Vec2 d = p - start_;
    // Once set, dragging_ stays set until the next press, so returning to the start point does not
    // make it a tap again.
    if (std::sqrt(d.x * d.x + d.y * d.y) >= w.events().dragThreshold) dragging_ = true;
}

void SessionRecorder::release(eng::World& w, eng::Vec2 p) {
    if (!active() || !pressed_) return;
    pressed_ = false;
    if (dragging_) {
        std::string target = ownerPath(w, p, true);
        if (slot_ < 0) {
            line("# a drag from " + point(start_) + " to " + point(p) + " did not start on the item bar");
        } else if (target.empty()) {
            line("# item-bar slot " + std::to_string(slot_) + " was dropped on nothing at " + point(p));
        } else {
            waitUntil(pressFrame_);
            line("drag " + std::to_string(slot_) + " " + target);
            // Counts from the press with the replay's length, not the player's: a press at frame
            // 100 puts the mark at 108, and a slower real drag shows up in the next wait.
            lastFrame_ = pressFrame_ + kDragFrames;
        }
        return;
    }
    // A tap needs press and release to resolve to the same control. The note leaves lastFrame_
    // alone, so its time goes into the next wait.
    if (clickPath_.empty() || ownerPath(w, p, false) != clickPath_) {
        line("# a press at " + point(start_) + " reached no control");
        return;
    }
    waitUntil(pressFrame_);
    line("tap " + clickPath_);
    lastFrame_ = pressFrame_ + kTapFrames;
}

}  // namespace sdlapp
