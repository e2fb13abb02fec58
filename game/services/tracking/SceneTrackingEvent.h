#pragma once
// Timing records of the screen-engagement tracking. The stopwatch reads a
// monotonic clock: neither the time scale nor the engine's cap on a long
// frame shortens a visit.
#include <cstdint>
#include <functional>
#include <string>

namespace OrvanGames::Common {

struct EventSceneData {
    explicit EventSceneData(std::string sceneName);
    std::string SceneName;
    std::string SceneTrackingName;
};

class EventTimeData {
public:
    static constexpr std::int64_t MINIMUM_TRACKED_TIME_MS = 1000;
    /// Seconds on a monotonic clock.
    using Clock = std::function<double()>;
    /// The stopwatches' clock (empty: the system's steady clock); tests set their own. Main thread only.
    static void SetClock(Clock clock);

    void Start();
    void Stop();
    /// Elapsed milliseconds.
    std::int64_t GetTime() const;
    /// Zero and run.
    void Restart();
    /// Stop and zero.
    void Reset();
    bool IsRunning() const { return running_; }

private:
    static double Now();
    double elapsed_ = 0;  // seconds, up to the last stop
    double startedAt_ = 0;
    bool running_ = false;
};

class TrackingEventBase {
public:
    explicit TrackingEventBase(std::string eventName) : EventName(std::move(eventName)) {}
    virtual ~TrackingEventBase() = default;
    std::string EventName;
};

class SceneTrackingEvent final : public TrackingEventBase {
public:
    SceneTrackingEvent(std::string eventName, std::string sceneName);

    EventSceneData SceneData;
    EventTimeData TimeData;
    bool HandledByEvent = true;

    /// Sends the engagement event when the visit lasted long enough, then stops and zeroes the time.
    void OnEndScene(const std::string& prevSceneName, bool logEvent = true);
    /// Restarts the time from zero.
    void OnResumeScene();
};

class AdTrackingEvent final : public TrackingEventBase {
public:
    using TrackingEventBase::TrackingEventBase;
    EventTimeData TimeData;
};

}  // namespace OrvanGames::Common
