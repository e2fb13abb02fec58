#pragma once
// Time as the game sees it. Game time advances by real time times the time
// scale; real time ignores the scale. Values belong to the running Engine.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Time {
public:
    /// Game seconds of this frame (real delta x time scale).
    static float DeltaTime();
    /// Real seconds of this frame.
    static float UnscaledDeltaTime();
    /// Game seconds since start.
    static double GameTime();
    /// Real seconds since start-up.
    static double RealtimeSinceStartup();
    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static std::uint64_t FrameCount();
    /// The scale in force: 0 while any pause is held, else the slow-motion factor.
    static float TimeScale();
};

class TimePause;

/// Owns the time scale. Pauses force 0 while any is held; a slow-motion factor
/// applies when none is held. Releasing restores whatever now applies.
class TimeScaleArbiter {
public:
    /// Sets the slow-motion factor (1 is normal speed).
    static void SetFactor(float factor);
    static float Factor();
    /// Holds a pause until the returned object is released or destroyed.
    static TimePause HoldPause(std::string reason = {});
    static int PauseCount();
    /// The reasons given by the pauses held now, oldest first (for stall reports).
    static std::vector<std::string> PauseReasons();
    static float Current();
    /// Drops every pause and resets the factor to 1 (between tests).
    static void Reset();

private:
    friend class TimePause;
    static void Release(std::uint64_t id);
};

/// A held pause; move-only; releases on destruction.
class TimePause {
public:
    TimePause() = default;
    ~TimePause() { Release(); }
    TimePause(TimePause&& o) noexcept : id_(o.id_) { o.id_ = 0; }
    TimePause& operator=(TimePause&& o) noexcept {
        if (this != &o) { Release(); id_ = o.id_; o.id_ = 0; }
        return *this;
    }
    TimePause(const TimePause&) = delete;
    TimePause& operator=(const TimePause&) = delete;
    void Release() {
        if (id_) TimeScaleArbiter::Release(id_);
        id_ = 0;
    }
    bool Held() const { return id_ != 0; }

private:
    friend class TimeScaleArbiter;
    explicit TimePause(std::uint64_t id) : id_(id) {}
    std::uint64_t id_ = 0;
};

/// Where the real time comes from. Tests use ManualClock.
class IClock {
public:
    virtual ~IClock() = default;
    /// Monotonic seconds.
    virtual double Now() = 0;
};

class SystemClock final : public IClock {
public:
    double Now() override;
};

class ManualClock final : public IClock {
public:
    double Now() override { return now_; }
    void Advance(double s) { now_ += s; }
    void Set(double s) { now_ = s; }

private:
    double now_ = 0;
};

/// Paces a loop at a steady frame rate against fixed deadlines. A sleep that
/// overshoots is taken out of the next wait instead of adding up, so the loop
/// keeps its rate; after a stall longer than a frame it starts afresh rather
/// than rushing through frames to catch up.
class FramePacer {
public:
    FramePacer(double frameSeconds, double start);
    /// Call when a frame's work is done; returns how long to sleep before the next frame.
    double Wait(double now);
    double FrameSeconds() const { return frame_; }

private:
    double frame_;
    double next_;
};

}  // namespace engine
