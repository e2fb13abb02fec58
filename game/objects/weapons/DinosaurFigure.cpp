/*
 * Computes the whole pose anew in LateUpdate from two running clocks, the animator and the
 * weapon's death flag. Rotations and the body's position are written as absolute local values, so
 * whatever the parts were given before is overwritten. A part whose handle is empty is skipped.
 */
#include "objects/weapons/DinosaurFigure.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "objects/weapons/AbstractWeaponController.h"

namespace OrvanGames {

void DinosaurFigure::LateUpdate() {
    auto* anim = _animator.Get();
    const float dt = engine::Time::DeltaTime();
    _clock += dt;
    const float speed = anim ? std::clamp(anim->GetFloat("SpeedMove"), 0.f, 1.f) : 0.f;
    const bool attacking = anim && anim->IsInState("Attack");
    const bool jumping = anim && anim->IsInState("Jump");
    // The phase runs at 4 radians a second at rest and 12 at full speed; the stride is scaled by
    // speed, so standing legs stay still.
    _walkPhase += dt * (4.f + 8.f * speed);
    const float stride = jumping ? 0.f : std::sin(_walkPhase) * 32.f * speed;
    const float tuck = jumping ? 35.f : 0.f;

    if (auto* l = _legLeft.Get()) l->GetTransform().SetLocalEulerAngles({stride - tuck, 0, 0});
    if (auto* r = _legRight.Get()) r->GetTransform().SetLocalEulerAngles({-stride - tuck, 0, 0});
    if (auto* b = _body.Get()) {
        const float bob = std::abs(std::sin(_walkPhase)) * 0.06f * speed + std::sin(_clock * 2.f) * 0.015f;
        b->GetTransform().SetLocalPosition({0, bob, 0});
    }
    if (auto* t = _tail.Get()) t->GetTransform().SetLocalEulerAngles({-8.f, std::sin(_walkPhase * 0.5f + 1.f) * (10.f + 14.f * speed), 0});

    // The attack: the head lunges forward and down while the jaw snaps.
    const float bite = attacking && anim ? std::max(0.f, std::sin(anim->StateTime() * 6.2831853f / 0.7f)) : 0.f;
    // Within each 0.7 second cycle the sine's negative half is cut off. The bite peaks at 0.175
    // seconds, with the jaw open at 40 degrees.
    if (auto* h = _head.Get()) h->GetTransform().SetLocalEulerAngles({18.f * bite + std::sin(_clock * 1.7f) * 2.f, 0, 0});
    if (auto* j = _jaw.Get()) j->GetTransform().SetLocalEulerAngles({10.f + 30.f * bite, 0, 0});

    // A dead dinosaur keels over onto its side.
    auto* w = _weapon.Get();
    // The fall takes 0.4 seconds, and squaring it makes the body speed up as it tips: halfway
    // through, it leans 22 degrees.
    if (w && w->IsDead()) _fall = std::min(1.f, _fall + dt * 2.5f);
    GetTransform().SetLocalEulerAngles({0, 0, 88.f * _fall * _fall});
}

void DinosaurFigure::OnCloned(const engine::CloneMap& map) {
    map.Remap(_animator);
    map.Remap(_weapon);
    map.Remap(_body);
    map.Remap(_head);
    map.Remap(_jaw);
    map.Remap(_tail);
    map.Remap(_legLeft);
    map.Remap(_legRight);
}

}  // namespace OrvanGames
