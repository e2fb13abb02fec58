/*
 * Flies a ragdoll by simple arithmetic: Awake gives the puppet a hip that only stores velocity and
 * spin, and FixedUpdate applies both to the character's root while that hip is not kinematic.
 */
#include "stickmen/body/RagdollFlight.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace OrvanGames {

class RagdollFlight::Hip final : public engine::anim::RagdollHip {
public:
    void SetKinematic(bool kinematic) override {
        kinematic_ = kinematic;
        // Drops the stored speeds, so the next flight does not inherit them.
        if (kinematic) velocity_ = angular_ = engine::Vec3(0.f);
    }
    bool IsKinematic() const override { return kinematic_; }
    void SetVelocity(const engine::Vec3& v) override { velocity_ = v; }
    engine::Vec3 Velocity() const override { return velocity_; }
    void AddAngularVelocityChange(const engine::Vec3& change) override { angular_ += change; }

    bool kinematic_ = true;
    engine::Vec3 velocity_{0.f};
    engine::Vec3 angular_{0.f};
};

void RagdollFlight::Awake() {
    auto* puppet = GetComponent<engine::anim::RagdollPuppet>();
    if (!puppet) return;
    _hip = std::make_shared<Hip>();
    // Must be read before SetHip replaces the old hip, so the swap keeps its state.
    _hip->kinematic_ = puppet->Hip().IsKinematic();
    puppet->SetHip(_hip);
}

void RagdollFlight::FixedUpdate() {
    auto* puppet = GetComponent<engine::anim::RagdollPuppet>();
    if (!_hip || _hip->kinematic_ || !puppet) return;
    engine::GameObject* root = puppet->characterRoot.Get();
    // Without a set root the parent moves, or this object when it has no parent.
    if (!root) root = GetTransform().Parent() ? &GetTransform().Parent()->Owner() : &GetGameObject();
    const float dt = engine::Time::DeltaTime();
    _hip->velocity_ += gravity * dt;
    engine::Transform& t = root->GetTransform();
    t.SetPosition(t.Position() + _hip->velocity_ * dt);
    engine::Vec3 w = _hip->angular_;
    const float speed = glm::length(w);
    // Caps only the local copy: a spin of 20 under a limit of 10 turns at 10, while the stored
    // value stays 20.
    if (speed > maxAngularSpeed) w *= maxAngularSpeed / speed;
    // A zero spin has no axis to normalize, so it is skipped.
    if (speed > 1e-6f) t.SetRotation(glm::angleAxis(glm::length(w) * dt, glm::normalize(w)) * t.Rotation());
}

}  // namespace OrvanGames
