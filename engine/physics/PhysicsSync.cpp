// Keeping Bullet in step with the scene: rebuilds, poses, hand-over and write-back.
#include "engine/physics/PhysicsWorldImpl.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine::physics {

using namespace physicsimpl;

// Takes the body out of the world but keeps its btRigidBody. The dirty flag makes Sync rebuild it
// and add it again, and calling this for a body that is already out only sets that flag.
void PhysicsWorld::Impl::RemoveBodyFromWorld(BodyEntry& be) {
    if (be.inWorld) {
        world.removeRigidBody(be.body.get());
        be.inWorld = false;
    }
    be.dirty = true;
}

// Undoes either route of RebuildCollider. The object or body leaves the world first, then the
// shape goes, and last the mesh interface that the shape reads from; another order would leave
// Bullet with dangling pointers.
void PhysicsWorld::Impl::DetachCollider(ColliderEntry& ce) {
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

// Records the values that Sync later compares to notice changes, builds the shape and then takes
// one of two routes. A solid collider under a body, unless it is a mesh, joins that body's solids.
// A trigger, a mesh or a collider without a body gets a collision object of its own.
void PhysicsWorld::Impl::RebuildCollider(ColliderEntry& ce, PhysicsWorld* self) {
    Collider& c = *ce.col;
    const bool wasTrigger = ce.trigger;
    DetachCollider(ce);
    Transform& t = c.GetTransform();
    ce.parent = t.Parent();
    ce.shapeVersion = c.shapeVersion_;
    ce.trigger = c.IsTrigger();
    ce.layer = c.GetGameObject().Layer();
    ce.scale = t.LossyScale();
    // Shifting by 32 or more is undefined, so a layer that fails the test gets no bit and matches
    // no query mask.
    ce.layers = LayerInMask(ce.layer, kAllLayers) ? (1u << ce.layer) : 0u;
    ce.touches = Physics::CollisionMask(ce.layer);
    if (ce.trigger) ce.touches &= ~c.TriggerExcludeLayers();
    // Cleared before the shape is made, so a collider with a degenerate shape waits for its next
    // change and is not retried at each Sync.
    ce.dirty = false;
    if (wasTrigger != ce.trigger) DropPairsOf(ce);

    ce.body = FindBodyEntry(c, self);
    ce.shape = MakeShape(ce);
    if (!ce.shape) return;
    ce.owner = ce.body;
    if (ce.body && !ce.trigger && c.Shape() != ColliderShape::Mesh) {
        auto& solids = ce.body->solids;
        // Kept sorted by instance id, so the child order in the compound does not depend on which
        // collider was rebuilt first.
        solids.insert(std::upper_bound(solids.begin(), solids.end(), &ce,
                                       [](ColliderEntry* x, ColliderEntry* y) {
                                           return x->col->InstanceId() < y->col->InstanceId();
                                       }),
                      &ce);
        RemoveBodyFromWorld(*ce.body);
        // Zero or more marks the collider as one of the body's solids, so a DetachCollider before
        // that rebuild still removes it from the list.
        ce.childIndex = 0;  // set properly when the body rebuilds
        return;
    }
    ce.obj = std::make_unique<btCollisionObject>();
    ce.obj->setCollisionShape(ce.shape.get());
    // An object of its own under a body has to follow a moving transform, so it is kinematic;
    // without a body it is static. For a trigger the extra flag lets Bullet find contacts without
    // pushing anything.
    int flags = ce.body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (ce.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    ce.obj->setCollisionFlags(flags);
    ce.obj->setActivationState(DISABLE_DEACTIVATION);
    // A void pointer keeps no type, so the entry is converted to ObjInfo first. RebuildBody does
    // the same, which gives both kinds of entry one common type to read back.
    ce.obj->setUserPointer(static_cast<ObjInfo*>(&ce));
    ce.obj->setFriction(0.6f);
    PoseOwnObject(ce, true);
    world.addCollisionObject(ce.obj.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
}

// Returns the shape's pose in the body's frame, and also hands out position and rotation so that
// callers can store them and notice later moves. With no rotation, a body at x = 10 and a collider
// at x = 12 with a centre offset of 1 give x = 3.
btTransform PhysicsWorld::Impl::ChildLocal(BodyEntry& be, ColliderEntry& ce, Vec3& pos, Quat& rot) {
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

// Joins the current solids into one shape, creates the btRigidBody or reuses it, and puts it in
// the world. The solids need finished shapes, so Sync runs this after it has rebuilt the
// colliders.
void PhysicsWorld::Impl::RebuildBody(BodyEntry& be) {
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
    // A single solid on the body's own object needs no compound. There is then no child transform
    // to hold its centre offset, so shapeOffset takes it and WriteBack subtracts it again. A body
    // without solids uses the empty shape.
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
    // The old compound is released here, after the body has been given its new shape. Doing it
    // earlier would leave the body pointing at a freed shape.
    be.compound = std::move(compound);
    Transform& t = rb.GetTransform();
    be.lastPos = t.Position();
    be.lastRot = t.Rotation();
    btTransform tr = be.Pose(be.lastPos, be.lastRot);
    be.body->setWorldTransform(tr);
    // Bullet derives kinematic motion from the difference between these two transforms, so they
    // must start equal.
    be.body->setInterpolationWorldTransform(tr);
    // Forced because the new shape needs a new inertia even if mass and mode are unchanged. It
    // comes before addRigidBody, since Bullet reads the mode flags at that moment.
    ApplyMassAndMode(be, true);
    world.addRigidBody(be.body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    be.body->forceActivationState(DISABLE_DEACTIVATION);
    be.inWorld = true;
    // addRigidBody gives a moving body the world's gravity, so the body's own setting has to be
    // applied afterwards.
    ApplyGravity(be);
}

// Returns early while mode and mass version match what was last applied, so Sync can call it for
// each body. RebuildBody passes force and does the adding itself, which is why nothing is taken
// out and added again in that case.
void PhysicsWorld::Impl::ApplyMassAndMode(BodyEntry& be, bool force) {
    Rigidbody& rb = *be.rb;
    if (!force && be.kinematicApplied == rb.isKinematic_ && be.massVersion == rb.massVersion_) return;
    btRigidBody& body = *be.body;
    // Bullet sorts bodies into moving and static ones when they are added:
    // a mode change goes through removing and adding again.
    const bool readd = be.inWorld && !force;
    if (readd) world.removeRigidBody(&body);
    if (rb.isKinematic_) {
        // Mass 0 makes the body immovable for contacts. It also makes Bullet set the static flag,
        // so the flags must be corrected after this call.
        body.setMassProps(0.f, btVector3(0, 0, 0));
        // Kinematic, not static: Bullet then derives its push velocity each step.
        body.setCollisionFlags((body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT) &
                               ~btCollisionObject::CF_STATIC_OBJECT);
    } else {
        btVector3 inertia(0, 0, 0);
        // Without solids the inertia stays zero, which Bullet treats as infinite, so torque does
        // not turn the body.
        if (!be.solids.empty()) body.getCollisionShape()->calculateLocalInertia(rb.mass_, inertia);
        body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setMassProps(rb.mass_, inertia);
    }
    body.updateInertiaTensor();
    // No motion is lost for a dynamic body: a Sync for a step sets both velocities again from the
    // Rigidbody.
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

// Moves a collider's own object to its transform and says whether it moved. The version check
// comes first and skips reading the pose; if the version changed but position and rotation are
// equal, that still counts as not moved.
bool PhysicsWorld::Impl::PoseOwnObject(ColliderEntry& ce, bool force) {
    Transform& t = ce.col->GetTransform();
    if (!force && ce.posed && t.PoseVersion() == ce.poseSeen) return false;
    ce.poseSeen = t.PoseVersion();
    Vec3 p = t.Position();
    Quat q = t.Rotation();
    if (!force && ce.posed && p == ce.lastPos && q == ce.lastRot) return false;
    ce.lastPos = p;
    ce.lastRot = q;
    ce.posed = true;
    // A mesh has its vertices placed in the object's frame already, so no centre offset is added.
    Vec3 offset = ce.col->Shape() == ColliderShape::Mesh ? Vec3(0.f) : q * ce.centreOffset;
    ce.obj->setWorldTransform(MakeBt(p + offset, q));
    return true;
}

// Brings Bullet up to date with the scene; `forStep` also hands over velocities and forces.
void PhysicsWorld::Impl::Sync(PhysicsWorld* self, bool forStep) {
    // A rebuild also renews the touches mask of each collider, and a rebuilt solid marks its body
    // dirty, so the body's combined mask follows.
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
    // 1. colliders whose shape, layer, parent or body changed; the others with
    // an object of their own follow their transform (in the same pass, so each
    // collider is visited once a step).
    bool moved = false;  // anything whose collision box a query must see anew
    for (auto& up : colliders) {
        ColliderEntry& ce = *up;
        if (ce.dirty) continue;
        Collider& c = *ce.col;
        Transform& t = c.GetTransform();
        bool rescaled = false;
        // The scale is read only after the pose version has moved. scaleSeen is separate from
        // poseSeen because solids of a body do not go through PoseOwnObject, which is what updates
        // poseSeen.
        if (t.PoseVersion() != ce.scaleSeen) {
            ce.scaleSeen = t.PoseVersion();
            rescaled = t.LossyScale() != ce.scale;
        }
        // The body lookup runs only while reattachAll is set. PoseOwnObject is reached only if
        // nothing else changed, since a rebuild poses the object anyway.
        if (t.Parent() != ce.parent || c.shapeVersion_ != ce.shapeVersion || c.IsTrigger() != ce.trigger ||
            c.GetGameObject().Layer() != ce.layer || rescaled || (reattachAll && FindBodyEntry(c, self) != ce.body))
            ce.dirty = true;
        else if (ce.obj && PoseOwnObject(ce, false))
            moved = true;
    }
    reattachAll = false;
    // Colliders come before bodies: rebuilding a solid marks its body dirty, and the next loop
    // then finds the finished shape.
    for (auto& up : colliders)
        if (up->dirty) {
            RebuildCollider(*up, self);
            moved = true;
        }
    for (auto& be : bodies)
        if (be->dirty) {
            RebuildBody(*be);
            moved = true;
        }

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
        if (p != be.lastPos || q != be.lastRot) moved = true;
        if (rb.isKinematic_) {
            // Bullet derives the push velocity from the move between steps.
            body.setWorldTransform(be.Pose(p, q));
        } else if (p != be.lastPos || q != be.lastRot) {
            // The transform differs from the pose last seen here or written by WriteBack, so
            // something else moved the body. It is a jump, and setting both transforms keeps
            // Bullet from interpolating across it.
            btTransform tr = be.Pose(p, q);
            body.setWorldTransform(tr);
            body.setInterpolationWorldTransform(tr);
        }
        be.lastPos = p;
        be.lastRot = q;
        bool childMoved = false;
        for (ColliderEntry* ce : be.solids) {
            // A solid on the body's own object cannot move relative to it, and without a compound
            // there is no child pose to update.
            if (!be.compound || &ce->col->GetTransform() == &t) continue;
            Vec3 lp;
            Quat lq;
            btTransform local = ChildLocal(be, *ce, lp, lq);
            if (lp == ce->lastPos && lq == ce->lastRot) continue;
            ce->lastPos = lp;
            ce->lastRot = lq;
            // Passing false puts off the box calculation, which is then done once after the loop
            // however many children moved.
            be.compound->updateChildTransform(ce->childIndex, local, false);
            childMoved = true;
        }
        if (childMoved && be.compound) {
            be.compound->recalculateLocalAabb();
            moved = true;
        }
        if (!forStep) continue;
        const Vec3 lf = rb.LinearFactor(), af = rb.AngularFactor();
        body.setLinearFactor(ToBt(lf));
        body.setAngularFactor(ToBt(af));
        be.preVelocity = rb.Velocity();
        if (!rb.isKinematic_) {
            // The factors remove locked axes: velocity (2, 3, 4) with factor (1, 0, 1) goes in as
            // (2, 0, 4).
            body.setLinearVelocity(ToBt(rb.velocity_ * lf));
            body.setAngularVelocity(ToBt(rb.angularVelocity_ * af));
            if (rb.pendingForce_ != Vec3(0.f)) body.applyCentralForce(ToBt(rb.pendingForce_));
            if (rb.pendingTorque_ != Vec3(0.f)) body.applyTorque(ToBt(rb.pendingTorque_));
            if (rb.pendingTorqueImpulse_ != Vec3(0.f)) body.applyTorqueImpulse(ToBt(rb.pendingTorqueImpulse_));
        }
        // Cleared for kinematic bodies too, so forces added in that mode do not all act at once
        // when the body becomes dynamic. A Sync for a query has already moved on above and leaves
        // them in place.
        rb.pendingForce_ = Vec3(0.f);
        rb.pendingTorque_ = Vec3(0.f);
        rb.pendingTorqueImpulse_ = Vec3(0.f);
    }
    // The step recomputes every collision box itself; a query between steps
    // needs them fresh only after a step or a move.
    if (forStep) return;
    if (moved || aabbsStale) world.updateAabbs();
    aabbsStale = false;
}

// Copies the result of a step into the transforms and Rigidbody velocities. Kinematic bodies are
// left out because their transform drives Bullet and not the other way round.
void PhysicsWorld::Impl::WriteBack() {
    for (auto& up : bodies) {
        BodyEntry& be = *up;
        Rigidbody& rb = *be.rb;
        if (rb.isKinematic_ || !be.inWorld) continue;
        const btTransform& tr = be.body->getWorldTransform();
        Quat q = glm::normalize(FromBt(tr.getRotation()));
        // Bullet's origin sits at the shape's centre when a single solid is used directly. With
        // offset (0, 1, 0), no rotation and an origin at y = 5, the object goes to y = 4.
        Vec3 p = FromBt(tr.getOrigin()) - q * be.shapeOffset;
        Vec3 v = FromBt(be.body->getLinearVelocity());
        Vec3 w = FromBt(be.body->getAngularVelocity());
        if (!Finite(p) || !Finite(v) || !Finite(w)) {
            // A blown-up body (NaN or infinity) is put back where it was, at rest.
            Log::Error("Rigidbody on '" + rb.GetGameObject().Name() + "' left the valid range; reset");
            // lastPos and lastRot hold the pose that Sync last handed over; the scene's transform
            // is not touched, so both sides agree again.
            btTransform back = be.Pose(be.lastPos, be.lastRot);
            be.body->setWorldTransform(back);
            be.body->setInterpolationWorldTransform(back);
            rb.velocity_ = Vec3(0.f);
            rb.angularVelocity_ = Vec3(0.f);
            continue;
        }
        Transform& t = rb.GetTransform();
        t.SetPositionAndRotation(p, q);
        // Read back instead of storing p and q, because the transform may return slightly
        // different values after rounding. Sync compares exactly and would take the difference for
        // a move made by someone else.
        be.lastPos = t.Position();
        be.lastRot = t.Rotation();
        rb.velocity_ = v;
        rb.angularVelocity_ = w;
    }
}

}  // namespace engine::physics
