#pragma once
// Step routines as C++20 coroutines:
//   eng::Routine MyComp::blink() { hide(); co_await eng::WaitSeconds{0.5f}; show(); }
// started with world().scheduler().start(this, blink()). A routine runs up to its first wait at once.
#include "engine/time/coroutine_compat.h"
#include <functional>
#include <utility>

namespace eng {

class Routine {
public:
    enum class Wait { None, Seconds, Frames, Until };
    struct promise_type {
        Wait wait = Wait::None;
        double seconds = 0;  // how long to wait, read when the scheduler parks the routine
        int frames = 0;
        std::function<bool()> until;
        Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() {}
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    Handle handle() const { return h_; }
    bool done() const { return !h_ || h_.done(); }
    void reset() {
        if (h_) h_.destroy();
        h_ = {};
    }

private:
    Handle h_;
};

// Waits the given scaled seconds.
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = Routine::Wait::Seconds;
        h.promise().seconds = seconds;
    }
    void await_resume() const noexcept {}
};

// Waits until the next frame (or the given number of frames).
struct NextFrame {
    int frames = 1;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = Routine::Wait::Frames;
        h.promise().frames = frames;
    }
    void await_resume() const noexcept {}
};

// Waits until a condition holds (checked once per frame).
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(Routine::Handle h) const {
        h.promise().wait = Routine::Wait::Until;
        h.promise().until = condition;
    }
    void await_resume() const noexcept {}
};

}  // namespace eng
