/*
 * Holds a body's motion state on the component side. The setters change only fields here and never
 * call Bullet: velocities change at once, while forces and torques that need the solver wait in
 * pending fields until the world's next step. Being enabled registers the body with the world, and
 * being disabled or destroyed takes it out.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine::physics {
namespace {

bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

// Leaves out world_ and entry_, since the entry belongs to the original; the copy registers itself
// when enabled. Velocities carry over, pending forces do not.
Rigidbody::Rigidbody(const Rigidbody& o)
    : Component(o),
      mass_(o.mass_),
      useGravity_(o.useGravity_),
      isKinematic_(o.isKinematic_),
      velocity_(o.velocity_),
      angularVelocity_(o.angularVelocity_),
      constraints_(o.constraints_),
      interpolation_(o.interpolation_) {}

Rigidbody::~Rigidbody() {
    if (world_) world_->Unregister(*this);
}

// A real switch in either direction clears all motion, so forces queued earlier cannot act
// afterwards. Setting the current value again leaves motion alone.
void Rigidbody::SetKinematic(bool kinematic) {
    if (kinematic == isKinematic_) return;
    isKinematic_ = kinematic;
    velocity_ = Vec3(0.f);
    angularVelocity_ = Vec3(0.f);
    pendingForce_ = Vec3(0.f);
    pendingTorque_ = Vec3(0.f);
    pendingTorqueImpulse_ = Vec3(0.f);
}

void Rigidbody::SetMass(float mass) {
    if (!std::isfinite(mass) || mass <= 0.f) {
        Log::Warning("Rigidbody on '" + GetGameObject().Name() + "': mass must be above 0; kept " +
                     std::to_string(mass_));
        return;
    }
    // Keeps the division by mass_ in AddForce from overflowing for tiny masses: 1e-9 becomes 1e-7.
    mass = std::max(mass, 1e-7f);
    if (mass == mass_) return;
    mass_ = mass;
    // The version tells the world that the mass changed; setting an equal mass does not raise it.
    ++massVersion_;
}

// Gives 0 for a frozen axis and 1 for a free one, to multiply in: velocity (3, 2, 1) with Y frozen
// becomes (3, 0, 1).
Vec3 Rigidbody::LinearFactor() const {
    return {HasConstraint(constraints_, RigidbodyConstraints::FreezePositionX) ? 0.f : 1.f,
            HasConstraint(constraints_, RigidbodyConstraints::FreezePositionY) ? 0.f : 1.f,
            HasConstraint(constraints_, RigidbodyConstraints::FreezePositionZ) ? 0.f : 1.f};
}

Vec3 Rigidbody::AngularFactor() const {
    return {HasConstraint(constraints_, RigidbodyConstraints::FreezeRotationX) ? 0.f : 1.f,
            HasConstraint(constraints_, RigidbodyConstraints::FreezeRotationY) ? 0.f : 1.f,
            HasConstraint(constraints_, RigidbodyConstraints::FreezeRotationZ) ? 0.f : 1.f};
}

void Rigidbody::SetVelocity(const Vec3& v) {
    if (isKinematic_ || !Finite(v)) return;
    velocity_ = v * LinearFactor();
}

void Rigidbody::SetAngularVelocity(const Vec3& w) {
    if (isKinematic_ || !Finite(w)) return;
    angularVelocity_ = w * AngularFactor();
}

// With mass 2 and f = (10, 0, 0), Force queues 10 and Acceleration queues 20, while Impulse adds 5
// to the velocity at once and VelocityChange adds 10.
void Rigidbody::AddForce(const Vec3& f, ForceMode mode) {
    if (isKinematic_ || !Finite(f)) return;
    switch (mode) {
    case ForceMode::Force: pendingForce_ += f; break;
    case ForceMode::Acceleration: pendingForce_ += f * mass_; break;
    case ForceMode::Impulse: velocity_ += f / mass_ * LinearFactor(); break;
    case ForceMode::VelocityChange: velocity_ += f * LinearFactor(); break;
    }
}

void Rigidbody::AddTorque(const Vec3& t, ForceMode mode) {
    if (isKinematic_ || !Finite(t)) return;
    switch (mode) {
    case ForceMode::Force: pendingTorque_ += t; break;  // Bullet scales it by the inverse inertia
    // Turned into a velocity change here, as no inertia is needed: 10 over a 0.02 s step adds 0.2.
    case ForceMode::Acceleration: angularVelocity_ += t * Time::FixedDeltaTime() * AngularFactor(); break;
    case ForceMode::Impulse: pendingTorqueImpulse_ += t; break;
    case ForceMode::VelocityChange: angularVelocity_ += t * AngularFactor(); break;
    }
}

// Newly frozen axes lose their velocity at once; freeing them later does not bring it back.
void Rigidbody::SetConstraints(RigidbodyConstraints c) {
    constraints_ = c;
    velocity_ *= LinearFactor();
    angularVelocity_ *= AngularFactor();
}

void Rigidbody::OnEnable() { PhysicsWorld::Install().Register(*this); }

void Rigidbody::OnDisable() {
    // world_ is null if the world was destroyed first.
    if (world_) world_->Unregister(*this);
}

}  // namespace engine::physics
