/*
 * Times visits to screens and logs how long each one lasted. OnResumeScene zeroes and starts a
 * record's stopwatch; OnEndScene reads it, sends the event if the visit was long enough, then
 * resets it, so one record serves visit after visit. The stopwatches share one replaceable clock,
 * held in a function-local static.
 */
#include "services/tracking/SceneTrackingEvent.h"

#include <chrono>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "services/analytics/FirebaseManager.h"
#include "services/tracking/TrackingData.h"
#include "services/tracking/TrackingName.h"

namespace OrvanGames::Common {

// The tracking name is looked up from the member, not from the moved-from parameter, so SceneName
// must stay declared first.
EventSceneData::EventSceneData(std::string sceneName)
    : SceneName(std::move(sceneName)), SceneTrackingName(TrackingData::GetSceneTrackingName(SceneName)) {}

namespace {
EventTimeData::Clock& TheClock() {
    static EventTimeData::Clock clock;
    return clock;
}
}  // namespace

// Set it while no stopwatch runs: a start time from one clock means nothing on another.
void EventTimeData::SetClock(Clock clock) { TheClock() = std::move(clock); }

double EventTimeData::Now() {
    if (const auto& clock = TheClock()) return clock();
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void EventTimeData::Start() {
    if (running_) return;
    running_ = true;
    startedAt_ = Now();
}

// Adds the finished run to the total, so runs of 2 s and 3 s with no reset between them give 5000
// ms.
void EventTimeData::Stop() {
    if (!running_) return;
    elapsed_ += Now() - startedAt_;
    running_ = false;
}

std::int64_t EventTimeData::GetTime() const {
    double seconds = elapsed_ + (running_ ? Now() - startedAt_ : 0.0);
    // Round to the millisecond rather than lose one to the clock's floating-point error.
    return seconds > 0 ? static_cast<std::int64_t>(std::llround(seconds * 1000.0)) : 0;
}

void EventTimeData::Restart() {
    elapsed_ = 0;
    running_ = true;
    startedAt_ = Now();
}

void EventTimeData::Reset() {
    elapsed_ = 0;
    running_ = false;
}

SceneTrackingEvent::SceneTrackingEvent(std::string eventName, std::string sceneName)
    : TrackingEventBase(std::move(eventName)), SceneData(std::move(sceneName)) {}

void SceneTrackingEvent::OnEndScene(const std::string& prevSceneName, bool logEvent) {
    if (logEvent) {
        const std::int64_t ms = TimeData.GetTime();
        if (ms >= EventTimeData::MINIMUM_TRACKED_TIME_MS) {
            std::vector<Halvorin::FirebaseManagerNS::AnalyticsParameter> parameters{
                {TrackingParameter::previous_screen, prevSceneName},
                {TrackingParameter::engagement_time, ms},
            };
            Halvorin::FirebaseManagerNS::FirebaseManager::LogEvent(EventName, parameters);
        }
        engine::Log::Info("Track " + SceneData.SceneTrackingName + "(" + SceneData.SceneName + ") time " +
                          std::to_string(ms));
    }
    // Runs even when nothing was logged, so ending again without a resume reads 0 ms and sends no
    // event.
    TimeData.Reset();
}

void SceneTrackingEvent::OnResumeScene() { TimeData.Restart(); }

}  // namespace OrvanGames::Common
