#pragma once
// Stand-in for an active ragdoll: the character's puppet keeps the contract the
// game uses (a settings record applied as a whole, an active and a disabled
// mode, a hip body whose kinematic flag and velocity the game sets, and
// detaching the character root) without simulating muscles. The hip sits
// behind RagdollHip so a physics body can take the stand-in's place.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace engine::anim {

/// How strongly the puppet follows its animation; applied as one record.
struct RagdollSettings {
    float muscleWeight = 1.f;   // 0: limp, 1: full muscle strength
    float pinWeight = 1.f;      // 0: free, 1: pinned to the animated pose
    float mappingWeight = 1.f;  // 0: the model shows the animation, 1: the ragdoll
    bool operator==(const RagdollSettings&) const = default;
};

enum class PuppetMode { Active, Disabled };

/// The hip's rigid body as the puppet needs it.
class RagdollHip {
public:
    virtual ~RagdollHip() = default;
    virtual void SetKinematic(bool kinematic) = 0;
    virtual bool IsKinematic() const = 0;
    virtual void SetVelocity(const Vec3& velocity) = 0;
    virtual Vec3 Velocity() const = 0;
    /// A change of angular velocity, regardless of mass.
    virtual void AddAngularVelocityChange(const Vec3& change) = 0;
};

/// Keeps the values it is given; nothing moves.
class RagdollHipStandIn final : public RagdollHip {
public:
    void SetKinematic(bool kinematic) override { kinematic_ = kinematic; }
    bool IsKinematic() const override { return kinematic_; }
    void SetVelocity(const Vec3& velocity) override { velocity_ = velocity; }
    Vec3 Velocity() const override { return velocity_; }
    void AddAngularVelocityChange(const Vec3& change) override { angularVelocity_ += change; }
    Vec3 AngularVelocity() const { return angularVelocity_; }

private:
    bool kinematic_ = true;
    Vec3 velocity_{0.f};
    Vec3 angularVelocity_{0.f};
};

class RagdollPuppet : public Component {
public:
    RagdollPuppet();
    /// A copy gets its own stand-in hip with the same values (a bound physics body stays with the original).
    RagdollPuppet(const RagdollPuppet& other);

    void ApplySettings(const RagdollSettings& settings) { settings_ = settings; }
    const RagdollSettings& Settings() const { return settings_; }

    void SetMode(PuppetMode mode) { mode_ = mode; }
    PuppetMode Mode() const { return mode_; }

    /// Puts a physics body in place of the stand-in (nullptr brings a fresh stand-in back).
    void SetHip(std::shared_ptr<RagdollHip> hip);
    RagdollHip& Hip() { return *hip_; }
    const RagdollHip& Hip() const { return *hip_; }

    /// The character's root object; when unset, the puppet's parent.
    Handle<GameObject> characterRoot;
    /// Lifts the character root out of its parent to the root of its scene, keeping its world pose.
    void DetachCharacterRoot();

    void OnCloned(const CloneMap& map) override { map.Remap(characterRoot); }

private:
    RagdollSettings settings_;
    PuppetMode mode_ = PuppetMode::Active;
    std::shared_ptr<RagdollHip> hip_;
};

}  // namespace engine::anim
