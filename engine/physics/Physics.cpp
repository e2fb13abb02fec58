/*
 * Keeps the gravity vector and the layer matrix in one shared settings object, and forwards each
 * query to the world that PhysicsWorld::Find returns. A matrix edit changes the rows of both
 * layers and then bumps a version, which Sync compares with its own copy to decide when colliders
 * need rebuilding. Gravity has no version, because Sync compares the vector itself. Without a
 * world, casts return false and leave the hit untouched, and overlaps return an empty list.
 */
#include "engine/physics/Physics.h"

#include <array>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/RunState.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine::physics {
namespace {

struct Settings {
    // Bit b of rows[a] is set while layers a and b touch. Both directions are stored, so a row can
    // be handed out as a finished mask.
    std::array<LayerMask, Physics::kLayerCount> rows;
    std::uint32_t version = 1;
    Vec3 gravity{0.f, -9.81f, 0.f};
    Settings() { rows.fill(kAllLayers); }
};

// Built on first use, so code that runs during static initialisation can already call it.
Settings& S() {
    static Settings s;
    return s;
}

bool ValidLayer(int layer, const char* what) {
    if (layer >= 0 && layer < Physics::kLayerCount) return true;
    Log::Warning(std::string(what) + ": layer " + std::to_string(layer) + " is outside 0..31; ignored");
    return false;
}

}  // namespace

Vec3 Physics::Gravity() { return S().gravity; }
void Physics::SetGravity(const Vec3& g) {
    // NaN compares unequal to itself, so a stored NaN would look like a gravity change at each
    // Sync.
    if (!std::isfinite(g.x) || !std::isfinite(g.y) || !std::isfinite(g.z)) {
        Log::Warning("Physics::SetGravity: not a finite vector; ignored");
        return;
    }
    S().gravity = g;
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!ValidLayer(a, "Physics::IgnoreLayerCollision") || !ValidLayer(b, "Physics::IgnoreLayerCollision")) return;
    auto& rows = S().rows;
    if (ignore) {
        // For layers 6 and 8, row 6 loses 0x100 and row 8 loses 0x40. With a equal to b both lines
        // clear the same bit.
        rows[a] &= ~(1u << b);
        rows[b] &= ~(1u << a);
    } else {
        rows[a] |= 1u << b;
        rows[b] |= 1u << a;
    }
    ++S().version;
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
    if (!ValidLayer(a, "Physics::GetIgnoreLayerCollision") || !ValidLayer(b, "Physics::GetIgnoreLayerCollision"))
        return false;
    return (S().rows[a] & (1u << b)) == 0;
}

LayerMask Physics::CollisionMask(int layer) {
    // Unlike the setters this is silent: a layer out of range gets an empty mask and so touches
    // nothing.
    if (layer < 0 || layer >= kLayerCount) return 0;
    return S().rows[layer];
}

void Physics::ResetCollisionMatrix() {
    S().rows.fill(kAllLayers);
    ++S().version;
}

std::uint32_t Physics::MatrixVersion() { return S().version; }

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance, LayerMask mask,
                      QueryTriggers triggers) {
    PhysicsWorld* w = PhysicsWorld::Find();
    return w && w->Raycast(origin, direction, hit, maxDistance, mask, triggers);
}

bool Physics::SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit,
                         float maxDistance, LayerMask mask, QueryTriggers triggers) {
    PhysicsWorld* w = PhysicsWorld::Find();
    return w && w->SphereCast(origin, radius, direction, hit, maxDistance, mask, triggers);
}

std::vector<OverlapHit> Physics::OverlapSphere(const Vec3& centre, float radius, LayerMask mask,
                                               QueryTriggers triggers) {
    PhysicsWorld* w = PhysicsWorld::Find();
    return w ? w->OverlapSphere(centre, radius, mask, triggers) : std::vector<OverlapHit>{};
}

namespace {
const RunState::Registrar kRunStateReset{"collision matrix", &Physics::ResetCollisionMatrix};
}  // namespace

}  // namespace engine::physics
