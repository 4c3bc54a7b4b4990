// Step routines and one-shot timers: scaled waits, frames, conditions, stopping and owners.
#include <algorithm>

#include "engine/time/scheduler.h"
#include "tests/engine/engine_test_support.h"

namespace enginetest {
namespace {

using eng::Routine;

// Runs routines and timers against a clock that moves only when a test calls step, and reads from
// the journal in which frame each one continued. Routines are coroutine lambdas without captures
// that get what they need as arguments, because arguments are kept with the coroutine while
// captures would die with the temporary lambda. Tests start them either between frames or from a
// recorder's update hook, which decides where counting begins. Owners, stop and busy are then
// checked by what still runs afterwards.
class RoutineTimerTest : public EngineTest {
public:
    // An eighth of a second is exact in binary, so sums of frames meet waits such as 0.5 s without
    // rounding.
    static constexpr float kDt = 0.125f;
    // Public because the routines reach these members through a RoutineTimerTest pointer, which a
    // derived test class may not do with protected ones.
    eng::Scheduler& sched() { return world.scheduler(); }
    // Writes "<name> <frame>" at each resumption, so lists show when each wait ended.
    std::string at(const std::string& what) { return what + " @" + std::to_string(world.clock().frame); }
};

TEST_F(RoutineTimerTest, WaitSecondsCountsScaledTimeFromTheFrameItStarted) {
    auto* rec = world.createObject("r")->addComponent<TestRecorder>();
    step(1, kDt);  // frame 1
    rec->react = [this](TestRecorder& r, const std::string& hook) {
        // The frame check makes the hook start the routine once, in the middle of frame 2.
        if (hook != "update" || world.clock().frame != 2) return;
        sched().start(&r, [](RoutineTimerTest* t) -> Routine {
            note(t->at("begin"));
            co_await eng::WaitSeconds{0.5f};
            note(t->at("half a second"));
            co_await eng::WaitSeconds{0.5f};
            note(t->at("a second"));
        }(this));
    };
    rec->frames = true;
    step(1, kDt);  // frame 2: started in update
    rec->frames = false;
    // Four frames of 0.125 s are 0.5 s, counted from frame 3 on. If frame 2's own time counted
    // too, the wait would end at @5.
    step(4, kDt);
    world.clock().timeScale = 0.5f;
    step(20, kDt);
    auto lines = takeJournal();
    // Removes the recorder's own lines, which start with "r.", and leaves those of the routine.
    lines.erase(std::remove_if(lines.begin(), lines.end(), [](auto& l) { return l.rfind("r.", 0) == 0; }), lines.end());
    // 0.5 s at full speed ends in frame 6; the next 0.5 s at half speed takes eight more frames.
    EXPECT_EQ(lines, (Lines{"begin @2", "half a second @6", "a second @14"}));
}

TEST_F(RoutineTimerTest, NextFrameResumesOnTheFollowingFrameEvenWhenStartedInUpdate) {
    auto* rec = world.createObject("r")->addComponent<TestRecorder>();
    rec->frames = true;
    bool started = false;
    rec->react = [&](TestRecorder& r, const std::string& hook) {
        // update comes round every frame, so the flag keeps this to a single routine.
        if (hook != "update" || started) return;
        started = true;
        sched().start(&r, [](RoutineTimerTest* t) -> Routine {
            note(t->at("begin"));
            co_await eng::NextFrame{};
            note(t->at("next"));
            co_await eng::NextFrame{3};
            note(t->at("three later"));
        }(this));
    };
    step(6, kDt);
    Lines lines = takeJournal();
    Lines only;
    for (auto& l : lines)
        if (l.find('@') != std::string::npos) only.push_back(l);
    // NextFrame{3} awaited in frame 2 continues in frame 5. The sixth frame shows that nothing
    // more follows.
    EXPECT_EQ(only, (Lines{"begin @1", "next @2", "three later @5"}));
}

TEST_F(RoutineTimerTest, WaitUntilChecksOncePerFrameAndContinuesAtOnceWhenAlreadyTrue) {
    bool open = false;
    int checks = 0;
    sched().start(nullptr, [](bool* open, int* checks) -> Routine {
        note("ready");
        co_await eng::WaitUntil{[] { return true; }};
        note("no wait");
        co_await eng::WaitUntil{[open, checks] { ++*checks; return *open; }};
        note("opened");
    }(&open, &checks));
    // No step has run yet: start carries the body up to its first real wait, and a condition that
    // already holds is no wait.
    EXPECT_EQ(takeJournal(), (Lines{"ready", "no wait"}));
    step(3, kDt);
    EXPECT_EQ(takeJournal(), Lines{});
    open = true;
    // The first of these frames finds open set and ends the routine; the second checks nothing,
    // which keeps the count at 5.
    step(2, kDt);
    EXPECT_EQ(takeJournal(), Lines{"opened"});
    EXPECT_EQ(checks, 1 + 4);  // once when awaited, then once per frame until it held
    EXPECT_FALSE(sched().busy());
}

TEST_F(RoutineTimerTest, StoppedRoutinesNeverResume) {
    auto body = [](const char* name) -> Routine {
        for (;;) {
            co_await eng::NextFrame{};
            note(name);
        }
    };
    auto a = sched().start(nullptr, body("a"));
    // The last argument marks the routine as endless, so busy does not count it.
    auto b = sched().start(nullptr, body("b"), true);
    step(1, kDt);
    EXPECT_TRUE(sched().busy());
    sched().stop(a);
    EXPECT_FALSE(sched().isRunning(a));
    EXPECT_FALSE(sched().busy());  // b is endless by design
    step(1, kDt);
    sched().stop(b);
    step(2, kDt);
    // Frame 1 resumes a then b, frame 2 only b, and the last two frames neither.
    EXPECT_EQ(takeJournal(), (Lines{"a", "b", "b"}));
}

TEST_F(RoutineTimerTest, RoutineCanStopItselfAndStartOthers) {
    // start returns the id only after the body has reached its first wait, so the routine reads it
    // through a pointer, and only after that wait; earlier it would still find 0.
    eng::Scheduler::Id self = 0;
    self = sched().start(nullptr, [](RoutineTimerTest* t, eng::Scheduler::Id* self) -> Routine {
        co_await eng::NextFrame{};
        t->sched().start(nullptr, []() -> Routine {
            note("child runs at once");
            co_await eng::NextFrame{};
            note("child next frame");
        }());
        // Stopping itself does not cut the body off here: it runs on to the next co_await and is
        // not resumed from there. The child is a routine of its own and goes on.
        t->sched().stop(*self);
        co_await eng::NextFrame{};
        note("never");
    }(this, &self));
    step(4, kDt);
    EXPECT_EQ(takeJournal(), (Lines{"child runs at once", "child next frame"}));
}

TEST_F(RoutineTimerTest, RoutinesStopWhenTheirOwnerIsDisabledOrDestroyed) {
    auto* a = world.createObject("a")->addComponent<TestRecorder>();
    auto* b = world.createObject("b")->addComponent<TestRecorder>();
    auto ticker = [](const char* name) -> Routine {
        for (;;) {
            // Shorter than a frame of 0.125 s, so each running ticker writes one line per frame.
            co_await eng::WaitSeconds{0.1f};
            note(name);
        }
    };
    sched().start(a, ticker("tick a"));
    sched().start(b, ticker("tick b"));
    step(1, kDt);
    a->gameObject()->setActive(false);
    world.destroy(b->gameObject());
    step(3, kDt);
    a->gameObject()->setActive(true);  // a stopped routine does not come back
    step(3, kDt);
    // b lives to the end of the frame after its destroy, so it ticks once more.
    EXPECT_EQ(takeJournal(), (Lines{"a.awake", "a.onEnable", "b.awake", "b.onEnable", "a.start", "b.start", "tick a",
                                    "tick b", "a.onDisable", "tick b", "b.onDisable", "b.onDestroy", "a.onEnable"}));
    // These tickers are not marked endless, so either one still running would keep the scheduler
    // busy.
    EXPECT_FALSE(sched().busy());
}

TEST_F(RoutineTimerTest, TimersFireOnceInDueOrderAfterTheirScaledMilliseconds) {
    sched().after(nullptr, 500, [this] { note(at("500 ms")); });
    sched().after(nullptr, 250, [this] { note(at("250 ms")); });
    // Left alone it would fire in frame 3, at 250 + 62.5 = 312.5 ms, between the two neighbours.
    auto cancelled = sched().after(nullptr, 300, [] { note("cancelled"); });
    sched().after(nullptr, 375, [this] { note(at("375 ms")); });
    sched().stop(cancelled);
    EXPECT_TRUE(sched().busy());
    step(2, kDt);
    world.clock().timeScale = 0.5f;
    // At half speed a frame adds 62.5 ms: 375 ms needs two more frames after frame 2, and 500 ms
    // needs four.
    step(6, kDt);
    EXPECT_EQ(takeJournal(), (Lines{"250 ms @2", "375 ms @4", "500 ms @6"}));
    EXPECT_FALSE(sched().busy());
}

TEST_F(RoutineTimerTest, TimerStoppedByAnEarlierTimerOfTheSameFrameDoesNotFire) {
    // Declared before the first timer because its callback reads the id that is filled in later.
    // Both timers are due within the single 125 ms frame, so a stop must still count after the
    // frame's firing has begun.
    eng::Scheduler::Id second = 0;
    sched().after(nullptr, 100, [&] {
        note("first");
        sched().stop(second);
    });
    second = sched().after(nullptr, 110, [] { note("second"); });
    step(1, kDt);
    EXPECT_EQ(takeJournal(), Lines{"first"});
}

TEST_F(RoutineTimerTest, TimersSurviveDisableButNotDestroy) {
    auto* a = world.createObject("a")->addComponent<TestRecorder>();
    auto* b = world.createObject("b")->addComponent<TestRecorder>();
    sched().after(a, 250, [] { note("timer a"); });
    sched().after(b, 250, [] { note("timer b"); });
    takeJournal();
    // Disabling would end a routine of this owner, but its timer still fires. Neither start line
    // appears, as a is inactive and b already destroyed before the first frame.
    a->gameObject()->setActive(false);
    world.destroy(b->gameObject());
    step(4, kDt);
    EXPECT_EQ(takeJournal(), (Lines{"a.onDisable", "b.onDisable", "b.onDestroy", "timer a"}));
}

TEST_F(RoutineTimerTest, TimerStartedInUpdateCountsFromThatFrame) {
    auto* rec = world.createObject("r")->addComponent<TestRecorder>();
    rec->frames = true;
    step(3, kDt);
    bool armed = false;
    rec->react = [&](TestRecorder& r, const std::string& hook) {
        if (hook != "update" || armed) return;
        armed = true;
        sched().after(&r, 250, [this] { note(at("due")); });
    };
    // Two frames of 125 ms after frame 4 make 250 ms; counting frame 4 itself would give @5.
    step(4, kDt);  // started in frame 4: due at frame 6
    Lines only;
    for (auto& l : takeJournal())
        if (l.find('@') != std::string::npos) only.push_back(l);
    EXPECT_EQ(only, Lines{"due @6"});
}

}  // namespace
}  // namespace enginetest
