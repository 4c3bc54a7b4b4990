#pragma once
// Runs step routines and one-shot timers in scaled time, once per frame.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/time/clock.h"
#include "engine/time/routine.h"

namespace eng {

class Component;

class Scheduler {
public:
    using Id = uint64_t;

    // Starts a routine owned by a component (stopped when the component is disabled or destroyed).
    // `endless` marks routines that never end by design (idle loops): they do not count as busy.
    Id start(Component* owner, Routine routine, bool endless = false);
    // Calls `fn` once after `ms` milliseconds of scaled time. Stopped only when the owner is destroyed.
    Id after(Component* owner, double ms, std::function<void()> fn);
    void stop(Id id);
    // Routines stop when their owner is disabled; timers too when `timers` is set (destroy).
    void stopOwnedBy(Component* owner, bool timers = true);
    bool isRunning(Id id) const;

    // Called at the start of each frame, so waits and timers started during it count from its time.
    void beginFrame(const Clock& clock);
    void tick(const Clock& clock);
    bool busy() const;
    void clear();

private:
    struct Entry {
        Id id;
        Component* owner;
        Routine routine;
        bool endless;
        double resumeAt = 0;
        uint64_t resumeFrame = 0;
        bool started = false;
    };
    struct Timer {
        Id id;
        Component* owner;
        double dueAt;
        std::function<void()> fn;
    };
    void park(Entry& e);
    bool resume(Entry& e);  // false when finished
    std::vector<Entry> routines_;
    std::vector<Timer> timers_;
    Id next_ = 1;
    Id current_ = 0;               // the routine being resumed
    Component* currentOwner_ = nullptr;
    bool stopCurrent_ = false;     // it was stopped while running
    double now_ = 0;
    uint64_t frame_ = 0;
};

}  // namespace eng
