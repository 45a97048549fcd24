// Timed routines as C++20 coroutines:
//   engine::Routine blink(Object* lamp) { show(lamp); co_await engine::seconds(0.3f); hide(lamp); }
// A routine belongs to the component that started it; waits run in scaled game time.
#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>

namespace engine {

/// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { NextFrame, ScaledSeconds, UnscaledSeconds } kind = Kind::NextFrame;
    double until = 0;    // clock value at which it may resume
    uint64_t frame = 0;  // frame in which it suspended: never resumes in that frame
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = o.h_;
            o.h_ = {};
        }
        return *this;
    }
    ~Routine() {
        if (h_) h_.destroy();
    }
    /// Hands the coroutine to the scheduler.
    Handle release() {
        Handle h = h_;
        h_ = {};
        return h;
    }

private:
    Handle h_;
};

/// Awaitable: resume after a number of scaled seconds (frozen while the time scale is 0).
struct WaitSeconds {
    double seconds;
    bool unscaled = false;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

/// Awaitable: resume in the next frame's routine step.
struct WaitNextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

inline WaitSeconds seconds(double s) { return {s, false}; }
inline WaitSeconds realSeconds(double s) { return {s, true}; }
inline WaitNextFrame nextFrame() { return {}; }

}  // namespace engine
