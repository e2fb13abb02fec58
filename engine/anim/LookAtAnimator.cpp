/*
 * Each LateUpdate picks a goal, either the rest pose or a look direction limited around it, and
 * steps the head's world rotation toward it. Awake must store the rest rotation first, since the
 * limit and the way back are both measured from it.
 */
#include "engine/anim/LookAtAnimator.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine::anim {
namespace {

/// Turns `from` toward `to` by at most `maxDegrees`.
Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
    // q and -q are the same rotation, so abs measures the shorter way; the clamp keeps rounding
    // from taking acos out of its domain.
    const float d = std::clamp(std::abs(glm::dot(from, to)), 0.f, 1.f);
    const float angle = 2.f * std::acos(d) * math::kRad2Deg;
    if (angle <= maxDegrees || angle < 1e-4f) return to;
    // With 90 degrees to go and a limit of 30, the slerp fraction is 1/3.
    return glm::normalize(glm::slerp(from, to, maxDegrees / angle));
}

}  // namespace

void LookAtAnimator::SetTarget(Transform* t) { target.Reset(t ? t->GetGameObject() : nullptr); }

Transform* LookAtAnimator::Target() const {
    GameObject* g = target.Get();
    return g ? &g->GetTransform() : nullptr;
}

Transform* LookAtAnimator::Head() const {
    if (GameObject* h = head.Get()) return &h->GetTransform();
    return HasGameObject() ? &GetTransform() : nullptr;
}

void LookAtAnimator::Awake() {
    if (Transform* h = Head()) rest_ = h->LocalRotation();
}

void LookAtAnimator::LateUpdate() {
    Transform* h = Head();
    if (!h) return;
    const Quat parent = h->Parent() ? h->Parent()->Rotation() : Quat(1, 0, 0, 0);
    const Quat restWorld = parent * rest_;
    Quat goal = restWorld;
    if (Transform* t = Target()) {
        const Vec3 dir = t->Position() - h->Position();
        // A target at the head's own position gives no direction, so the goal stays at rest.
        if (glm::length(dir) > 1e-5f) {
            const Quat look = math::LookRotation(dir);
            // Keep the turn within reach of the rest pose.
            goal = RotateTowards(restWorld, look, std::max(0.f, maxAngle));
        }
    }
    const float step = std::max(0.f, turnSpeed) * Time::DeltaTime();
    h->SetRotation(RotateTowards(h->Rotation(), goal, step));
}

}  // namespace engine::anim
