/*
 * Zooms a virtual camera in and back out around a spell of slow motion. Shake starts a routine
 * that sets the time scale and physics step, waits in real time and then sets both back.
 */
#include "objects/effects/CinemachineCameraShake.h"

#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"

namespace OrvanGames {

void CinemachineCameraShake::Awake() {
    MonoSingleton::Awake();
    if (!cinemachineCam) cinemachineCam.Reset(GetComponent<engine::render::VirtualCamera>());
}

void CinemachineCameraShake::Shake(float time) { StartRoutine(Co_Shake(time)); }

void CinemachineCameraShake::TweenFieldOfView(float from, float to, float duration) {
    engine::Handle<engine::render::VirtualCamera> cam = cinemachineCam;
    engine::tween::Value(this, from, to, duration, [cam](float v) {
        if (cam) cam->fieldOfView = v;
    });
}

engine::Routine CinemachineCameraShake::Co_Shake(float time) {
    // Without a camera the routine leaves before it touches the time scale.
    if (!cinemachineCam) co_return;
    const float f = cinemachineCam->fieldOfView;
    TweenFieldOfView(f, f - 20, time * 0.5f);
    engine::TimeScaleArbiter::SetFactor(0.5f);
    // Has to follow SetFactor, as it reads the new scale. At a scale of 0.5 the step is 0.01 s,
    // which keeps physics at 50 steps per real second.
    engine::Time::SetFixedDeltaTime(engine::Time::TimeScale() * 0.02f);
    co_await engine::WaitForSecondsRealtime(time);
    TweenFieldOfView(f - 20, f, time * 0.5f);
    engine::TimeScaleArbiter::SetFactor(1.f);
    engine::Time::SetFixedDeltaTime(0.02f);
}

}  // namespace OrvanGames
