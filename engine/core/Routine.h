#pragma once
// Resumable routines (C++20 coroutines). A routine is a function returning
// Routine that co_awaits waits:
//
//   Routine Co_Blink() {
//       co_await WaitForSeconds(0.5f);        // game time: freezes at time scale 0
//       co_await WaitForSecondsRealtime(1);   // real time
//       co_await NextFrame();
//       co_await WaitForFixedUpdate();        // after the next physics step
//       co_await WaitUntil([&] { return ready; });
//       co_await Co_Other();                  // nested: resumes when it ends
//   }
//
// Start one with Component::StartRoutine: it runs at once up to its first
// wait. Waits never resume in the frame they started in. Take parameters by
// value: a coroutine lambda's captures do not live in the routine's frame.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

namespace engine {

struct RoutineState;

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        RoutineState* state = nullptr;
        std::coroutine_handle<> continuation;
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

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
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }
    bool Valid() const { return static_cast<bool>(h_); }
    Handle Release() {
        Handle h = h_;
        h_ = {};
        return h;
    }

    // co_await on a Routine runs it as a nested routine.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent);
    void await_resume() const noexcept {}

private:
    Handle h_;
};

enum class WaitKind { NextFrame, GameTime, RealTime, FixedStep, Until, While, Child };

class RoutineScheduler;

/// The scheduler's record of one started routine.
struct RoutineState {
    std::uint64_t id = 0;
    RoutineScheduler* scheduler = nullptr;  // the one that started it
    Routine::Handle root;
    std::coroutine_handle<> current;  // innermost suspended frame
    WaitKind wait = WaitKind::NextFrame;
    double until = 0;
    std::function<bool()> predicate;
    std::uint64_t frameStarted = 0;
    std::weak_ptr<const void> owner;   // the owning component (lifetime token)
    const void* ownerKey = nullptr;    // identity of the owner for stop-all
    bool running = false;
    bool stopped = false;
    bool done = false;
};

/// Refers to a started routine; empty or stale handles are ignored by Stop.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> s) : state_(std::move(s)) {}
    bool IsRunning() const {
        auto s = state_.lock();
        return s && !s->done && !s->stopped;
    }
    std::shared_ptr<RoutineState> Lock() const { return state_.lock(); }
    explicit operator bool() const { return IsRunning(); }

private:
    std::weak_ptr<RoutineState> state_;
};

// Awaitables. Each sets the wait of the routine it suspends.
struct WaitForSeconds {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitForSecondsRealtime {
    float seconds;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitForFixedUpdate {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitUntil {
    std::function<bool()> predicate;
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};
struct WaitWhile {
    std::function<bool()> predicate;
    explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

}  // namespace engine
