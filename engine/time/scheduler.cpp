/*
 * Keeps parked routines and pending timers in two lists that tick() advances, routines first. A
 * resumed routine runs until it suspends; its promise then says what it waits for, and park()
 * turns a time or frame wait into the moment to resume. Stopping only empties an entry, and tick()
 * erases the empty ones after each walk, so indexes stay valid meanwhile.
 */
#include "engine/time/scheduler.h"

#include <algorithm>

namespace eng {

void Scheduler::park(Entry& e) {
    auto& p = e.routine.handle().promise();
    switch (p.wait) {
        case Routine::Wait::Seconds: e.resumeAt = now_ + p.seconds; break;
        // Waits at least one frame: from frame 10, a count of 0 or 1 resumes at frame 11 and a
        // count of 3 at frame 13.
        case Routine::Wait::Frames: e.resumeFrame = frame_ + static_cast<uint64_t>(std::max(1, p.frames)); break;
        default: break;
    }
}

bool Scheduler::resume(Entry& e) {
    auto h = e.routine.handle();
    // Cleared so that a suspension that sets no wait is not parked on the previous one; tick()
    // resumes such a routine on its next pass.
    h.promise().wait = Routine::Wait::None;
    h.resume();
    if (h.done()) return false;
    park(e);
    return true;
}

Scheduler::Id Scheduler::start(Component* owner, Routine routine, bool endless) {
    // Ids begin at 1, so 0 can mean that nothing was started.
    if (routine.done()) return 0;
    Entry e{next_++, owner, std::move(routine), endless};
    Id id = e.id;
    // The routine runs at once up to its first wait; it may start or stop others meanwhile.
    Id outer = current_;
    // start() may be called from inside a running routine, so the outer routine's state is saved
    // here and put back after the nested run.
    Component* outerOwner = currentOwner_;
    bool outerStop = stopCurrent_;
    current_ = id;
    currentOwner_ = owner;
    stopCurrent_ = false;
    bool alive = resume(e);
    if (stopCurrent_) alive = false;
    current_ = outer;
    currentOwner_ = outerOwner;
    stopCurrent_ = outerStop;
    if (alive) routines_.push_back(std::move(e));
    return id;
}

Scheduler::Id Scheduler::after(Component* owner, double ms, std::function<void()> fn) {
    Id id = next_++;
    timers_.push_back({id, owner, now_ + ms / 1000.0, std::move(fn)});
    return id;
}

void Scheduler::stop(Id id) {
    // While a routine runs, its coroutine is held outside the list, where the loop below cannot
    // reach it. The flag has start() or tick() discard it once it has suspended, since destroying
    // a running coroutine is undefined behaviour.
    if (id == current_) stopCurrent_ = true;
    for (auto& e : routines_)
        if (e.id == id) e.routine.reset();
    for (auto& t : timers_)
        if (t.id == id) t.fn = nullptr;
}

void Scheduler::stopOwnedBy(Component* owner, bool timers) {
    if (owner && owner == currentOwner_) stopCurrent_ = true;
    for (auto& e : routines_)
        if (e.owner == owner) e.routine.reset();
    if (timers)
        for (auto& t : timers_)
            if (t.owner == owner) t.fn = nullptr;
}

bool Scheduler::isRunning(Id id) const {
    for (auto& e : routines_)
        if (e.id == id) return !e.routine.done();
    for (auto& t : timers_)
        if (t.id == id) return t.fn != nullptr;
    return false;
}

void Scheduler::beginFrame(const Clock& clock) {
    now_ = clock.time;
    frame_ = clock.frame;
}

void Scheduler::tick(const Clock& clock) {
    now_ = clock.time;
    frame_ = clock.frame;
    // Routines started during this tick wait for the next one; index loop because entries may be added.
    size_t count = routines_.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& e = routines_[i];
        if (e.routine.done()) continue;
        auto& p = e.routine.handle().promise();
        bool ready = false;
        switch (p.wait) {
            // The tolerance absorbs rounding in the time sums, which could otherwise delay a due
            // routine by a frame.
            case Routine::Wait::Seconds: ready = now_ >= e.resumeAt - 1e-9; break;
            case Routine::Wait::Frames: ready = frame_ >= e.resumeFrame; break;
            case Routine::Wait::Until: ready = !p.until || p.until(); break;
            case Routine::Wait::None: ready = true; break;
        }
        if (!ready) continue;
        Id id = e.id;
        // resume may start new routines and reallocate the vector: move the entry out first.
        Entry moving = std::move(routines_[i]);
        current_ = id;
        currentOwner_ = moving.owner;
        stopCurrent_ = false;
        bool alive = resume(moving);
        current_ = 0;
        currentOwner_ = nullptr;
        if (stopCurrent_) alive = false;
        // The emptied entry kept its id, so a living routine returns to its old place. A finished
        // or stopped one stays empty here and is destroyed along with moving.
        auto it = std::find_if(routines_.begin(), routines_.end(), [id](const Entry& x) { return x.id == id; });
        if (it != routines_.end() && alive) *it = std::move(moving);
    }
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](const Entry& e) { return e.routine.done(); }),
                    routines_.end());

    // Due timers fire one at a time in due order, each looked up afresh: an earlier one may stop a
    // later one, or destroy its owner. Timers set meanwhile wait for the next frame.
    const Id firstNew = next_;
    // Timers set by the routines above have ids below firstNew and may still fire in this tick.
    // Equal due times go by id: at time 1.0, timers 5 and 3 due at 1.0 and timer 7 due at 0.9 fire
    // as 7, 3, 5.
    for (;;) {
        Timer* next = nullptr;
        for (auto& t : timers_)
            if (t.fn && t.id < firstNew && now_ >= t.dueAt - 1e-9 &&
                (!next || t.dueAt < next->dueAt || (t.dueAt == next->dueAt && t.id < next->id)))
                next = &t;
        if (!next) break;
        // Moved out first, because the callback may add timers and reallocate the list that next
        // points into.
        auto fn = std::move(next->fn);
        next->fn = nullptr;
        fn();
    }
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](const Timer& t) { return !t.fn; }), timers_.end());
}

bool Scheduler::busy() const {
    for (auto& e : routines_)
        if (!e.endless && !e.routine.done()) return true;
    for (auto& t : timers_)
        if (t.fn) return true;
    return false;
}

void Scheduler::clear() {
    routines_.clear();
    timers_.clear();
}

}  // namespace eng
