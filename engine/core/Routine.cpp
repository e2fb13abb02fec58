// Routine frames and the awaiters: each wait is recorded on the routine's state
// by the running engine's scheduler.
#include "engine/core/Routine.h"

#include <exception>
#include <string>

#include "engine/core/Assert.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// The scheduler that started the routine `h` belongs to.
RoutineScheduler& Scheduler(Routine::Handle h) {
    // Awaiters reach the scheduler through the promise's state, which Start sets before the first
    // resume and nested routines take over from their parent.
    BH_ASSERT(h.promise().state && h.promise().state->scheduler,
              "a wait was awaited by a routine that StartRoutine did not start");
    return *h.promise().state->scheduler;
}
}  // namespace

// The nested frame shares its parent's RoutineState, so a wait inside it suspends the whole
// routine, and its continuation leads back to the parent.
std::coroutine_handle<> Routine::await_suspend(Handle parent) {
    RoutineState* s = parent.promise().state;
    h_.promise().state = s;
    h_.promise().continuation = parent;
    if (s) s->current = h_;
    return h_;  // start the nested routine now
}

// A finished nested frame hands control straight to its parent. A root has no continuation, so
// control returns to Resume with the root parked at its end, where done() reads true. A stopped
// routine never re-enters its parent.
std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto& p = h.promise();
    if (p.continuation && p.state && !p.state->stopped) {
        p.state->current = p.continuation;
        return p.continuation;
    }
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    try {
        // Rethrowing the current exception lets the handlers below tell its type.
        throw;
    } catch (const std::exception& ex) {
        Log::Exception(std::string("Routine threw: ") + ex.what());
    } catch (...) {
        Log::Exception("Routine threw");
    }
    // A throw in a nested routine therefore ends the whole routine: FinalAwaiter withholds the
    // parent, and Resume then destroys the root frame.
    if (state) state->stopped = true;
}

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    // At game time 2.0, a wait of 0.5 records 2.5 as the reading to reach.
    Scheduler(h).Suspend(h, WaitKind::GameTime, Engine::Get().GameTime() + seconds);
}
void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
    Scheduler(h).Suspend(h, WaitKind::RealTime, Engine::Get().RealTime() + seconds);
}
void NextFrame::await_suspend(Routine::Handle h) const { Scheduler(h).Suspend(h, WaitKind::NextFrame); }
void WaitForFixedUpdate::await_suspend(Routine::Handle h) const { Scheduler(h).Suspend(h, WaitKind::FixedStep); }
void WaitUntil::await_suspend(Routine::Handle h) { Scheduler(h).Suspend(h, WaitKind::Until, std::move(predicate)); }
void WaitWhile::await_suspend(Routine::Handle h) { Scheduler(h).Suspend(h, WaitKind::While, std::move(predicate)); }

}  // namespace engine
