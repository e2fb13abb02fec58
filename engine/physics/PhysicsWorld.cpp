#include "engine/physics/PhysicsWorld.h"

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

// A pair starts touching when a manifold point comes this close; it stops when
// Bullet drops the last point (a little beyond contact), so resting and sliding
// contacts do not flicker.
constexpr float kTouchDistance = 0.005f;
constexpr float kMaxQueryDistance = 1e5f;
constexpr int kMaxReportedContacts = 4;

btVector3 ToBt(const Vec3& v) { return {v.x, v.y, v.z}; }
Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion ToBt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
Quat FromBt(const btQuaternion& q) {
    Quat r;
    r.x = q.x();
    r.y = q.y();
    r.z = q.z();
    r.w = q.w();
    return r;
}
btTransform MakeBt(const Vec3& p, const Quat& q) { return btTransform(ToBt(q), ToBt(p)); }
bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool LayerInMask(int layer, LayerMask mask) { return layer >= 0 && layer < 32 && ((mask >> layer) & 1u) != 0; }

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

const btCollisionObject* ColliderEntry::BtObject() const {
    if (obj) return obj.get();
    if (body && childIndex >= 0) return body->body.get();
    return nullptr;
}

ObjInfo* InfoOf(const btCollisionObject* o) { return o ? static_cast<ObjInfo*>(o->getUserPointer()) : nullptr; }

// The collider a contact or hit belongs to: the object's own collider, or the
// compound child Bullet names by index.
ColliderEntry* Resolve(const btCollisionObject* o, int index) {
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
        return (a->layers & b->touches) != 0;
    }
};

void SendToReceivers(Collider& self, const std::function<void(Component&)>& fn) {
    GameObject* objs[2] = {self.gameObject(), nullptr};
    if (Rigidbody* rb = self.AttachedRigidbody(); rb && rb->gameObject() != objs[0]) objs[1] = rb->gameObject();
    for (GameObject* go : objs) {
        if (!go || !go->ActiveInHierarchy()) continue;
        auto comps = go->Components();  // copy: a handler may add or remove components
        for (auto& c : comps) {
            if (!c || c->IsDestroyPending() || !c->IsAwake()) continue;
            try {
                fn(*c);
            } catch (const std::exception& ex) {
                Log::Exception("Physics callback of '" + go->Name() + "' threw: " + ex.what());
            } catch (...) {
                Log::Exception("Physics callback of '" + go->Name() + "' threw");
            }
        }
    }
}

std::unique_ptr<PhysicsWorld> g_ownedWorld;

}  // namespace

struct PhysicsWorld::Impl {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    PairFilter filter;

    std::vector<std::unique_ptr<ColliderEntry>> colliders;  // registration order
    std::vector<std::unique_ptr<BodyEntry>> bodies;
    bool reattachAll = false;
    std::uint32_t matrixVersion = 0;
    Vec3 gravity{0.f};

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

    struct Touch {
        ColliderEntry* a;
        ColliderEntry* b;
        std::vector<ContactPoint> points;  // normals toward a
    };

    Impl() {
        broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
        gravity = Physics::Gravity();
        world.setGravity(ToBt(gravity));
        matrixVersion = Physics::MatrixVersion();
    }

    ~Impl() {
        for (auto& ce : colliders) {
            if (ce->obj) world.removeCollisionObject(ce->obj.get());
            ce->col->world_ = nullptr;
            ce->col->entry_ = nullptr;
        }
        for (auto& be : bodies) {
            if (be->inWorld) world.removeRigidBody(be->body.get());
            be->rb->world_ = nullptr;
            be->rb->entry_ = nullptr;
        }
    }

    static Key KeyOf(ColliderEntry* x, ColliderEntry* y) {
        auto a = x->col->InstanceId(), b = y->col->InstanceId();
        return a < b ? Key{a, b} : Key{b, a};
    }

    BodyEntry* FindBodyEntry(Collider& c, PhysicsWorld* self) {
        for (Transform* t = &c.GetTransform(); t; t = t->Parent()) {
            for (auto& comp : t->Owner().Components()) {
                auto* rb = dynamic_cast<Rigidbody*>(comp.get());
                if (rb && rb->world_ == self && rb->entry_) return static_cast<BodyEntry*>(rb->entry_);
            }
        }
        return nullptr;
    }

    void RemoveBodyFromWorld(BodyEntry& be) {
        if (be.inWorld) {
            world.removeRigidBody(be.body.get());
            be.inWorld = false;
        }
        be.dirty = true;
    }

    void DetachCollider(ColliderEntry& ce) {
        if (ce.obj) {
            world.removeCollisionObject(ce.obj.get());
            ce.obj.reset();
        }
        if (ce.body) {
            if (ce.childIndex >= 0) {
                RemoveBodyFromWorld(*ce.body);  // before its compound loses a child shape
                std::erase(ce.body->solids, &ce);
            }
            ce.body = nullptr;
        }
        ce.childIndex = -1;
        ce.owner = nullptr;
        ce.shape.reset();
        ce.meshIface.reset();
        ce.posed = false;
    }

    // Shape in the object's unscaled frame (scale baked in); nullptr when degenerate.
    std::unique_ptr<btCollisionShape> MakeShape(ColliderEntry& ce) {
        Collider& c = *ce.col;
        Transform& t = c.GetTransform();
        const Vec3 s = glm::abs(t.LossyScale());
        ce.centreOffset = c.Center() * s;
        switch (c.Shape()) {
        case ColliderShape::Box: {
            Vec3 half = glm::abs(static_cast<BoxCollider&>(c).Size()) * s * 0.5f;
            half = glm::max(half, Vec3(1e-3f));
            auto box = std::make_unique<btBoxShape>(ToBt(half));
            float minHalf = std::min({half.x, half.y, half.z});
            if (minHalf < 0.08f) box->setMargin(minHalf * 0.5f);
            return box;
        }
        case ColliderShape::Sphere: {
            float r = static_cast<SphereCollider&>(c).Radius() * std::max({s.x, s.y, s.z});
            return std::make_unique<btSphereShape>(std::max(r, 1e-4f));
        }
        case ColliderShape::Capsule: {
            auto& cap = static_cast<CapsuleCollider&>(c);
            int axis = static_cast<int>(cap.Direction());
            float axisScale = s[axis];
            float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
            float r = std::max(cap.Radius() * across, 1e-4f);
            float cyl = std::max(cap.Height() * axisScale - 2.f * r, 0.f);
            if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, cyl);
            if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, cyl);
            return std::make_unique<btCapsuleShape>(r, cyl);
        }
        case ColliderShape::Mesh: {
            auto& mesh = static_cast<MeshCollider&>(c);
            const auto& v = mesh.Vertices();
            const auto& idx = mesh.Indices();
            // Vertices in the object's unscaled frame: the full local matrix relative to its pose.
            Mat4 toFrame = glm::inverse(glm::translate(Mat4(1.f), t.Position()) * glm::mat4_cast(t.Rotation())) *
                           t.LocalToWorldMatrix();
            ce.meshVerts.clear();
            ce.meshIdx.clear();
            ce.meshVerts.reserve(v.size() * 3);
            for (const Vec3& p : v) {
                Vec3 q = Vec3(toFrame * Vec4(p, 1.f));
                ce.meshVerts.insert(ce.meshVerts.end(), {q.x, q.y, q.z});
            }
            int dropped = 0;
            const int nv = static_cast<int>(v.size());
            for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
                int a = idx[i], b = idx[i + 1], d = idx[i + 2];
                if (a < 0 || b < 0 || d < 0 || a >= nv || b >= nv || d >= nv) {
                    ++dropped;
                    continue;
                }
                ce.meshIdx.insert(ce.meshIdx.end(), {a, b, d});
            }
            if (dropped > 0 || idx.size() % 3 != 0)
                Log::Warning("MeshCollider on '" + c.GetGameObject().Name() + "': dropped " +
                             std::to_string(dropped) + " triangles with bad indices");
            if (ce.meshIdx.empty()) return nullptr;
            btIndexedMesh im;
            im.m_numTriangles = static_cast<int>(ce.meshIdx.size() / 3);
            im.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(ce.meshIdx.data());
            im.m_triangleIndexStride = 3 * sizeof(int);
            im.m_numVertices = nv;
            im.m_vertexBase = reinterpret_cast<const unsigned char*>(ce.meshVerts.data());
            im.m_vertexStride = 3 * sizeof(float);
            im.m_indexType = PHY_INTEGER;
            im.m_vertexType = PHY_FLOAT;
            ce.meshIface = std::make_unique<btTriangleIndexVertexArray>();
            ce.meshIface->addIndexedMesh(im, PHY_INTEGER);
            auto shape = std::make_unique<btBvhTriangleMeshShape>(ce.meshIface.get(), true);
            shape->setMargin(0.01f);
            return shape;
        }
        }
        return nullptr;
    }

    void RebuildCollider(ColliderEntry& ce, PhysicsWorld* self) {
        Collider& c = *ce.col;
        const bool wasTrigger = ce.trigger;
        DetachCollider(ce);
        Transform& t = c.GetTransform();
        ce.parent = t.Parent();
        ce.shapeVersion = c.shapeVersion_;
        ce.trigger = c.IsTrigger();
        ce.layer = c.GetGameObject().Layer();
        ce.scale = t.LossyScale();
        ce.layers = LayerInMask(ce.layer, kAllLayers) ? (1u << ce.layer) : 0u;
        ce.touches = Physics::CollisionMask(ce.layer);
        ce.dirty = false;
        if (wasTrigger != ce.trigger) DropPairsOf(ce);

        ce.body = FindBodyEntry(c, self);
        ce.shape = MakeShape(ce);
        if (!ce.shape) return;
        ce.owner = ce.body;
        if (ce.body && !ce.trigger && c.Shape() != ColliderShape::Mesh) {
            auto& solids = ce.body->solids;
            solids.insert(std::upper_bound(solids.begin(), solids.end(), &ce,
                                           [](ColliderEntry* x, ColliderEntry* y) {
                                               return x->col->InstanceId() < y->col->InstanceId();
                                           }),
                          &ce);
            RemoveBodyFromWorld(*ce.body);
            ce.childIndex = 0;  // set properly when the body rebuilds
            return;
        }
        ce.obj = std::make_unique<btCollisionObject>();
        ce.obj->setCollisionShape(ce.shape.get());
        int flags = ce.body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
        if (ce.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        ce.obj->setCollisionFlags(flags);
        ce.obj->setActivationState(DISABLE_DEACTIVATION);
        ce.obj->setUserPointer(static_cast<ObjInfo*>(&ce));
        ce.obj->setFriction(0.6f);
        PoseOwnObject(ce, true);
        world.addCollisionObject(ce.obj.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    }

    btTransform ChildLocal(BodyEntry& be, ColliderEntry& ce, Vec3& pos, Quat& rot) {
        Transform& bt = be.rb->GetTransform();
        Transform& ct = ce.col->GetTransform();
        if (&bt == &ct) {
            pos = ce.centreOffset;
            rot = Quat(1, 0, 0, 0);
        } else {
            Quat inv = glm::inverse(bt.Rotation());
            rot = glm::normalize(inv * ct.Rotation());
            pos = inv * (ct.Position() - bt.Position()) + rot * ce.centreOffset;
        }
        return MakeBt(pos, rot);
    }

    void RebuildBody(BodyEntry& be) {
        Rigidbody& rb = *be.rb;
        RemoveBodyFromWorld(be);
        be.dirty = false;
        auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(be.solids.size()));
        be.layers = 0;
        be.touches = 0;
        for (std::size_t i = 0; i < be.solids.size(); ++i) {
            ColliderEntry& ce = *be.solids[i];
            ce.childIndex = static_cast<int>(i);
            Vec3 p;
            Quat q;
            compound->addChildShape(ChildLocal(be, ce, p, q), ce.shape.get());
            ce.lastPos = p;
            ce.lastRot = q;
            ce.posed = true;
            be.layers |= ce.layers;
            be.touches |= ce.touches;
        }
        btCollisionShape* shape = be.solids.empty() ? static_cast<btCollisionShape*>(&be.empty) : compound.get();
        be.shapeOffset = Vec3(0.f);
        if (be.solids.size() == 1 && &be.solids[0]->col->GetTransform() == &rb.GetTransform()) {
            shape = be.solids[0]->shape.get();
            be.shapeOffset = be.solids[0]->centreOffset;
            compound.reset();
        }
        if (!be.body) {
            btRigidBody::btRigidBodyConstructionInfo info(rb.mass_, nullptr, shape, btVector3(0, 0, 0));
            info.m_friction = 0.6f;
            info.m_restitution = 0.f;
            info.m_angularDamping = 0.05f;
            be.body = std::make_unique<btRigidBody>(info);
            be.body->setUserPointer(static_cast<ObjInfo*>(&be));
            be.body->setActivationState(DISABLE_DEACTIVATION);
        } else {
            be.body->setCollisionShape(shape);
        }
        be.compound = std::move(compound);
        Transform& t = rb.GetTransform();
        be.lastPos = t.Position();
        be.lastRot = t.Rotation();
        btTransform tr = be.Pose(be.lastPos, be.lastRot);
        be.body->setWorldTransform(tr);
        be.body->setInterpolationWorldTransform(tr);
        ApplyMassAndMode(be, true);
        world.addRigidBody(be.body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        be.body->forceActivationState(DISABLE_DEACTIVATION);
        be.inWorld = true;
        ApplyGravity(be);
    }

    void ApplyMassAndMode(BodyEntry& be, bool force) {
        Rigidbody& rb = *be.rb;
        if (!force && be.kinematicApplied == rb.isKinematic_ && be.massVersion == rb.massVersion_) return;
        btRigidBody& body = *be.body;
        // Bullet sorts bodies into moving and static ones when they are added:
        // a mode change goes through removing and adding again.
        const bool readd = be.inWorld && !force;
        if (readd) world.removeRigidBody(&body);
        if (rb.isKinematic_) {
            body.setMassProps(0.f, btVector3(0, 0, 0));
            // Kinematic, not static: Bullet then derives its push velocity each step.
            body.setCollisionFlags((body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT) &
                                   ~btCollisionObject::CF_STATIC_OBJECT);
        } else {
            btVector3 inertia(0, 0, 0);
            if (!be.solids.empty()) body.getCollisionShape()->calculateLocalInertia(rb.mass_, inertia);
            body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
            body.setMassProps(rb.mass_, inertia);
        }
        body.updateInertiaTensor();
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        if (be.kinematicApplied != rb.isKinematic_) {
            // The mode changed: start from the transform, with no motion carried over.
            btTransform tr = be.Pose(rb.GetTransform().Position(), rb.GetTransform().Rotation());
            body.setWorldTransform(tr);
            body.setInterpolationWorldTransform(tr);
            body.setInterpolationLinearVelocity(btVector3(0, 0, 0));
            body.setInterpolationAngularVelocity(btVector3(0, 0, 0));
        }
        be.kinematicApplied = rb.isKinematic_;
        be.massVersion = rb.massVersion_;
        if (readd) {
            world.addRigidBody(&body, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
            body.forceActivationState(DISABLE_DEACTIVATION);
        }
        ApplyGravity(be);
    }

    void ApplyGravity(BodyEntry& be) {
        bool on = be.rb->useGravity_ && !be.rb->isKinematic_;
        be.body->setGravity(on ? ToBt(gravity) : btVector3(0, 0, 0));
    }

    void PoseOwnObject(ColliderEntry& ce, bool force) {
        Transform& t = ce.col->GetTransform();
        Vec3 p = t.Position();
        Quat q = t.Rotation();
        if (!force && ce.posed && p == ce.lastPos && q == ce.lastRot) return;
        ce.lastPos = p;
        ce.lastRot = q;
        ce.posed = true;
        Vec3 offset = ce.col->Shape() == ColliderShape::Mesh ? Vec3(0.f) : q * ce.centreOffset;
        ce.obj->setWorldTransform(MakeBt(p + offset, q));
    }

    void DropPairsOf(ColliderEntry& ce) {
        for (auto it = pairs.begin(); it != pairs.end();) {
            if (it->second.a == &ce || it->second.b == &ce) it = pairs.erase(it);
            else ++it;
        }
    }

    // Brings Bullet up to date with the scene; `forStep` also hands over velocities and forces.
    void Sync(PhysicsWorld* self, bool forStep, float dt) {
        if (Physics::MatrixVersion() != matrixVersion) {
            matrixVersion = Physics::MatrixVersion();
            for (auto& ce : colliders) ce->dirty = true;
        }
        Vec3 g = Physics::Gravity();
        if (g != gravity) {
            gravity = g;
            world.setGravity(ToBt(g));
            for (auto& be : bodies)
                if (be->body) ApplyGravity(*be);
        }
        // 1. colliders whose shape, layer, parent or body changed.
        for (auto& up : colliders) {
            ColliderEntry& ce = *up;
            if (ce.dirty) continue;
            Collider& c = *ce.col;
            Transform& t = c.GetTransform();
            if (t.Parent() != ce.parent || c.shapeVersion_ != ce.shapeVersion || c.IsTrigger() != ce.trigger ||
                c.GetGameObject().Layer() != ce.layer || t.LossyScale() != ce.scale ||
                (reattachAll && FindBodyEntry(c, self) != ce.body))
                ce.dirty = true;
        }
        reattachAll = false;
        for (auto& up : colliders)
            if (up->dirty) RebuildCollider(*up, self);
        for (auto& be : bodies)
            if (be->dirty) RebuildBody(*be);

        // 2. poses.
        for (auto& up : bodies) {
            BodyEntry& be = *up;
            Rigidbody& rb = *be.rb;
            btRigidBody& body = *be.body;
            ApplyMassAndMode(be, false);
            ApplyGravity(be);
            Transform& t = rb.GetTransform();
            Vec3 p = t.Position();
            Quat q = t.Rotation();
            if (rb.isKinematic_) {
                // Bullet derives the push velocity from the move between steps.
                body.setWorldTransform(be.Pose(p, q));
            } else if (p != be.lastPos || q != be.lastRot) {
                btTransform tr = be.Pose(p, q);
                body.setWorldTransform(tr);
                body.setInterpolationWorldTransform(tr);
            }
            be.lastPos = p;
            be.lastRot = q;
            bool childMoved = false;
            for (ColliderEntry* ce : be.solids) {
                if (!be.compound || &ce->col->GetTransform() == &t) continue;
                Vec3 lp;
                Quat lq;
                btTransform local = ChildLocal(be, *ce, lp, lq);
                if (lp == ce->lastPos && lq == ce->lastRot) continue;
                ce->lastPos = lp;
                ce->lastRot = lq;
                be.compound->updateChildTransform(ce->childIndex, local, false);
                childMoved = true;
            }
            if (childMoved && be.compound) be.compound->recalculateLocalAabb();
            if (!forStep) continue;
            const Vec3 lf = rb.LinearFactor(), af = rb.AngularFactor();
            body.setLinearFactor(ToBt(lf));
            body.setAngularFactor(ToBt(af));
            be.preVelocity = rb.Velocity();
            if (!rb.isKinematic_) {
                body.setLinearVelocity(ToBt(rb.velocity_ * lf));
                body.setAngularVelocity(ToBt(rb.angularVelocity_ * af));
                if (rb.pendingForce_ != Vec3(0.f)) body.applyCentralForce(ToBt(rb.pendingForce_));
                if (rb.pendingTorque_ != Vec3(0.f)) body.applyTorque(ToBt(rb.pendingTorque_));
                if (rb.pendingTorqueImpulse_ != Vec3(0.f)) body.applyTorqueImpulse(ToBt(rb.pendingTorqueImpulse_));
            }
            rb.pendingForce_ = Vec3(0.f);
            rb.pendingTorque_ = Vec3(0.f);
            rb.pendingTorqueImpulse_ = Vec3(0.f);
        }
        (void)dt;
        for (auto& up : colliders)
            if (up->obj) PoseOwnObject(*up, false);
        world.updateAabbs();
    }

    void WriteBack() {
        for (auto& up : bodies) {
            BodyEntry& be = *up;
            Rigidbody& rb = *be.rb;
            if (rb.isKinematic_ || !be.inWorld) continue;
            const btTransform& tr = be.body->getWorldTransform();
            Quat q = glm::normalize(FromBt(tr.getRotation()));
            Vec3 p = FromBt(tr.getOrigin()) - q * be.shapeOffset;
            Vec3 v = FromBt(be.body->getLinearVelocity());
            Vec3 w = FromBt(be.body->getAngularVelocity());
            if (!Finite(p) || !Finite(v) || !Finite(w)) {
                // A blown-up body (NaN or infinity) is put back where it was, at rest.
                Log::Error("Rigidbody on '" + rb.GetGameObject().Name() + "' left the valid range; reset");
                btTransform back = be.Pose(be.lastPos, be.lastRot);
                be.body->setWorldTransform(back);
                be.body->setInterpolationWorldTransform(back);
                rb.velocity_ = Vec3(0.f);
                rb.angularVelocity_ = Vec3(0.f);
                continue;
            }
            Transform& t = rb.GetTransform();
            t.SetPositionAndRotation(p, q);
            be.lastPos = t.Position();
            be.lastRot = t.Rotation();
            rb.velocity_ = v;
            rb.angularVelocity_ = w;
        }
    }

    bool PairQualifies(ColliderEntry& a, ColliderEntry& b) const {
        if (!LayerInMask(b.layer, Physics::CollisionMask(a.layer))) return false;
        if (a.trigger || b.trigger) {
            if (!a.body && !b.body) return false;
            return !(a.body && a.body == b.body);  // a trigger never reports its own body
        }
        auto dynamic = [](ColliderEntry& e) { return e.body && !e.body->rb->isKinematic_; };
        return dynamic(a) || dynamic(b);
    }

    struct Event {
        enum Type { kTriggerExit, kTriggerEnter, kCollisionEnter } type;
        Handle<Collider> a, b;
        std::vector<ContactPoint> points;  // normals toward a
        Vec3 velA{0.f}, velB{0.f};
    };

    std::vector<Event> CollectEvents() {
        std::map<Key, Touch> now;
        std::vector<std::pair<const btCollisionObject*, const btCollisionObject*>> touching;
        const int n = dispatcher.getNumManifolds();
        for (int i = 0; i < n; ++i) {
            btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            const btCollisionObject* o0 = m->getBody0();
            const btCollisionObject* o1 = m->getBody1();
            bool any = false;
            for (int j = 0; j < m->getNumContacts(); ++j) {
                const btManifoldPoint& pt = m->getContactPoint(j);
                any = true;  // a pair that touched stays in while Bullet keeps any point
                if (pt.getDistance() > kTouchDistance) continue;
                ColliderEntry* c0 = Resolve(o0, pt.m_index0);
                ColliderEntry* c1 = Resolve(o1, pt.m_index1);
                if (!c0 || !c1 || c0 == c1) continue;
                Key key = KeyOf(c0, c1);
                auto [it, fresh] = now.try_emplace(key);
                Touch& tch = it->second;
                if (fresh) {
                    bool c0First = c0->col->InstanceId() < c1->col->InstanceId();
                    tch.a = c0First ? c0 : c1;
                    tch.b = c0First ? c1 : c0;
                }
                if (static_cast<int>(tch.points.size()) < kMaxReportedContacts) {
                    // Bullet's normal points from body 1 toward body 0.
                    Vec3 nrm = FromBt(pt.m_normalWorldOnB);
                    if (tch.a != c0) nrm = -nrm;
                    Vec3 mid = (FromBt(pt.getPositionWorldOnA()) + FromBt(pt.getPositionWorldOnB())) * 0.5f;
                    tch.points.push_back({mid, nrm, pt.getDistance()});
                }
            }
            if (any) touching.emplace_back(std::min(o0, o1), std::max(o0, o1));
        }
        std::sort(touching.begin(), touching.end());
        auto objectsTouch = [&](const Pair& p) {
            const btCollisionObject* x = p.a->BtObject();
            const btCollisionObject* y = p.b->BtObject();
            if (!x || !y) return false;
            return std::binary_search(touching.begin(), touching.end(), std::make_pair(std::min(x, y), std::max(x, y)));
        };

        std::vector<Event> events;
        // Exits: the pair left, unless its two objects still touch somewhere (a
        // compound's shared manifold may not list every child every step).
        for (auto it = pairs.begin(); it != pairs.end();) {
            Pair& p = it->second;
            bool still = now.count(it->first) != 0 || objectsTouch(p);
            const bool qualifies = PairQualifies(*p.a, *p.b);
            if (still && qualifies) {
                p.missing = 0;
                ++it;
                continue;
            }
            auto compound = [](ColliderEntry* e) { return e->body && e->childIndex >= 0 && e->body->solids.size() > 1; };
            if (qualifies && (!p.trigger || compound(p.a) || compound(p.b)) && ++p.missing <= kGraceSteps) {
                ++it;
                continue;
            }
            if (p.trigger) events.push_back({Event::kTriggerExit, p.a->col, p.b->col, {}, {}, {}});
            it = pairs.erase(it);
        }
        for (auto& [key, tch] : now) {
            if (pairs.count(key)) continue;
            if (!PairQualifies(*tch.a, *tch.b)) continue;
            bool trig = tch.a->trigger || tch.b->trigger;
            pairs.emplace(key, Pair{tch.a, tch.b, trig, 0});
            Event ev{trig ? Event::kTriggerEnter : Event::kCollisionEnter, tch.a->col, tch.b->col, {}, {}, {}};
            if (!trig) {
                ev.points = std::move(tch.points);
                if (tch.a->body) ev.velA = tch.a->body->preVelocity;
                if (tch.b->body) ev.velB = tch.b->body->preVelocity;
            }
            events.push_back(std::move(ev));
        }
        std::stable_sort(events.begin(), events.end(),
                         [](const Event& x, const Event& y) { return x.type < y.type; });
        return events;
    }

    static void Deliver(const Event& ev) {
        Collider* a = ev.a.Get();
        Collider* b = ev.b.Get();
        // An earlier callback may have switched either side off.
        if (!a || !b || !a->world_ || !b->world_) return;
        if (ev.type == Event::kCollisionEnter) {
            auto make = [&](Collider& other, bool forA) {
                Collision c;
                c.collider = &other;
                c.rigidbody = other.AttachedRigidbody();
                c.gameObject = other.gameObject();
                c.layer = other.GetGameObject().Layer();
                c.contacts = ev.points;
                if (!forA)
                    for (auto& p : c.contacts) p.normal = -p.normal;
                c.relativeVelocity = forA ? ev.velA - ev.velB : ev.velB - ev.velA;
                return c;
            };
            Collision forA = make(*b, true);
            SendToReceivers(*a, [&](Component& comp) { comp.OnCollisionEnter(forA); });
            if (!ev.a.Get() || !ev.b.Get() || !a->world_ || !b->world_) return;
            Collision forB = make(*a, false);
            SendToReceivers(*b, [&](Component& comp) { comp.OnCollisionEnter(forB); });
            return;
        }
        const bool enter = ev.type == Event::kTriggerEnter;
        SendToReceivers(*a, [&](Component& comp) { enter ? comp.OnTriggerEnter(*b) : comp.OnTriggerExit(*b); });
        if (!ev.a.Get() || !ev.b.Get() || !a->world_ || !b->world_) return;
        SendToReceivers(*b, [&](Component& comp) { enter ? comp.OnTriggerEnter(*a) : comp.OnTriggerExit(*a); });
    }
};

// --- queries ----------------------------------------------------------------

namespace {

bool Better(float fraction, ColliderEntry* ce, float bestFraction, ColliderEntry* best) {
    if (fraction < bestFraction) return true;
    return fraction == bestFraction && best && ce->col->InstanceId() < best->col->InstanceId();
}

bool ObjectMayMatch(const btBroadphaseProxy* proxy, LayerMask mask, QueryTriggers triggers) {
    ObjInfo* info = InfoOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    if (!info || (info->layers & mask) == 0) return false;
    if (triggers == QueryTriggers::Ignore && info->kind == ObjInfo::kCollider &&
        static_cast<ColliderEntry*>(info)->trigger)
        return false;
    return true;
}

bool EntryMatches(const ColliderEntry* ce, LayerMask mask, QueryTriggers triggers) {
    return ce && LayerInMask(ce->layer, mask) && !(triggers == QueryTriggers::Ignore && ce->trigger);
}

struct RayCallback : btCollisionWorld::RayResultCallback {
    LayerMask mask;
    QueryTriggers triggers;
    ColliderEntry* best = nullptr;
    btVector3 normal;
    RayCallback(LayerMask m, QueryTriggers t) : mask(m), triggers(t) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return ObjectMayMatch(proxy, mask, triggers); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : 0;
        ColliderEntry* ce = Resolve(r.m_collisionObject, index);
        if (!EntryMatches(ce, mask, triggers) || !Better(r.m_hitFraction, ce, m_closestHitFraction, best))
            return m_closestHitFraction;
        best = ce;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        normal = normalInWorldSpace ? r.m_hitNormalLocal
                                    : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return m_closestHitFraction;
    }
};

struct SweepCallback : btCollisionWorld::ConvexResultCallback {
    LayerMask mask;
    QueryTriggers triggers;
    ColliderEntry* best = nullptr;
    btVector3 point, normal;
    SweepCallback(LayerMask m, QueryTriggers t) : mask(m), triggers(t) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return ObjectMayMatch(proxy, mask, triggers); }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : 0;
        ColliderEntry* ce = Resolve(r.m_hitCollisionObject, index);
        if (!EntryMatches(ce, mask, triggers) || !Better(r.m_hitFraction, ce, m_closestHitFraction, best))
            return m_closestHitFraction;
        best = ce;
        m_closestHitFraction = r.m_hitFraction;
        point = r.m_hitPointLocal;  // Bullet gives this one in world space
        normal = normalInWorldSpace ? r.m_hitNormalLocal
                                    : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return m_closestHitFraction;
    }
};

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
        if (cp.getDistance() > 0.f) return 0;
        const bool queryIsA = w0->getCollisionObject() == query;
        ColliderEntry* ce = queryIsA ? Resolve(w1->getCollisionObject(), index1) : Resolve(w0->getCollisionObject(), index0);
        if (!EntryMatches(ce, mask, triggers)) return 0;
        Vec3 p = FromBt(queryIsA ? cp.getPositionWorldOnB() : cp.getPositionWorldOnA());
        Vec3 nrm = FromBt(queryIsA ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB);
        for (auto& f : found) {
            if (f.ce != ce) continue;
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
    hit.normal = len > 1e-6f ? normal / len : Vec3(0, 1, 0);
    hit.distance = distance;
    hit.collider = ce->col;
    hit.rigidbody = ce->col->AttachedRigidbody();
    hit.gameObject = ce->col->gameObject();
}

bool CheckRay(const Vec3& origin, const Vec3& direction, float& maxDistance, Vec3& dir) {
    if (!Finite(origin) || !Finite(direction) || std::isnan(maxDistance) || maxDistance <= 0.f) return false;
    float len = glm::length(direction);
    if (len < 1e-8f) return false;
    dir = direction / len;
    maxDistance = std::min(maxDistance, kMaxQueryDistance);
    return true;
}

}  // namespace

// --- PhysicsWorld ---------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() {
    if (Engine* e = Engine::TryGet()) e->RemoveSystem(this);
    impl_.reset();
}

PhysicsWorld& PhysicsWorld::Install() {
    Engine& e = Engine::Get();
    if (auto* w = e.FindSystem<PhysicsWorld>()) return *w;
    // A world left from an earlier engine is empty by now: that engine's
    // teardown switched every collider off.
    g_ownedWorld.reset();
    g_ownedWorld = std::make_unique<PhysicsWorld>();
    e.AddSystem(g_ownedWorld.get());
    return *g_ownedWorld;
}

PhysicsWorld* PhysicsWorld::Find() {
    Engine* e = Engine::TryGet();
    return e ? e->FindSystem<PhysicsWorld>() : nullptr;
}

std::size_t PhysicsWorld::BodyCount() const { return impl_->bodies.size(); }
std::size_t PhysicsWorld::ColliderCount() const { return impl_->colliders.size(); }
std::size_t PhysicsWorld::ContactPairCount() const { return impl_->pairs.size(); }

void PhysicsWorld::Register(Collider& c) {
    if (c.world_ == this) return;
    if (c.world_) c.world_->Unregister(c);
    auto ce = std::make_unique<ColliderEntry>();
    ce->col = &c;
    c.world_ = this;
    c.entry_ = ce.get();
    impl_->colliders.push_back(std::move(ce));
}

void PhysicsWorld::Unregister(Collider& c) {
    if (c.world_ != this) return;
    auto* ce = static_cast<ColliderEntry*>(c.entry_);
    impl_->DetachCollider(*ce);
    impl_->DropPairsOf(*ce);  // switching off sends no exit
    std::erase_if(impl_->colliders, [&](auto& p) { return p.get() == ce; });
    c.world_ = nullptr;
    c.entry_ = nullptr;
}

void PhysicsWorld::Register(Rigidbody& rb) {
    if (rb.world_ == this) return;
    if (rb.world_) rb.world_->Unregister(rb);
    auto be = std::make_unique<BodyEntry>();
    be->rb = &rb;
    rb.world_ = this;
    rb.entry_ = be.get();
    impl_->bodies.push_back(std::move(be));
    impl_->reattachAll = true;
}

void PhysicsWorld::Unregister(Rigidbody& rb) {
    if (rb.world_ != this) return;
    auto* be = static_cast<BodyEntry*>(rb.entry_);
    impl_->RemoveBodyFromWorld(*be);
    for (auto& ce : impl_->colliders) {
        if (ce->body != be) continue;
        impl_->DetachCollider(*ce);
        ce->dirty = true;
    }
    std::erase_if(impl_->bodies, [&](auto& p) { return p.get() == be; });
    rb.world_ = nullptr;
    rb.entry_ = nullptr;
    impl_->reattachAll = true;
}

Rigidbody* PhysicsWorld::BodyOf(const Collider& c) const {
    BodyEntry* be = impl_->FindBodyEntry(const_cast<Collider&>(c), const_cast<PhysicsWorld*>(this));
    return be ? be->rb : nullptr;
}

void PhysicsWorld::FixedStep(float dt) {
    if (!(dt > 0.f) || !std::isfinite(dt)) return;
    impl_->Sync(this, true, dt);
    impl_->world.stepSimulation(dt, 0, dt);
    impl_->WriteBack();
    auto events = impl_->CollectEvents();
    for (const auto& ev : events) Impl::Deliver(ev);
}

void PhysicsWorld::OnObjectDestroyed(GameObject& obj) {
    // Normally the object's colliders left when it was switched off; an object
    // that was never active may still be listed if it was registered earlier.
    for (auto& comp : obj.Components()) {
        if (auto* c = dynamic_cast<Collider*>(comp.get())) Unregister(*c);
        if (auto* rb = dynamic_cast<Rigidbody*>(comp.get())) Unregister(*rb);
    }
}

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                           LayerMask mask, QueryTriggers triggers) {
    Vec3 dir;
    if (!CheckRay(origin, direction, maxDistance, dir)) return false;
    impl_->Sync(this, false, 0.f);
    btVector3 from = ToBt(origin), to = ToBt(origin + dir * maxDistance);
    RayCallback cb(mask, triggers);
    impl_->world.rayTest(from, to, cb);
    if (!cb.best) return false;
    float f = cb.m_closestHitFraction;
    FillHit(hit, cb.best, origin + dir * (maxDistance * f), FromBt(cb.normal), maxDistance * f);
    return true;
}

bool PhysicsWorld::SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit,
                              float maxDistance, LayerMask mask, QueryTriggers triggers) {
    Vec3 dir;
    if (!CheckRay(origin, direction, maxDistance, dir)) return false;
    if (!(radius > 0.f) || !std::isfinite(radius)) return Raycast(origin, dir, hit, maxDistance, mask, triggers);
    impl_->Sync(this, false, 0.f);
    btSphereShape sphere(radius);
    btTransform from(btQuaternion::getIdentity(), ToBt(origin));
    btTransform to(btQuaternion::getIdentity(), ToBt(origin + dir * maxDistance));
    SweepCallback cb(mask, triggers);
    impl_->world.convexSweepTest(&sphere, from, to, cb, 0.f);
    if (!cb.best) return false;
    FillHit(hit, cb.best, FromBt(cb.point), FromBt(cb.normal), maxDistance * cb.m_closestHitFraction);
    return true;
}

std::vector<OverlapHit> PhysicsWorld::OverlapSphere(const Vec3& centre, float radius, LayerMask mask,
                                                    QueryTriggers triggers) {
    std::vector<OverlapHit> out;
    if (!Finite(centre) || !(radius > 0.f) || !std::isfinite(radius)) return out;
    impl_->Sync(this, false, 0.f);
    btSphereShape sphere(radius);
    btCollisionObject query;
    query.setCollisionShape(&sphere);
    query.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(centre)));
    OverlapCallback cb(&query, mask, triggers);
    impl_->world.contactTest(&query, cb);
    std::sort(cb.found.begin(), cb.found.end(),
              [](auto& x, auto& y) { return x.ce->col->InstanceId() < y.ce->col->InstanceId(); });
    for (auto& f : cb.found) {
        float len = glm::length(f.normal);
        out.push_back({f.point, len > 1e-6f ? f.normal / len : Vec3(0, 1, 0), f.ce->col, f.ce->col->gameObject()});
    }
    return out;
}

}  // namespace engine
