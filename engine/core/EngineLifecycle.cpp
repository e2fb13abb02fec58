// Component lifecycle (awake, enable, start), destruction at the end of the
// frame, and cloning.
#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/EngineDetail.h"
#include "engine/core/Log.h"

namespace engine {

using detail::Guarded;
using detail::kTimeEpsilon;

namespace {

// Pre-order walk that holds a copy of each child list: the visitor runs hooks,
// and a hook may add, detach or reparent children while the walk is under way.
// A child moved away before its turn is left to wherever it went.
template <typename Fn>
void VisitHoldingChildren(GameObject& go, Fn& fn) {
    // A visitor that returns false prunes the walk: the children of that object are not visited.
    if (!fn(go)) return;
    Transform& t = go.GetTransform();
    std::vector<std::shared_ptr<Object>> children;
    children.reserve(t.ChildCount());
    // Shared pointers keep each child alive even if a hook drops it from the tree before its turn.
    for (std::size_t i = 0; i < t.ChildCount(); ++i) children.push_back(t.GetChild(i)->Owner().shared_from_this());
    for (auto& c : children) {
        auto& child = static_cast<GameObject&>(*c);
        if (child.GetTransform().Parent() == &t) VisitHoldingChildren(child, fn);
    }
}


}  // namespace

// --- component lifecycle -------------------------------------------------------

Engine::ConstructionScope::ConstructionScope() { ++Engine::Get().constructionDepth_; }
Engine::ConstructionScope::~ConstructionScope() {
    Engine& e = Engine::Get();
    // Scopes nest, so only the outermost one flushes: with two open, the depth goes 2, 1, 0 and
    // the held-back hooks run at 0.
    if (--e.constructionDepth_ == 0) e.FlushDeferredCreation();
}

void Engine::FlushDeferredCreation() {
    // Take the batch: an Awake that builds more (Instantiate, a template) flushes
    // only what it made, and must not run this batch's OnEnable under itself.
    while (!deferredCreation_.empty()) {
        auto batch = std::move(deferredCreation_);
        deferredCreation_.clear();
        for (auto& w : batch) {
            auto sp = w.lock();
            if (!sp) continue;
            auto* c = static_cast<Component*>(sp.get());
            // A component that was destroyed, or whose object is inactive by now, is dropped from
            // the batch without Awake.
            if (c->IsDestroyPending() || !c->gameObject_ || !c->gameObject_->ActiveInHierarchy()) continue;
            OnComponentActivated(*c);
        }
    }
}

// Brings a component as far as its state allows: Awake once, then OnEnable, then a place in the
// Start queue. Inside a construction scope it is merely recorded, and FlushDeferredCreation calls
// back here later.
void Engine::OnComponentActivated(Component& c) {
    if (constructionDepth_ > 0) {
        deferredCreation_.push_back(c.weak_from_this());
        return;
    }
    if (!c.awoken_) {
        // Set before the hook, so an Awake that switches its own object off and on cannot run
        // Awake a second time.
        c.awoken_ = true;
        Guarded("Awake", c, [&] { c.Awake(); });
    }
    // Awake may have destroyed, disabled or deactivated the component, or a nested activation may
    // already have enabled it, so the state is read again here.
    if (c.IsDestroyPending() || !c.enabled_ || !c.gameObject_->ActiveInHierarchy() || c.enabledState_) return;
    c.enabledState_ = true;
    AddToUpdateList(c);
    Guarded("OnEnable", c, [&] { c.OnEnable(); });
    // OnEnable may have disabled the component again. startQueued_ keeps a component toggled
    // several times before its Start from being queued twice.
    if (!c.started_ && !c.startQueued_ && c.enabledState_) {
        c.startQueued_ = true;
        pendingStart_.push_back(c.weak_from_this());
    }
}

void Engine::OnComponentDeactivated(Component& c, bool stopRoutines) {
    if (c.enabledState_) {
        // Cleared before the hook, so an OnDisable that deactivates the component again does not
        // run twice.
        c.enabledState_ = false;
        RemoveFromUpdateList(c);
        Guarded("OnDisable", c, [&] { c.OnDisable(); });
    }
    if (stopRoutines) scheduler_.StopAllOf(&c);
}

void Engine::RunPendingStarts() {
    // A Start may activate new components; they land in the emptied queue and start in this same
    // call, in a later pass.
    while (!pendingStart_.empty()) {
        auto batch = std::move(pendingStart_);
        pendingStart_.clear();
        for (auto& w : batch) {
            auto sp = w.lock();
            if (!sp) continue;
            auto* c = static_cast<Component*>(sp.get());
            // Cleared even when Start is skipped below: a component disabled before its Start can
            // then be queued again the next time it is enabled.
            c->startQueued_ = false;
            if (c->started_ || !c->enabledState_ || c->IsDestroyPending()) continue;
            c->started_ = true;
            Guarded("Start", *c, [&] { c->Start(); });
        }
    }
}

void Engine::AddToUpdateList(Component& c) {
    if (c.updateSlot_ >= 0) return;
    // The slot is the component's index in the list, which lets removal find it without a search.
    c.updateSlot_ = static_cast<int>(updateList_.size());
    updateList_.push_back(&c);
}

void Engine::RemoveFromUpdateList(Component& c) {
    if (c.updateSlot_ < 0) return;
    // Leaves a hole instead of erasing, so loops walking the list by index and the other
    // components' slots stay valid. Step closes the holes once there are more than a quarter of
    // the list plus 16: with 400 entries, from the 117th hole on.
    updateList_[static_cast<std::size_t>(c.updateSlot_)] = nullptr;
    c.updateSlot_ = -1;
    ++freeSlots_;
}

// --- destruction ---------------------------------------------------------------

void Engine::RequestDestroy(GameObject& obj) {
    if (obj.IsDestroyPending()) return;
    // Deactivate the subtree at once: OnDisable now, OnDestroy at the end of the frame.
    // Every member is queued, not just the top: a hook may detach one from the
    // subtree before it is freed, and it must still go.
    bool wasActive = obj.activeInHierarchy_;
    // The whole subtree is marked and queued before a hook runs. A descendant that was already
    // pending is queued twice, which is harmless because ProcessDestroys skips what is already
    // destroyed.
    obj.VisitDepthFirst([&](const GameObject& g) {
        auto& go = const_cast<GameObject&>(g);
        go.destroyPending_ = true;
        destroyQueue_.push_back(go.weak_from_this());
        return true;
    });
    if (wasActive) {
        auto deactivate = [&](GameObject& go) {
            // Nothing below an inactive object is active either, so the walk stops here.
            if (!go.activeInHierarchy_) return false;
            go.activeInHierarchy_ = false;
            // Walks a copy of the list, since OnDisable may add components to this object.
            for (auto& c : std::vector<std::shared_ptr<Component>>(go.components_)) OnComponentDeactivated(*c, true);
            return true;
        };
        VisitHoldingChildren(obj, deactivate);
    }
    // A second pass over the full subtree: it also reaches the inactive objects skipped above, and
    // routines that a hook started during the first pass.
    auto stopRoutines = [&](GameObject& go) {
        for (auto& c : std::vector<std::shared_ptr<Component>>(go.components_)) scheduler_.StopAllOf(c.get());
        return true;
    };
    VisitHoldingChildren(obj, stopRoutines);
}

void Engine::RequestDestroy(Component& c) {
    if (c.IsDestroyPending()) return;
    // Marked first, so an OnDisable that destroys the same component again returns at once.
    c.destroyPending_ = true;
    OnComponentDeactivated(c, true);
    destroyQueue_.push_back(c.weak_from_this());
}

void Engine::DestroyComponentNow(Component& c) {
    // A component that never had its Awake gets no OnDestroy either.
    if (c.awoken_) Guarded("OnDestroy", c, [&] { c.OnDestroy(); });
    c.destroyed_ = true;
    RemoveFromUpdateList(c);
    scheduler_.Cancel(&c);
}

void Engine::ProcessDestroys() {
    // Delayed destroys whose time has come.
    for (std::size_t i = 0; i < delayedDestroys_.size();) {
        auto sp = delayedDestroys_[i].target.lock();
        if (!sp) {
            delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<long>(i));
            continue;
        }
        // Delays count game time, so they stand still while the time scale is 0. The tolerance
        // lets a target due at 2.0 go at 1.9999995.
        if (gameTime_ + kTimeEpsilon >= delayedDestroys_[i].until) {
            auto* go = static_cast<GameObject*>(const_cast<Object*>(sp.get()));
            // Erased before the request, because an OnDisable run by it may add delayed destroys
            // and move the vector's elements. The object itself is freed by the loop below, in
            // this same call.
            delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<long>(i));
            RequestDestroy(*go);
            continue;
        }
        ++i;
    }
    // OnDestroy may destroy more; keep going until the queue is empty.
    for (int round = 0; !destroyQueue_.empty() && round < 64; ++round) {
        // Requests made by hooks go into the emptied queue for the next round. Whatever is left
        // after 64 rounds waits for the next call.
        auto batch = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& w : batch) {
            auto sp = std::const_pointer_cast<Object>(w.lock());
            // Freeing a parent marks its children destroyed, so their own queue entries, which
            // come later, end here.
            if (!sp || sp->destroyed_) continue;
            if (auto* go = dynamic_cast<GameObject*>(sp.get())) {
                FreeObject(std::static_pointer_cast<GameObject>(sp));
                (void)go;
            } else if (auto* c = dynamic_cast<Component*>(sp.get())) {
                DestroyComponentNow(*c);
                if (c->gameObject_) {
                    auto& list = c->gameObject_->components_;
                    // Here sp still holds the component, so it outlives its removal from the list.
                    std::erase_if(list, [&](auto& p) { return p.get() == c; });
                }
            }
        }
    }
}

// Takes the pointer by value: the erases below compare against it while they drop the owner's
// reference, so it must not refer to an element of that list.
void Engine::FreeObject(std::shared_ptr<GameObject> obj) {
    // OnDestroy of the whole subtree first, so no OnDestroy finds a neighbour already freed.
    auto destroyComponents = [&](GameObject& go) {
        for (auto& c : std::vector<std::shared_ptr<Component>>(go.components_))
            if (!c->destroyed_) DestroyComponentNow(*c);
        return true;
    };
    VisitHoldingChildren(*obj, destroyComponents);
    auto markDestroyed = [&](GameObject& go) {
        go.destroyed_ = true;
        // Systems hear of each object while it is still allocated, so they can look it up and drop
        // what they keep.
        ForEachSystem([&](EngineSystem& s) { s.OnObjectDestroyed(go); });
        scheduler_.Cancel(&go);
        return true;
    };
    VisitHoldingChildren(*obj, markDestroyed);
    // Detach from its owner list; this frees it once the last holder lets go.
    Transform& t = obj->transform_;
    if (t.parent_) {
        std::erase_if(t.parent_->children_, [&](auto& p) { return p == obj; });
        t.parent_ = nullptr;
    } else if (obj->scene_) {
        std::erase_if(obj->scene_->roots_, [&](auto& p) { return p == obj; });
    }
}

void Destroy(GameObject* obj, float delay) {
    if (!obj) return;
    Engine& e = Engine::Get();
    if (delay > 0) {
        // The target stays active until its time comes. It is held weakly, so an earlier destroy
        // simply lets this entry lapse.
        e.delayedDestroys_.push_back({obj->weak_from_this(), e.gameTime_ + delay});
        return;
    }
    e.RequestDestroy(*obj);
}

void Destroy(Component* c) {
    if (c) Engine::Get().RequestDestroy(*c);
}

void DontDestroyOnLoad(GameObject* obj) {
    if (!obj) return;
    if (obj->transform_.parent_) {
        Log::Warning("DontDestroyOnLoad only works for root GameObjects: '" + obj->Name() + "'");
        return;
    }
    Scene* persistent = Engine::Get().PersistentScene();
    Scene* from = obj->scene_;
    if (from == persistent) return;
    // Takes over the scene's reference, so erasing the root entry cannot free the object during
    // the move.
    std::shared_ptr<GameObject> keep;
    if (from) {
        auto it = std::find_if(from->roots_.begin(), from->roots_.end(), [&](auto& p) { return p.get() == obj; });
        if (it != from->roots_.end()) {
            keep = *it;
            from->roots_.erase(it);
        }
    }
    if (!keep) keep = std::static_pointer_cast<GameObject>(obj->shared_from_this());
    persistent->roots_.push_back(keep);
    // Descendants carry the scene pointer too. FreeObject uses it to find the root list, so a
    // child detached later must not still name the old scene.
    obj->VisitDepthFirst([&](const GameObject& g) {
        const_cast<GameObject&>(g).scene_ = persistent;
        return true;
    });
}

// --- cloning -------------------------------------------------------------------

static GameObject* CloneTree(const GameObject& src, Transform* parent, CloneMap& map, std::vector<Component*>& cloned,
                             const GameObject*& top) {
    GameObject* copy = GameObject::Create(src.Name(), parent);
    // Null in the outermost call alone, so top names the root of the copy throughout the
    // recursion.
    if (!top) top = copy;
    map.Add(&src, copy);
    copy->SetTag(src.Tag());
    copy->SetLayer(src.Layer());
    copy->GetTransform().SetLocalPose(src.GetTransform().LocalPosition(), src.GetTransform().LocalRotation());
    copy->GetTransform().SetLocalScale(src.GetTransform().LocalScale());
    if (!src.ActiveSelf()) copy->SetActive(false);
    for (auto& c : src.Components()) {
        if (c->IsDestroyPending()) continue;
        // When no copy is made, the map has no entry, and Remap leaves handles to that component
        // pointing at the original.
        Component* made = copy->CloneComponentFrom(*c);
        if (made) {
            map.Add(c.get(), made);
            cloned.push_back(made);
        }
    }
    // The count is read on each pass because it may include the copy itself: cloning an object
    // under itself adds the copy to this very child list.
    for (std::size_t i = 0; i < src.GetTransform().ChildCount(); ++i) {
        const GameObject& child = src.GetTransform().GetChild(i)->Owner();
        if (child.IsDestroyPending()) continue;
        // Instantiating under one of the original's own descendants puts the copy
        // inside the original: copy the original as it was, not the copy again.
        if (&child == top) continue;
        CloneTree(child, &copy->GetTransform(), map, cloned, top);
    }
    return copy;
}

GameObject* Instantiate(const GameObject& original, Transform* parent) {
    // Holds back Awake and OnEnable of the copies until this function returns, or until an outer
    // scope closes, so they run after OnCloned has repointed the handles.
    Engine::ConstructionScope scope;
    CloneMap map;
    std::vector<Component*> cloned;
    const GameObject* top = nullptr;
    GameObject* copy = CloneTree(original, parent, map, cloned, top);
    // Waits for the full tree, since a handle may point to an object that is copied later than its
    // holder.
    for (auto* c : cloned) c->OnCloned(map);
    return copy;
}

GameObject* Instantiate(const GameObject& original, const Vec3& position, const Quat& rotation, Transform* parent) {
    // The inner Instantiate opens a second scope, whose end does not flush. The hooks run when
    // this one closes, with the final position and rotation in place.
    Engine::ConstructionScope scope;
    GameObject* copy = Instantiate(original, parent);
    copy->GetTransform().SetPositionAndRotation(position, rotation);
    return copy;
}

}  // namespace engine
