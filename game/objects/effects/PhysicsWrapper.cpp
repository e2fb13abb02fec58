#include "objects/effects/PhysicsWrapper.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace OrvanGames {

void PhysicsWrapper::SlowDownTime(float targetTimeScale, float duration) {
    if (!_isReadyForSlomo) return;
    _isReadyForSlomo = false;
    engine::TimeScaleArbiter::SetFactor(targetTimeScale);
    engine::Time::SetFixedDeltaTime(engine::Time::TimeScale() * 0.02f);
    // Real time, whatever the scale; whole milliseconds, halves to even (the default rounding).
    const float ms = std::nearbyint(duration * 1000.f);
    engine::DelayedCall(nullptr, ms / 1000.f, [] {
        engine::TimeScaleArbiter::SetFactor(1.f);
        engine::Time::SetFixedDeltaTime(0.02f);
        engine::DelayedCall(nullptr, 1.f, [] { _isReadyForSlomo = true; }, true);
    }, true);
}

}  // namespace OrvanGames
