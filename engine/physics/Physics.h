#pragma once
// Layers, the layer collision matrix and the world queries. Layers are 0 to 31
// (an object's layer); a layer mask is a 32-bit integer with bit n for layer n,
// exactly as the game writes them (ground 6 is 0x40). Queries answer in a
// stable order: nearest first for casts, collider creation order for overlaps.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

namespace engine::physics {

class Collider;
class Rigidbody;

using LayerMask = std::uint32_t;

inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;
/// Every layer except 2, the layer that casts ignore by default.
inline constexpr LayerMask kDefaultRaycastLayers = ~(1u << 2);

enum class QueryTriggers { Collide, Ignore };

struct RaycastHit {
    Vec3 point{0.f};
    Vec3 normal{0.f};
    float distance = 0.f;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    GameObject* gameObject = nullptr;
};

struct OverlapHit {
    /// The collider's surface point nearest the centre (the centre itself when inside).
    Vec3 point{0.f};
    /// From that point toward the centre.
    Vec3 normal{0.f};
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
};

class Physics {
public:
    static constexpr int kLayerCount = 32;

    static Vec3 Gravity();
    static void SetGravity(const Vec3& g);

    /// Whether layers a and b touch (both ways). Out-of-range layers are logged and ignored.
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);
    /// Mask of the layers that `layer` touches.
    static LayerMask CollisionMask(int layer);
    static void ResetCollisionMatrix();
    /// Bumped on every matrix change; worlds rebuild their pairs when it moves.
    static std::uint32_t MatrixVersion();

    /// Nearest hit along the ray within maxDistance; false when none (or no world).
    static bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                        LayerMask mask = kDefaultRaycastLayers, QueryTriggers triggers = QueryTriggers::Collide);
    /// Sweeps a sphere from origin along direction; colliders it starts inside may not be reported.
    static bool SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit,
                           float maxDistance, LayerMask mask = kDefaultRaycastLayers,
                           QueryTriggers triggers = QueryTriggers::Collide);
    /// Every collider touching the sphere, in collider creation order.
    static std::vector<OverlapHit> OverlapSphere(const Vec3& centre, float radius, LayerMask mask = kAllLayers,
                                                 QueryTriggers triggers = QueryTriggers::Collide);
};

}  // namespace engine::physics
