#pragma once
// A body moved by the physics world. Dynamic bodies fall under gravity and
// write their pose back to the object's transform after each fixed step;
// kinematic bodies follow their transform (which code or tweens move) and push
// dynamic bodies out of the way, but carry no velocity of their own. The
// velocity held here is the body's state between steps: set it any time.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::physics {

class PhysicsWorld;

enum class RigidbodyConstraints : std::uint32_t {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
    FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
    FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr bool HasConstraint(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<std::uint32_t>(set) & static_cast<std::uint32_t>(flag)) != 0;
}

/// Visual smoothing between fixed steps; it never changes the simulation.
enum class RigidbodyInterpolation { None, Interpolate };

enum class ForceMode {
    Force,           // mass-dependent, spread over the next step
    Acceleration,    // mass-independent, spread over the next step
    Impulse,         // mass-dependent, at once
    VelocityChange,  // mass-independent, at once
};

class Rigidbody : public Component {
public:
    Rigidbody() = default;
    Rigidbody(const Rigidbody& other);
    ~Rigidbody() override;

    bool IsKinematic() const { return isKinematic_; }
    /// Switching either way clears the velocities, so a body released from a
    /// kinematic move starts at rest.
    void SetKinematic(bool kinematic);

    bool UseGravity() const { return useGravity_; }
    void SetUseGravity(bool use) { useGravity_ = use; }

    float Mass() const { return mass_; }
    void SetMass(float mass);

    /// Zero while kinematic.
    Vec3 Velocity() const { return isKinematic_ ? Vec3(0.f) : velocity_; }
    void SetVelocity(const Vec3& v);
    /// Radians per second, world space. Zero while kinematic.
    Vec3 AngularVelocity() const { return isKinematic_ ? Vec3(0.f) : angularVelocity_; }
    void SetAngularVelocity(const Vec3& w);

    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    /// With VelocityChange the torque is added to the angular velocity as it stands.
    void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);

    /// Locks along world axes (a stickman freezes rotation about X and Z so it never tips).
    RigidbodyConstraints Constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints c);

    RigidbodyInterpolation Interpolation() const { return interpolation_; }
    void SetInterpolation(RigidbodyInterpolation i) { interpolation_ = i; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    Vec3 LinearFactor() const;
    Vec3 AngularFactor() const;

    float mass_ = 1.f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    Vec3 velocity_{0.f};
    Vec3 angularVelocity_{0.f};
    Vec3 pendingForce_{0.f};   // world force for the next step
    Vec3 pendingTorque_{0.f};  // world torque for the next step
    Vec3 pendingTorqueImpulse_{0.f};
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    RigidbodyInterpolation interpolation_ = RigidbodyInterpolation::None;
    std::uint32_t massVersion_ = 0;
    PhysicsWorld* world_ = nullptr;
    void* entry_ = nullptr;
};

}  // namespace engine::physics
