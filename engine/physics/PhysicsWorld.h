#pragma once
// The physics simulation as an engine system. Each fixed step, in order:
//   1. bring the world up to date with the scene: colliders and bodies added,
//      removed, reparented or resized; kinematic bodies, static colliders and
//      triggers follow their transforms; a dynamic body whose transform was
//      moved by code is teleported there
//   2. one Bullet step of the engine's fixed length (slow motion shortens it;
//      at time scale 0 the engine runs no fixed step at all)
//   3. dynamic bodies write their pose and velocity back
//   4. collision-enter and trigger enter/exit callbacks, in a stable order
// Colliders and bodies install the world on first use (PhysicsWorld::Install).
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"

namespace engine::physics {

class Collider;
class Rigidbody;

class PhysicsWorld final : public EngineSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// The running engine's world, created and added to it when missing.
    static PhysicsWorld& Install();
    /// The running engine's world, or nullptr.
    static PhysicsWorld* Find();

    void FixedStep(float dt) override;
    void OnObjectDestroyed(GameObject& obj) override;

    std::size_t BodyCount() const;
    std::size_t ColliderCount() const;
    /// Number of touching pairs being tracked (collisions and trigger overlaps).
    std::size_t ContactPairCount() const;

    bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance, LayerMask mask,
                 QueryTriggers triggers);
    bool SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit, float maxDistance,
                    LayerMask mask, QueryTriggers triggers);
    std::vector<OverlapHit> OverlapSphere(const Vec3& centre, float radius, LayerMask mask, QueryTriggers triggers);

private:
    friend class Collider;
    friend class Rigidbody;
    void Register(Collider& c);
    void Unregister(Collider& c);
    void Register(Rigidbody& rb);
    void Unregister(Rigidbody& rb);
    Rigidbody* BodyOf(const Collider& c) const;

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine::physics
