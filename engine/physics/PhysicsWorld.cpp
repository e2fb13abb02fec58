/*
 * Links scene components to their Bullet counterparts and drives the fixed step. Registering a
 * component only makes an entry and points the component's world_ and entry_ back at it; Sync
 * later brings Bullet in line with the entries. Unregistering must undo both sides before the
 * entry is freed, because pairs, colliders and Bullet itself refer to entries by raw pointer.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/physics/PhysicsWorldImpl.h"

#include "engine/core/GameObject.h"

namespace engine::physics {

using namespace physicsimpl;

PhysicsWorld::Impl::Impl() {
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    gravity = Physics::Gravity();
    world.setGravity(ToBt(gravity));
    matrixVersion = Physics::MatrixVersion();
}

// The entries are declared after the world and so die before it; their objects must leave it here,
// or it would keep pointers to freed memory. Clearing world_ lets components that outlive the
// world skip unregistering.
PhysicsWorld::Impl::~Impl() {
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

// Walks from the collider's own object up through its parents, so the nearest registered body
// wins. A body that is not registered here is passed over: with one on the parent and a registered
// one on the root, the root's is returned.
BodyEntry* PhysicsWorld::Impl::FindBodyEntry(Collider& c, PhysicsWorld* self) {
    for (Transform* t = &c.GetTransform(); t; t = t->Parent()) {
        for (auto& comp : t->Owner().Components()) {
            auto* rb = dynamic_cast<Rigidbody*>(comp.get());
            if (rb && rb->world_ == self && rb->entry_) return static_cast<BodyEntry*>(rb->entry_);
        }
    }
    return nullptr;
}

// --- PhysicsWorld ---------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() {
    if (Engine* e = Engine::TryGet()) e->RemoveSystem(this);
    impl_.reset();
}

PhysicsWorld& PhysicsWorld::Install() {
    Engine& e = Engine::Get();
    if (auto* w = e.FindSystem<PhysicsWorld>()) return *w;
    return e.AddOwnedSystem(std::make_unique<PhysicsWorld>());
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
    // The entry lives on the heap, so this raw pointer stays valid when the vector grows.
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
    // The new body may now be the nearest one above colliders that were registered earlier.
    impl_->reattachAll = true;
}

void PhysicsWorld::Unregister(Rigidbody& rb) {
    if (rb.world_ != this) return;
    auto* be = static_cast<BodyEntry*>(rb.entry_);
    impl_->RemoveBodyFromWorld(*be);
    // Colliders still attached must let go before the entry is erased; dirty has them rebuilt
    // without this body.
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

// Searches the hierarchy afresh instead of reading the entry's cached body, so the answer does not
// wait for a sync.
Rigidbody* PhysicsWorld::BodyOf(const Collider& c) const {
    BodyEntry* be = impl_->FindBodyEntry(const_cast<Collider&>(c), const_cast<PhysicsWorld*>(this));
    return be ? be->rb : nullptr;
}

void PhysicsWorld::FixedStep(float dt) {
    // Written as !(dt > 0) so that NaN is turned away too.
    if (!(dt > 0.f) || !std::isfinite(dt)) return;
    impl_->Sync(this, true);
    // Zero substeps makes Bullet advance by exactly dt, with no time carried over to the next
    // call.
    impl_->world.stepSimulation(dt, 0, dt);
    impl_->aabbsStale = true;
    impl_->WriteBack();
    // Callbacks may destroy or unregister colliders, so they run last, from a local list that
    // holds handles.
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

}  // namespace engine::physics
