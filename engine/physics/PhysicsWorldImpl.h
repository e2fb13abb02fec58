#pragma once
// The inside of PhysicsWorld, shared by its sources (sync, shapes, contacts,
// queries). Only engine/physics includes this: it brings in Bullet.
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine::physics {
namespace physicsimpl {

// A pair starts touching when a manifold point comes this close; it stops when
// Bullet drops the last point (a little beyond contact), so resting and sliding
// contacts do not flicker.
constexpr float kTouchDistance = 0.005f;
constexpr float kMaxQueryDistance = 1e5f;
constexpr int kMaxReportedContacts = 4;

inline btVector3 ToBt(const Vec3& v) { return {v.x, v.y, v.z}; }
inline Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
inline Quat FromBt(const btQuaternion& q) {
    Quat r;
    r.x = q.x();
    r.y = q.y();
    r.z = q.z();
    r.w = q.w();
    return r;
}
inline btTransform MakeBt(const Vec3& p, const Quat& q) { return btTransform(ToBt(q), ToBt(p)); }
inline bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
inline bool LayerInMask(int layer, LayerMask mask) { return layer >= 0 && layer < 32 && ((mask >> layer) & 1u) != 0; }

struct BodyEntry;

// What the broadphase filter reads from every collision object's user pointer.
struct ObjInfo {
    enum Kind { kBody, kCollider } kind;
    BodyEntry* owner = nullptr;  // the body this object moves with
    LayerMask layers = 0;        // layers of the colliders inside
    LayerMask touches = 0;       // layers those colliders may touch
    explicit ObjInfo(Kind k) : kind(k) {}
};

struct ColliderEntry : ObjInfo {
    ColliderEntry() : ObjInfo(kCollider) {}
    Collider* col = nullptr;
    BodyEntry* body = nullptr;  // attached body, resolved on rebuild
    bool dirty = true;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> obj;  // own object: triggers, meshes and static colliders
    std::unique_ptr<btTriangleIndexVertexArray> meshIface;
    std::vector<float> meshVerts;
    std::vector<int> meshIdx;
    int childIndex = -1;  // index in the body's compound
    Vec3 centreOffset{0.f};  // shape offset in the object's unscaled frame
    // Values the shape was built from, to notice changes.
    Transform* parent = nullptr;
    std::uint32_t shapeVersion = 0;
    bool trigger = false;
    int layer = 0;
    Vec3 scale{1.f};
    // Last pose pushed to Bullet (own object: world pose; compound child: local pose).
    Vec3 lastPos{0.f};
    Quat lastRot{1, 0, 0, 0};
    bool posed = false;
    // Transform versions last looked at, so an unmoved collider costs no pose reads.
    std::uint64_t scaleSeen = ~0ull;
    std::uint64_t poseSeen = ~0ull;

    const btCollisionObject* BtObject() const;
};

struct BodyEntry : ObjInfo {
    BodyEntry() : ObjInfo(kBody) { owner = this; }
    Rigidbody* rb = nullptr;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    btEmptyShape empty;
    std::vector<ColliderEntry*> solids;
    bool dirty = true;
    bool inWorld = false;
    bool kinematicApplied = false;
    std::uint32_t massVersion = ~0u;
    Vec3 lastPos{0.f};
    Quat lastRot{1, 0, 0, 0};
    Vec3 preVelocity{0.f};
    // A body made of one collider on its own object uses that shape directly,
    // centred on it: Bullet's compound drops resting contacts at small bumps.
    Vec3 shapeOffset{0.f};
    btTransform Pose(const Vec3& p, const Quat& q) const { return MakeBt(p + q * shapeOffset, q); }
};

inline const btCollisionObject* ColliderEntry::BtObject() const {
    if (obj) return obj.get();
    if (body && childIndex >= 0) return body->body.get();
    return nullptr;
}

inline ObjInfo* InfoOf(const btCollisionObject* o) { return o ? static_cast<ObjInfo*>(o->getUserPointer()) : nullptr; }

// The collider a contact or hit belongs to: the object's own collider, or the
// compound child Bullet names by index.
inline ColliderEntry* Resolve(const btCollisionObject* o, int index) {
    ObjInfo* info = InfoOf(o);
    if (!info) return nullptr;
    if (info->kind == ObjInfo::kCollider) return static_cast<ColliderEntry*>(info);
    auto* be = static_cast<BodyEntry*>(info);
    if (be->solids.empty()) return nullptr;
    if (be->solids.size() == 1) return be->solids[0];
    if (index < 0 || index >= static_cast<int>(be->solids.size())) return nullptr;
    return be->solids[static_cast<std::size_t>(index)];
}

struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        ObjInfo* a = InfoOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
        ObjInfo* b = InfoOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
        if (!a || !b) return false;
        if (!a->owner && !b->owner) return false;                  // nothing can move: no contact to report
        if (a->owner && a->owner == b->owner) return false;        // parts of one body never touch
        // Both ways: a trigger's own exclusions make its mask narrower than the matrix.
        return (a->layers & b->touches) != 0 && (b->layers & a->touches) != 0;
    }
};

}  // namespace physicsimpl

struct PhysicsWorld::Impl {
    using ColliderEntry = physicsimpl::ColliderEntry;
    using BodyEntry = physicsimpl::BodyEntry;

    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    physicsimpl::PairFilter filter;

    std::vector<std::unique_ptr<ColliderEntry>> colliders;  // registration order
    std::vector<std::unique_ptr<BodyEntry>> bodies;
    bool reattachAll = false;
    std::uint32_t matrixVersion = 0;
    Vec3 gravity{0.f};
    bool aabbsStale = true;  // a step moved bodies after Bullet last boxed them

    struct Pair {
        ColliderEntry* a;  // lower instance id
        ColliderEntry* b;
        bool trigger;
        int missing = 0;  // steps without a contact point
    };
    // Steps a pair may miss its contact before it counts as parted; collisions
    // and compound bodies only, so a trigger's exit comes on the step it happens.
    static constexpr int kGraceSteps = 2;
    using Key = std::pair<std::uint64_t, std::uint64_t>;
    std::map<Key, Pair> pairs;

    // One step's touching collider pairs, sorted by key once collected. Kept
    // between steps with the object pairs so a step allocates nothing here.
    struct Touch {
        Key key;
        int seq;  // order found, so runs of one pair merge in Bullet's order
        ColliderEntry* a;
        ColliderEntry* b;
        std::array<ContactPoint, physicsimpl::kMaxReportedContacts> points;  // normals toward a
        int count = 0;
        bool paired = false;  // an existing pair goes on with it
    };
    std::vector<Touch> touches;
    std::vector<std::pair<const btCollisionObject*, const btCollisionObject*>> touching;
    Impl();
    ~Impl();

    static Key KeyOf(ColliderEntry* x, ColliderEntry* y) {
        auto a = x->col->InstanceId(), b = y->col->InstanceId();
        return a < b ? Key{a, b} : Key{b, a};
    }

    BodyEntry* FindBodyEntry(Collider& c, PhysicsWorld* self);
    void RemoveBodyFromWorld(BodyEntry& be);
    void DetachCollider(ColliderEntry& ce);

    // Shape in the object's unscaled frame (scale baked in); nullptr when degenerate.
    std::unique_ptr<btCollisionShape> MakeShape(ColliderEntry& ce);
    void RebuildCollider(ColliderEntry& ce, PhysicsWorld* self);
    btTransform ChildLocal(BodyEntry& be, ColliderEntry& ce, Vec3& pos, Quat& rot);
    void RebuildBody(BodyEntry& be);
    void ApplyMassAndMode(BodyEntry& be, bool force);

    void ApplyGravity(BodyEntry& be) {
        bool on = be.rb->useGravity_ && !be.rb->isKinematic_;
        be.body->setGravity(on ? physicsimpl::ToBt(gravity) : btVector3(0, 0, 0));
    }

    /// Moves a collider's own object to its transform; says whether it moved.
    bool PoseOwnObject(ColliderEntry& ce, bool force);
    void DropPairsOf(ColliderEntry& ce);

    // Brings Bullet up to date with the scene; `forStep` also hands over velocities and forces.
    void Sync(PhysicsWorld* self, bool forStep);
    void WriteBack();

    bool PairQualifies(ColliderEntry& a, ColliderEntry& b) const;

    struct ContactEvent {
        enum Type { kTriggerExit, kTriggerEnter, kCollisionEnter } type;
        Handle<Collider> a, b;
        std::vector<ContactPoint> points;  // normals toward a
        Vec3 velA{0.f}, velB{0.f};
    };
    std::vector<ContactEvent> CollectEvents();
    static void Deliver(const ContactEvent& ev);
};

}  // namespace engine::physics
