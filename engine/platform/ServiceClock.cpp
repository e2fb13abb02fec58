/*
 * Runs the service clock from one shared ClockState: workers wait for a deadline, the frame loop
 * moves the time on, and Settle blocks the loop until the workers have caught up. Changes to the
 * state are followed by a notify to all, because parked workers and Settle share one condition
 * variable.
 */
#include "engine/platform/ServiceClock.h"

#include <condition_variable>
#include <map>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/platform/WorkerThread.h"

namespace engine::platform {
namespace {

struct ClockState {
    std::mutex mutex;
    std::condition_variable_any changed;
    bool loopTime = false;
    double now = 0;
    int runnable = 0;                   // workers with a task they can run now
    std::multimap<double, int> parked;  // deadlines of waits on the loop's time
    int nextWait = 0;
};

ClockState& C() {
    static ClockState* c = new ClockState();  // workers may still wait during teardown
    return *c;
}

bool Settled(const ClockState& c) {
    if (c.runnable > 0) return false;
    return c.parked.empty() || c.parked.begin()->first > c.now;
}

}  // namespace

void ServiceClock::UseLoopTime(bool on) {
    ClockState& c = C();
    {
        std::lock_guard lock(c.mutex);
        c.loopTime = on;
    }
    c.changed.notify_all();
}

bool ServiceClock::UsesLoopTime() {
    std::lock_guard lock(C().mutex);
    return C().loopTime;
}

void ServiceClock::Advance(double seconds) {
    ClockState& c = C();
    {
        std::lock_guard lock(c.mutex);
        if (seconds > c.now) c.now = seconds;
    }
    c.changed.notify_all();
}

double ServiceClock::Now() {
    std::lock_guard lock(C().mutex);
    return C().now;
}

bool ServiceClock::Wait(std::chrono::milliseconds duration, std::stop_token stop) {
    ClockState& c = C();
    std::unique_lock lock(c.mutex);
    if (!c.loopTime) {
        lock.unlock();
        std::mutex m;
        std::condition_variable_any cv;
        std::unique_lock wallLock(m);
        // Nobody notifies this local cv and the predicate stays false, so only the duration or a
        // stop ends the wait.
        cv.wait_for(wallLock, stop, duration, [] { return false; });
        return !stop.stop_requested();
    }
    const double deadline = c.now + static_cast<double>(duration.count()) / 1000.0;
    // Listed as due-later before the worker stops counting as runnable, and
    // runnable again before the entry goes: Settle never sees a gap.
    auto entry = c.parked.emplace(deadline, c.nextWait++);
    lock.unlock();
    // The mutex is released around this call because it is not recursive and AdjustRunnable, the
    // workers' bookkeeping, locks it.
    WorkerThread::ParkCurrent(true);
    lock.lock();
    c.changed.notify_all();
    // Going back to the wall clock also ends the wait, since the loop's time may no longer move.
    c.changed.wait(lock, stop, [&] { return !c.loopTime || c.now >= deadline; });
    lock.unlock();
    WorkerThread::ParkCurrent(false);
    lock.lock();
    c.parked.erase(entry);
    c.changed.notify_all();
    return !stop.stop_requested();
}

bool ServiceClock::Settle(std::chrono::milliseconds bound) {
    ClockState& c = C();
    std::unique_lock lock(c.mutex);
    return c.changed.wait_for(lock, bound, [&] { return Settled(c); });
}

void ServiceClock::AdjustRunnable(int delta) {
    ClockState& c = C();
    {
        std::lock_guard lock(c.mutex);
        c.runnable += delta;
    }
    c.changed.notify_all();
}

void ServiceClockSystem::PreFrame() {
    // Time moves first, so that Settle then waits for the workers whose deadlines this frame has
    // reached.
    ServiceClock::Advance(Engine::Get().RealTime());
    if (!ServiceClock::Settle(bound_))
        Log::Warning("Services: a worker did not answer within " + std::to_string(bound_.count()) +
                     " ms; the frame goes on without it");
}

}  // namespace engine::platform
