/*
 * Builds the tree of scene objects and passes activation changes on to the engine. A new object
 * joins a parent's children or a scene's roots, and the shared pointer in that list keeps it alive
 * while callers hold raw pointers. SetActive, Attach and SetEnabled can end in the engine's
 * activated and deactivated calls, whose hooks may change the tree again, so the activation loops
 * run over copies and recheck their entries.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(this) {}
GameObject::~GameObject() = default;

// The active flag is set directly instead of through UpdateActiveInHierarchy, because a new object
// has no components or children to notify. Under an inactive parent it starts inactive.
GameObject* GameObject::Create(const std::string& name, Transform* parent) {
    auto go = std::make_shared<GameObject>(name);
    GameObject* raw = go.get();
    if (parent) {
        parent->children_.push_back(go);
        raw->transform_.parent_ = parent;
        raw->scene_ = parent->owner_->scene_;
        raw->activeInHierarchy_ = parent->owner_->activeInHierarchy_;
    } else {
        Scene* s = Engine::Get().CreationScene();
        s->roots_.push_back(go);
        raw->scene_ = s;
        raw->activeInHierarchy_ = true;
    }
    return raw;
}

Scene* GameObject::GetScene() const { return scene_; }

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("GameObject::SetLayer: layer " + std::to_string(layer) + " is outside 0..31 on '" + name_ + "'");
        return;
    }
    layer_ = layer;
}

// Inactive descendants are included, since the visitor always returns true. A layer out of range
// changes nothing and logs one error per object visited.
void GameObject::SetLayerRecursively(int layer) {
    VisitDepthFirst([&](const GameObject& g) {
        const_cast<GameObject&>(g).SetLayer(layer);
        return true;
    });
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    if (IsDestroyPending()) return;
    Transform* p = transform_.parent_;
    UpdateActiveInHierarchy(p ? p->owner_->activeInHierarchy_ : true);
}

// Stops when the effective flag is unchanged: SetActive(true) under an inactive parent alters only
// activeSelf_ and the subtree is not walked. The new flag is stored before the hooks run, so they
// see the new state, and components are told before children.
void GameObject::UpdateActiveInHierarchy(bool parentActive) {
    bool now = parentActive && activeSelf_ && !IsDestroyPending();
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    Engine& e = Engine::Get();
    auto comps = components_;  // hooks may add or remove components
    for (auto& c : comps) {
        if (c->IsDestroyPending() || c->gameObject_ != this) continue;
        if (now) e.OnComponentActivated(*c);
        else e.OnComponentDeactivated(*c, true);
        if (activeInHierarchy_ != now) return;  // a hook flipped us again; that call finished the job
    }
    auto children = transform_.children_;
    for (auto& ch : children) {
        if (ch->transform_.parent_ != &transform_) continue;
        // Passes the current flag instead of `now`: a child's hook may flip this object during the
        // loop, and the remaining children must follow the latest state.
        ch->UpdateActiveInHierarchy(activeInHierarchy_);
    }
}

// The back pointer and the list entry are in place before activation, so hooks can already reach
// the object and its other components. `ref` is taken first because the move empties `c`.
void GameObject::Attach(std::shared_ptr<Component> c) {
    c->gameObject_ = this;
    Component& ref = *c;
    components_.push_back(std::move(c));
    if (activeInHierarchy_) Engine::Get().OnComponentActivated(ref);
}

Component* GameObject::CloneComponentFrom(const Component& src) {
    if (!src.cloner_) {
        Log::Warning("Instantiate: a component of '" + src.GetGameObject().Name() + "' cannot be copied and was left out");
        return nullptr;
    }
    auto c = src.cloner_(src);
    // Component's copy constructor does not carry the cloner over, so without this line a copy
    // could not itself be copied.
    c->cloner_ = src.cloner_;
    Component* raw = c.get();
    Attach(std::move(c));
    return raw;
}

GameObject* GameObject::Find(const std::string& name) {
    Engine& e = Engine::Get();
    GameObject* found = nullptr;
    auto visit = [&](Scene& s) {
        for (auto* r : s.GetRootGameObjects()) {
            r->VisitDepthFirst([&](const GameObject& g) {
                // Returning false skips only the children, not the siblings, so later visits test
                // `found` first and the first match is kept.
                if (found || !g.activeInHierarchy_) return false;
                if (g.name_ == name) found = const_cast<GameObject*>(&g);
                return !found;
            });
            if (found) return;
        }
    };
    for (auto& s : e.LoadedScenes()) {
        visit(*s);
        if (found) return found;
    }
    visit(*e.PersistentScene());
    return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
    Engine& e = Engine::Get();
    std::vector<GameObject*> out;
    auto visit = [&](Scene& s) {
        for (auto* r : s.GetRootGameObjects()) {
            r->VisitDepthFirst([&](const GameObject& g) {
                if (!g.activeInHierarchy_) return false;
                if (g.tag_ == tag) out.push_back(const_cast<GameObject*>(&g));
                return true;
            });
        }
    };
    for (auto& s : e.LoadedScenes()) visit(*s);
    visit(*e.PersistentScene());
    return out;
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
    auto all = FindGameObjectsWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

// --- Component -------------------------------------------------------------

Component::Component(const Component& other) : Object(other), enabled_(other.enabled_) {}
Component::~Component() {
    // Freed without its teardown (left over in a dropped scene): never leave a
    // dangling entry in the update list.
    if (updateSlot_ >= 0)
        if (Engine* e = Engine::TryGet()) e->RemoveFromUpdateList(*this);
}

Transform& Component::GetTransform() const { return gameObject_->GetTransform(); }

bool Component::IsActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->ActiveInHierarchy() && !IsDestroyPending();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!gameObject_ || !gameObject_->ActiveInHierarchy() || IsDestroyPending()) return;
    // The false passed on deactivation tells a component switched off by itself from one whose
    // object went inactive, where UpdateActiveInHierarchy passes true.
    if (enabled) Engine::Get().OnComponentActivated(*this);
    else Engine::Get().OnComponentDeactivated(*this, false);
}

RoutineHandle Component::StartRoutine(Routine routine) { return Engine::Get().Routines().Start(*this, std::move(routine)); }
void Component::StopRoutine(const RoutineHandle& h) { Engine::Get().Routines().Stop(h); }
void Component::StopAllRoutines() { Engine::Get().Routines().StopAllOf(this); }

void Component::Invoke(std::function<void()> fn, float seconds, bool realtime) {
    Engine::Get().Routines().Schedule(this, seconds, realtime, std::move(fn));
}

// --- Scene -----------------------------------------------------------------

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    // The result is a separate list, so a caller's loop is not disturbed when roots_ changes, but
    // its raw pointers do not keep the objects alive.
    std::vector<GameObject*> out;
    out.reserve(roots_.size());
    for (auto& r : roots_)
        if (!r->IsDestroyed()) out.push_back(r.get());
    return out;
}

// The scene is looked up again on each call; a zero handle or an absent engine gives nullptr.
Scene* SceneRef::Get() const {
    Engine* e = Engine::TryGet();
    return e && handle ? e->FindScene(handle) : nullptr;
}

std::string SceneRef::Name() const {
    Scene* s = Get();
    return s ? s->Name() : std::string();
}

}  // namespace engine
