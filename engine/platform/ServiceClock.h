#pragma once
// The clock the desktop stand-ins wait their pretend latencies on. A paced run
// uses the wall clock. A fast run (--seconds N steps frames as fast as it can)
// switches to the engine's clock: the frame loop advances it, so 300 ms of
// latency last 300 ms of game-loop time however quickly the frames go, and
// before each frame the loop settles the workers, waiting (bounded) until every
// worker has answered what is due. A fast run of N seconds then sees the same
// answers, in the same frames, as N seconds of play.
#include <chrono>
#include <stop_token>

#include "engine/core/Engine.h"

namespace engine::platform {

class ServiceClock {
public:
    /// true: latencies follow Advance(); false: the wall clock (the default).
    static void UseLoopTime(bool on);
    static bool UsesLoopTime();
    /// The loop's time now, in seconds; it never goes back.
    static void Advance(double seconds);
    static double Now();
    /// Waits `duration` on the clock in use; false when `stop` was requested first.
    static bool Wait(std::chrono::milliseconds duration, std::stop_token stop);
    /// Blocks until no worker has a task it can run now (each is idle or waits
    /// for a later time), at most `bound` of wall time. Returns false when the
    /// bound ran out.
    static bool Settle(std::chrono::milliseconds bound);

    /// WorkerThread bookkeeping: a worker began (+1) or ceased (-1) to have runnable work.
    static void AdjustRunnable(int delta);
};

/// Advances the service clock to the engine's real time and settles the
/// workers at the start of every frame (a fast run adds it to the engine).
class ServiceClockSystem final : public EngineSystem {
public:
    explicit ServiceClockSystem(std::chrono::milliseconds settleBound = std::chrono::seconds(10))
        : bound_(settleBound) {}
    void PreFrame() override;

private:
    std::chrono::milliseconds bound_;
};

}  // namespace engine::platform
