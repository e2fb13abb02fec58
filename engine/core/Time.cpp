/*
 * Answers time queries from the running Engine, with fixed fallbacks when there is none, and keeps
 * the time scale in shared state that needs no Engine. HoldPause stores a numbered entry, and the
 * TimePause it returns erases that entry on release. The scale is 0 while entries remain.
 * FramePacer stands apart and works from the times passed to it.
 */
#include "engine/core/Time.h"

#include <chrono>
#include <map>

#include "engine/core/Engine.h"
#include "engine/core/RunState.h"

namespace engine {

float Time::DeltaTime() {
    Engine* e = Engine::TryGet();
    if (!e) return 0;
    // Inside a fixed step this is the step length, so the same movement code works in both kinds
    // of update.
    return e->InFixedStep() ? e->FixedDeltaTime() : e->DeltaTime();
}
float Time::UnscaledDeltaTime() {
    Engine* e = Engine::TryGet();
    return e ? e->UnscaledDeltaTime() : 0;
}
double Time::GameTime() {
    Engine* e = Engine::TryGet();
    return e ? e->GameTime() : 0;
}
double Time::RealtimeSinceStartup() {
    Engine* e = Engine::TryGet();
    return e ? e->RealTime() : 0;
}
float Time::FixedDeltaTime() {
    Engine* e = Engine::TryGet();
    return e ? e->FixedDeltaTime() : 0.02f;
}
void Time::SetFixedDeltaTime(float s) {
    if (Engine* e = Engine::TryGet()) e->SetFixedDeltaTime(s);
}
std::uint64_t Time::FrameCount() {
    Engine* e = Engine::TryGet();
    return e ? e->FrameCount() : 0;
}
float Time::TimeScale() { return TimeScaleArbiter::Current(); }

namespace {
struct ArbiterState {
    float factor = 1.f;
    std::map<std::uint64_t, std::string> pauses;  // id -> reason
    // Starts at 1 because an id of 0 means "not held" in TimePause.
    std::uint64_t next = 1;
};
ArbiterState& Arb() {
    static ArbiterState s;
    return s;
}
}  // namespace

void TimeScaleArbiter::SetFactor(float factor) {
    // Written as a negated test so that NaN becomes 0 too.
    if (!(factor >= 0)) factor = 0;
    Arb().factor = factor;
}
float TimeScaleArbiter::Factor() { return Arb().factor; }
TimePause TimeScaleArbiter::HoldPause(std::string reason) {
    auto id = Arb().next++;
    Arb().pauses.emplace(id, std::move(reason));
    return TimePause(id);
}
std::vector<std::string> TimeScaleArbiter::PauseReasons() {
    std::vector<std::string> out;
    for (const auto& [id, reason] : Arb().pauses) out.push_back(reason.empty() ? "(no reason)" : reason);
    return out;
}
int TimeScaleArbiter::PauseCount() { return static_cast<int>(Arb().pauses.size()); }
float TimeScaleArbiter::Current() { return Arb().pauses.empty() ? Arb().factor : 0.f; }
// The id counter is not reset. A TimePause that outlives this call then releases an id no newer
// pause can have.
void TimeScaleArbiter::Reset() {
    Arb().pauses.clear();
    Arb().factor = 1.f;
}
void TimeScaleArbiter::Release(std::uint64_t id) { Arb().pauses.erase(id); }

double SystemClock::Now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

FramePacer::FramePacer(double frameSeconds, double start)
    : frame_(frameSeconds > 0 ? frameSeconds : 1.0 / 60.0), next_(start + frame_) {}

// With 0.02 s frames from 0, Wait(0.015) returns 0.005. Wait(0.045) is late and returns 0, but the
// deadline moves to 0.06, so Wait(0.05) returns 0.01.
double FramePacer::Wait(double now) {
    if (now >= next_ + frame_) next_ = now;  // more than a frame late: no burst of frames to catch up
    double sleep = next_ > now ? next_ - now : 0.0;
    next_ += frame_;
    return sleep;
}

namespace {
const RunState::Registrar kRunStateReset{"time scale", &TimeScaleArbiter::Reset};
}  // namespace

}  // namespace engine
