// Touching pairs tracked across steps, and the enter/exit callbacks they raise.
#include "engine/physics/PhysicsWorldImpl.h"

#include <algorithm>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine::physics {

using namespace physicsimpl;

namespace {

// Calls fn on the components of the collider's own object, then on those of its body's object if
// that is a different one. When both are the same object the second slot stays null, so no
// component is called twice. An exception is logged and the remaining components still get their
// call.
void SendToReceivers(Collider& self, const std::function<void(Component&)>& fn) {
    GameObject* objs[2] = {&self.GetGameObject(), nullptr};
    if (Rigidbody* rb = self.AttachedRigidbody(); rb && &rb->GetGameObject() != objs[0]) objs[1] = &rb->GetGameObject();
    for (GameObject* go : objs) {
        if (!go || !go->ActiveInHierarchy()) continue;
        auto comps = go->Components();  // copy: a handler may add or remove components
        for (auto& c : comps) {
            // The copied list can hold components that an earlier handler has since marked for
            // destruction, so their state is checked right before each call.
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

}  // namespace

// Forgets the collider's pairs without raising exits. RebuildCollider uses it when a collider
// turns from solid to trigger or back, because the trigger flag stored in the pair no longer fits.
// If the two still touch, the next collection raises a new enter of the right kind.
void PhysicsWorld::Impl::DropPairsOf(ColliderEntry& ce) {
    for (auto it = pairs.begin(); it != pairs.end();) {
        if (it->second.a == &ce || it->second.b == &ce) it = pairs.erase(it);
        else ++it;
    }
}

// Says whether a touching pair may raise events. A trigger pair needs a body on at least one side,
// and a solid pair needs a body that is not kinematic. CollectEvents asks this again for pairs it
// already knows, so a change of layer or mode ends them even while the shapes still touch.
bool PhysicsWorld::Impl::PairQualifies(ColliderEntry& a, ColliderEntry& b) const {
    if (!LayerInMask(b.layer, Physics::CollisionMask(a.layer))) return false;
    if (a.trigger || b.trigger) {
        if ((a.trigger && LayerInMask(b.layer, a.col->TriggerExcludeLayers())) ||
            (b.trigger && LayerInMask(a.layer, b.col->TriggerExcludeLayers())))
            return false;
        if (!a.body && !b.body) return false;
        return !(a.body && a.body == b.body);  // a trigger never reports its own body
    }
    auto dynamic = [](ColliderEntry& e) { return e.body && !e.body->rb->isKinematic_; };
    return dynamic(a) || dynamic(b);
}

// Gathers the contacts from Bullet's manifolds into touches, compares them with the stored pairs
// to find exits, then turns the touches left over into enters. The pairs map carries the state
// from one step to the next, which is why a lasting contact raises a single enter.
std::vector<PhysicsWorld::Impl::ContactEvent> PhysicsWorld::Impl::CollectEvents() {
    touches.clear();
    touching.clear();
    const int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        bool any = false;
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            any = true;  // a pair that touched stays in while Bullet keeps any point
            // A farther point cannot start a pair, yet it has already set any above. Starting is
            // therefore stricter than staying, and a pair hovering around the threshold does not
            // flicker between enter and exit.
            if (pt.getDistance() > kTouchDistance) continue;
            // One manifold covers two Bullet objects, and a compound body holds several colliders,
            // so the colliders are looked up for each point and not once per manifold.
            ColliderEntry* c0 = Resolve(o0, pt.m_index0);
            ColliderEntry* c1 = Resolve(o1, pt.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            Key key = KeyOf(c0, c1);
            // Points of one pair mostly come in a run; other runs merge after sorting.
            if (touches.empty() || touches.back().key != key) {
                // Side a is the collider with the lower instance id, whichever way round Bullet
                // lists the objects. The second field, seq, numbers the runs so that the sort
                // below can keep their order, as std::sort is not stable.
                bool c0First = c0->col->InstanceId() < c1->col->InstanceId();
                touches.push_back({key, static_cast<int>(touches.size()), c0First ? c0 : c1, c0First ? c1 : c0, {}, 0});
            }
            Touch& tch = touches.back();
            if (tch.count < kMaxReportedContacts) {
                // Bullet's normal points from body 1 toward body 0.
                Vec3 nrm = FromBt(pt.m_normalWorldOnB);
                // Stored normals point toward side a. When a is c1, Bullet's normal points the
                // other way and is flipped.
                if (tch.a != c0) nrm = -nrm;
                // Halfway between the two surface points: at a separation of -0.02 it lies 0.01
                // from each.
                Vec3 mid = (FromBt(pt.getPositionWorldOnA()) + FromBt(pt.getPositionWorldOnB())) * 0.5f;
                tch.points[static_cast<std::size_t>(tch.count++)] = {mid, nrm, pt.getDistance()};
            }
        }
        // The lower pointer goes first, just as objectsTouch builds its search key; otherwise the
        // binary search would miss the entry.
        if (any) touching.emplace_back(std::min(o0, o1), std::max(o0, o1));
    }
    // By key, runs of one pair merged in the order Bullet listed them (the first
    // kMaxReportedContacts points of the pair).
    std::sort(touches.begin(), touches.end(),
              [](const Touch& x, const Touch& y) { return x.key != y.key ? x.key < y.key : x.seq < y.seq; });
    // Compacts in place, with r reading and w counting the finished entries. Runs with keys A, A,
    // B end as A, B and w = 2; the second A run only adds points to the first until the limit is
    // reached.
    std::size_t w = 0;
    for (std::size_t r = 0; r < touches.size(); ++r) {
        if (w > 0 && touches[w - 1].key == touches[r].key) {
            Touch& into = touches[w - 1];
            for (int k = 0; k < touches[r].count && into.count < kMaxReportedContacts; ++k)
                into.points[static_cast<std::size_t>(into.count++)] = touches[r].points[static_cast<std::size_t>(k)];
            continue;
        }
        if (w != r) touches[w] = touches[r];
        ++w;
    }
    touches.resize(w);
    std::sort(touching.begin(), touching.end());
    auto objectsTouch = [&](const Pair& p) {
        const btCollisionObject* x = p.a->BtObject();
        const btCollisionObject* y = p.b->BtObject();
        if (!x || !y) return false;
        return std::binary_search(touching.begin(), touching.end(), std::make_pair(std::min(x, y), std::max(x, y)));
    };

    std::vector<ContactEvent> events;
    // Exits: the pair left, unless its two objects still touch somewhere (a
    // compound's shared manifold may not list every child every step). Pairs and
    // touches are both in key order: one walk matches them.
    auto now = touches.begin();
    for (auto it = pairs.begin(); it != pairs.end();) {
        Pair& p = it->second;
        while (now != touches.end() && now->key < it->first) ++now;
        Touch* same = now != touches.end() && now->key == it->first ? &*now : nullptr;
        bool still = same || objectsTouch(p);
        const bool qualifies = PairQualifies(*p.a, *p.b);
        if (still && qualifies) {
            p.missing = 0;
            if (same) same->paired = true;
            ++it;
            continue;
        }
        auto compound = [](ColliderEntry* e) { return e->body && e->childIndex >= 0 && e->body->solids.size() > 1; };
        // A lost pair that still qualifies gets a grace period if it is solid or if one side is
        // among several solids of a body. Were kGraceSteps 2, the first and second missing steps
        // would keep the pair and the third would drop it; a touch in between sets the count back
        // to 0. Other trigger pairs exit at once.
        if (qualifies && (!p.trigger || compound(p.a) || compound(p.b)) && ++p.missing <= kGraceSteps) {
            ++it;
            continue;
        }
        // Solid pairs are dropped without an event, as there is no collision exit type here.
        if (p.trigger) events.push_back({ContactEvent::kTriggerExit, p.a->col, p.b->col, {}, {}, {}});
        it = pairs.erase(it);
    }
    // Enters: touches with no pair kept above (a pair dropped above does not qualify).
    for (Touch& tch : touches) {
        const Key& key = tch.key;
        if (tch.paired) continue;
        if (!PairQualifies(*tch.a, *tch.b)) continue;
        bool trig = tch.a->trigger || tch.b->trigger;
        pairs.emplace(key, Pair{tch.a, tch.b, trig, 0});
        ContactEvent ev{trig ? ContactEvent::kTriggerEnter : ContactEvent::kCollisionEnter, tch.a->col, tch.b->col, {}, {}, {}};
        if (!trig) {
            ev.points.assign(tch.points.begin(), tch.points.begin() + tch.count);
            // Sync saved preVelocity while preparing the step, so it does not yet contain the
            // solver's response to this contact.
            if (tch.a->body) ev.velA = tch.a->body->preVelocity;
            if (tch.b->body) ev.velB = tch.b->body->preVelocity;
        }
        events.push_back(std::move(ev));
    }
    // Groups the events by the order of the enum values. The sort is stable, so events of one type
    // stay in key order and delivery does not depend on how Bullet lists its manifolds.
    std::stable_sort(events.begin(), events.end(),
                     [](const ContactEvent& x, const ContactEvent& y) { return x.type < y.type; });
    return events;
}

// Tells side a first, then side b. Events wait in a list while earlier callbacks run, so both
// handles are resolved anew here.
void PhysicsWorld::Impl::Deliver(const ContactEvent& ev) {
    Collider* a = ev.a.Get();
    Collider* b = ev.b.Get();
    // An earlier callback may have switched either side off.
    if (!a || !b || !a->world_ || !b->world_) return;
    if (ev.type == ContactEvent::kCollisionEnter) {
        auto make = [&](Collider& other, bool forA) {
            Collision c;
            c.collider = &other;
            c.rigidbody = other.AttachedRigidbody();
            c.gameObject = &other.GetGameObject();
            c.layer = other.GetGameObject().Layer();
            c.contacts = ev.points;
            if (!forA)
                for (auto& p : c.contacts) p.normal = -p.normal;
            // Each side gets its own velocity minus the other's: with a at 5 and b at 2 along an
            // axis, a receives 3 and b receives -3.
            c.relativeVelocity = forA ? ev.velA - ev.velB : ev.velB - ev.velA;
            return c;
        };
        Collision forA = make(*b, true);
        SendToReceivers(*a, [&](Component& comp) { comp.OnCollisionEnter(forA); });
        // The handlers of a may have destroyed or disabled either collider. The handles are asked
        // first, because the raw pointers a and b may only be read while their objects still
        // exist.
        if (!ev.a.Get() || !ev.b.Get() || !a->world_ || !b->world_) return;
        Collision forB = make(*a, false);
        SendToReceivers(*b, [&](Component& comp) { comp.OnCollisionEnter(forB); });
        return;
    }
    const bool enter = ev.type == ContactEvent::kTriggerEnter;
    SendToReceivers(*a, [&](Component& comp) { enter ? comp.OnTriggerEnter(*b) : comp.OnTriggerExit(*b); });
    if (!ev.a.Get() || !ev.b.Get() || !a->world_ || !b->world_) return;
    SendToReceivers(*b, [&](Component& comp) { enter ? comp.OnTriggerEnter(*a) : comp.OnTriggerExit(*a); });
}

}  // namespace engine::physics
