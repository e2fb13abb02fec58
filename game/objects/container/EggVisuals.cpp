#include "objects/container/EggVisuals.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace OrvanGames {

void EggShellDriver::LateUpdate() {
    auto* anim = _animator.Get();
    const bool open = anim && anim->IsInState("Open");
    const float dt = engine::Time::DeltaTime();
    _wobbleClock += dt;
    // A closed egg rocks a little now and then, as if something inside were stirring.
    const float rock = open ? 0.f : std::sin(_wobbleClock * 9.f) * 4.f * std::max(0.f, std::sin(_wobbleClock * 1.3f));
    GetTransform().SetLocalEulerAngles({0, 0, rock});
    if (auto* lid = _lid.Get()) {
        float k = 0;
        if (open) k = std::clamp(anim->StateTime() / 0.45f, 0.f, 1.f);
        const float eased = 1.f - (1.f - k) * (1.f - k) * (1.f - k);
        // The lid swings back about its hinge and rises a little as it goes.
        lid->GetTransform().SetLocalEulerAngles({118.f * eased, 0, 0});
        lid->GetTransform().SetLocalPosition(_lidHinge + engine::Vec3(0, 0.15f * eased, 0));
    }
}

void EggShellDriver::OnCloned(const engine::CloneMap& map) {
    map.Remap(_animator);
    map.Remap(_lid);
    map.Remap(_bottom);
}

void FaceMainCamera::LateUpdate() {
    auto* cam = engine::render::Camera::Main();
    if (!cam) return;
    GetTransform().SetRotation(cam->GetTransform().Rotation());
}

void RollFrameFade::LateUpdate() {
    auto* icon = _icon.Get();
    if (!icon) return;
    const float y = std::abs(GetTransform().LocalPosition().y);
    icon->color.a = std::clamp(1.f - y / std::max(_fadeDistance, 0.01f), 0.f, 1.f);
}

}  // namespace OrvanGames
