// Ray, sphere-sweep and overlap queries against the synced world.
#include "engine/physics/PhysicsWorldImpl.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine::physics {

using namespace physicsimpl;

namespace {

// A tie goes to the lower instance id, so the order in which Bullet reports hits does not decide
// between them. best is null until a first hit is kept, hence the check before it is read.
bool Better(float fraction, ColliderEntry* ce, float bestFraction, ColliderEntry* best) {
    if (fraction < bestFraction) return true;
    return fraction == bestFraction && best && ce->col->InstanceId() < best->col->InstanceId();
}

// Coarse filter that runs before any shape is tested. A body carries the union of its solids'
// layers, so a body with solids on layers 3 and 6 passes mask 0x40 even if the ray then meets the
// layer 3 solid. EntryMatches settles that for the collider actually hit.
bool ObjectMayMatch(const btBroadphaseProxy* proxy, LayerMask mask, QueryTriggers triggers) {
    ObjInfo* info = InfoOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    if (!info || (info->layers & mask) == 0) return false;
    // The kind is checked before the cast, because the user pointer can also lead to a body entry.
    // Bodies need no trigger test: RebuildCollider puts only solid colliders into them.
    if (triggers == QueryTriggers::Ignore && info->kind == ObjInfo::kCollider &&
        static_cast<ColliderEntry*>(info)->trigger)
        return false;
    return true;
}

bool EntryMatches(const ColliderEntry* ce, LayerMask mask, QueryTriggers triggers) {
    return ce && LayerInMask(ce->layer, mask) && !(triggers == QueryTriggers::Ignore && ce->trigger);
}

// Closest hit of a ray or a sweep: nearest first, ties to the lower instance id,
// only colliders the mask and the trigger rule let through.
template <typename Base>
struct ClosestHitCallback : Base {
    LayerMask mask;
    QueryTriggers triggers;
    ColliderEntry* best = nullptr;
    btVector3 point, normal;
    ClosestHitCallback(LayerMask m, QueryTriggers t) : mask(m), triggers(t) {}
    // Takes the place of Bullet's own group and mask test. Bodies and colliders are added to the
    // world with the default filter, so layers have to be judged here.
    bool needsCollision(btBroadphaseProxy* proxy) const override { return ObjectMayMatch(proxy, mask, triggers); }

    /// Keeps the hit if it is the best so far; says whether it was kept.
    template <typename Result>
    bool Take(const Result& r, const btCollisionObject* obj, bool normalInWorldSpace) {
        // For a compound Bullet passes the child index in m_triangleIndex. A plain shape comes
        // without shape info, and index 0 is used.
        int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : 0;
        ColliderEntry* ce = Resolve(obj, index);
        // A refused hit leaves m_closestHitFraction as it was, so a filtered-out collider does not
        // hide a matching one behind it.
        if (!EntryMatches(ce, mask, triggers) || !Better(r.m_hitFraction, ce, this->m_closestHitFraction, best))
            return false;
        best = ce;
        this->m_closestHitFraction = r.m_hitFraction;
        // A normal given in the object's frame only needs the rotation, as a direction has no
        // position.
        normal = normalInWorldSpace ? r.m_hitNormalLocal : obj->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return true;
    }
};

struct RayCallback : ClosestHitCallback<btCollisionWorld::RayResultCallback> {
    using ClosestHitCallback::ClosestHitCallback;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // Bullet's hasHit() looks at m_collisionObject, so it is set together with the kept hit.
        if (Take(r, r.m_collisionObject, normalInWorldSpace)) m_collisionObject = r.m_collisionObject;
        return m_closestHitFraction;
    }
};

struct SweepCallback : ClosestHitCallback<btCollisionWorld::ConvexResultCallback> {
    using ClosestHitCallback::ClosestHitCallback;
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        if (Take(r, r.m_hitCollisionObject, normalInWorldSpace)) point = r.m_hitPointLocal;  // world space here
        return m_closestHitFraction;
    }
};

// Collects one entry per collider that touches the query object, holding its deepest point. Bullet
// can report several points for one collider, for example from different triangles of a mesh.
struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* query;
    LayerMask mask;
    QueryTriggers triggers;
    struct Found {
        ColliderEntry* ce;
        float depth;
        Vec3 point, normal;
    };
    std::vector<Found> found;
    OverlapCallback(const btCollisionObject* q, LayerMask m, QueryTriggers t) : query(q), mask(m), triggers(t) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return ObjectMayMatch(proxy, mask, triggers); }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // Bullet also reports points where the shapes are close but still apart. A distance of
        // exactly 0 counts as touching.
        if (cp.getDistance() > 0.f) return 0;
        // The query object can arrive on either side, so this flag selects the other side's index,
        // point and normal.
        const bool queryIsA = w0->getCollisionObject() == query;
        ColliderEntry* ce = queryIsA ? Resolve(w1->getCollisionObject(), index1) : Resolve(w0->getCollisionObject(), index0);
        if (!EntryMatches(ce, mask, triggers)) return 0;
        Vec3 p = FromBt(queryIsA ? cp.getPositionWorldOnB() : cp.getPositionWorldOnA());
        // m_normalWorldOnB points from B toward A. With the query as A it already points toward
        // the sphere's centre; otherwise it is negated.
        Vec3 nrm = FromBt(queryIsA ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB);
        for (auto& f : found) {
            if (f.ce != ce) continue;
            // Overlap distances are negative, so the smaller one is deeper: -0.3 replaces -0.1.
            if (cp.getDistance() < f.depth) f = {ce, cp.getDistance(), p, nrm};
            return 0;
        }
        found.push_back({ce, cp.getDistance(), p, nrm});
        return 0;
    }
};

void FillHit(RaycastHit& hit, ColliderEntry* ce, const Vec3& point, const Vec3& normal, float distance) {
    hit.point = point;
    float len = glm::length(normal);
    // A normal too short to normalise becomes straight up, which avoids a division by nearly zero.
    hit.normal = len > 1e-6f ? normal / len : Vec3(0, 1, 0);
    hit.distance = distance;
    hit.collider = ce->col;
    hit.rigidbody = ce->col->AttachedRigidbody();
    hit.gameObject = &ce->col->GetGameObject();
}

// Refuses unusable input, writes the unit direction to dir and caps maxDistance in place. Bullet's
// hit fractions refer to the capped length, so callers must multiply by this updated value. An
// infinite maxDistance is accepted and becomes kMaxQueryDistance.
bool CheckRay(const Vec3& origin, const Vec3& direction, float& maxDistance, Vec3& dir) {
    if (!Finite(origin) || !Finite(direction) || std::isnan(maxDistance) || maxDistance <= 0.f) return false;
    float len = glm::length(direction);
    if (len < 1e-8f) return false;
    dir = direction / len;
    maxDistance = std::min(maxDistance, kMaxQueryDistance);
    return true;
}

}  // namespace

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                           LayerMask mask, QueryTriggers triggers) {
    Vec3 dir;
    if (!CheckRay(origin, direction, maxDistance, dir)) return false;
    // Picks up transforms and colliders changed since the last step, so the query sees the current
    // scene. Passing false leaves pending forces for the next step.
    impl_->Sync(this, false);
    btVector3 from = ToBt(origin), to = ToBt(origin + dir * maxDistance);
    RayCallback cb(mask, triggers);
    impl_->world.rayTest(from, to, cb);
    if (!cb.best) return false;
    float f = cb.m_closestHitFraction;
    // The fraction is relative to the whole ray: with maxDistance 20 and fraction 0.25 the hit
    // lies 5 units along dir.
    FillHit(hit, cb.best, origin + dir * (maxDistance * f), FromBt(cb.normal), maxDistance * f);
    return true;
}

bool PhysicsWorld::SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit,
                              float maxDistance, LayerMask mask, QueryTriggers triggers) {
    Vec3 dir;
    if (!CheckRay(origin, direction, maxDistance, dir)) return false;
    // A radius that is zero, negative or not finite falls back to a plain ray. The negated
    // comparison also catches NaN, for which radius <= 0 would be false.
    if (!(radius > 0.f) || !std::isfinite(radius)) return Raycast(origin, dir, hit, maxDistance, mask, triggers);
    impl_->Sync(this, false);
    btSphereShape sphere(radius);
    btTransform from(btQuaternion::getIdentity(), ToBt(origin));
    btTransform to(btQuaternion::getIdentity(), ToBt(origin + dir * maxDistance));
    SweepCallback cb(mask, triggers);
    impl_->world.convexSweepTest(&sphere, from, to, cb, 0.f);
    if (!cb.best) return false;
    // The distance is how far the sphere's centre travelled, not the way from the origin to the
    // contact point. A sphere of radius 1 sent straight at a wall 10 units away reports about 9.
    FillHit(hit, cb.best, FromBt(cb.point), FromBt(cb.normal), maxDistance * cb.m_closestHitFraction);
    return true;
}

std::vector<OverlapHit> PhysicsWorld::OverlapSphere(const Vec3& centre, float radius, LayerMask mask,
                                                    QueryTriggers triggers) {
    std::vector<OverlapHit> out;
    if (!Finite(centre) || !(radius > 0.f) || !std::isfinite(radius)) return out;
    impl_->Sync(this, false);
    btSphereShape sphere(radius);
    // This object lives on the stack and is not added to the world; contactTest only compares it
    // with what is there.
    btCollisionObject query;
    query.setCollisionShape(&sphere);
    query.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(centre)));
    OverlapCallback cb(&query, mask, triggers);
    impl_->world.contactTest(&query, cb);
    // Bullet finds colliders in the order of its own search structure, so sorting by instance id
    // is what makes the result order repeatable.
    std::sort(cb.found.begin(), cb.found.end(),
              [](auto& x, auto& y) { return x.ce->col->InstanceId() < y.ce->col->InstanceId(); });
    for (auto& f : cb.found) {
        float len = glm::length(f.normal);
        out.push_back({f.point, len > 1e-6f ? f.normal / len : Vec3(0, 1, 0), f.ce->col, &f.ce->col->GetGameObject()});
    }
    return out;
}

}  // namespace engine::physics
