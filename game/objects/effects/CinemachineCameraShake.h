#pragma once
// Punches a virtual camera's field of view in by 20 with a moment of slow
// motion. Nothing in the game calls it yet.
#include "app/util/MonoSingleton.h"
#include "engine/core/Routine.h"
#include "engine/render/VirtualCamera.h"

namespace OrvanGames {

class CinemachineCameraShake : public Core::MonoSingleton<CinemachineCameraShake> {
public:
    /// The virtual camera on the same object, taken when the component wakes.
    engine::Handle<engine::render::VirtualCamera> cinemachineCam;

    /// In over time x 0.5, held for `time` seconds of real time at half speed, out over time x 0.5.
    void Shake(float time);

    void Awake() override;
    void OnCloned(const engine::CloneMap& map) override { map.Remap(cinemachineCam); }

private:
    engine::Routine Co_Shake(float time);
    void TweenFieldOfView(float from, float to, float duration);
};

}  // namespace OrvanGames
