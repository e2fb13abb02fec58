#pragma once
// A node of a scene: a transform, a name, a tag, a layer, an active flag and
// its components.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

class GameObject final : public Object {
public:
    /// Creates an object in the scene being built, or the active scene, or under `parent`.
    static GameObject* Create(const std::string& name = "GameObject", Transform* parent = nullptr);

    explicit GameObject(std::string name);
    ~GameObject() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return tag_ == tag; }
    int Layer() const { return layer_; }
    void SetLayer(int layer);
    /// Sets the layer of this object and all its descendants.
    void SetLayerRecursively(int layer);

    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }
    Scene* GetScene() const;

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_shared<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        if constexpr (std::is_copy_constructible_v<T>) {
            c->cloner_ = [](const Component& src) -> std::shared_ptr<Component> {
                return std::make_shared<T>(static_cast<const T&>(src));
            };
        }
        Attach(std::move(c));
        return raw;
    }

    template <typename T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (!c->IsDestroyPending())
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (!c->IsDestroyPending())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const Transform* t = &transform_; t; t = t->Parent()) {
            const GameObject& go = t->Owner();
            if (!includeInactive && !go.activeInHierarchy_) continue;
            if (auto* c = go.GetComponent<T>()) return c;
        }
        return nullptr;
    }
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitDepthFirst([&](const GameObject& go) {
            if (found) return false;
            if (!includeInactive && !go.activeInHierarchy_) return false;
            found = go.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    /// Components of type T on this object and its descendants, in hierarchy order.
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitDepthFirst([&](const GameObject& go) {
            if (!includeInactive && !go.activeInHierarchy_) return false;
            for (auto* c : go.GetComponents<T>()) out.push_back(c);
            return true;
        });
        return out;
    }
    const std::vector<std::shared_ptr<Component>>& Components() const { return components_; }
    /// Adds a copy of `src` (a component of another object); nullptr when its type cannot be copied.
    Component* CloneComponentFrom(const Component& src);

    /// Visits this object and its descendants pre-order; returning false skips the children.
    template <typename Fn>
    void VisitDepthFirst(Fn&& fn) const {
        if (!fn(*this)) return;
        for (auto& child : transform_.children_) child->VisitDepthFirst(fn);
    }

    // Finding objects in the open scenes.
    static GameObject* Find(const std::string& name);
    static GameObject* FindWithTag(const std::string& tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);

private:
    friend class Transform;
    friend class Engine;
    friend class Scene;
    friend class Component;
    friend void DontDestroyOnLoad(GameObject*);
    void Attach(std::shared_ptr<Component> c);
    void UpdateActiveInHierarchy(bool parentActive);

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // becomes true when placed in a scene
    Scene* scene_ = nullptr;
    Transform transform_;
    std::vector<std::shared_ptr<Component>> components_;
};

template <typename T>
T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <typename T>
T* Component::GetComponentInParent(bool inc) const { return gameObject_->GetComponentInParent<T>(inc); }
template <typename T>
T* Component::GetComponentInChildren(bool inc) const { return gameObject_->GetComponentInChildren<T>(inc); }

/// Destroys an object or component at the end of this frame (after `delay` seconds of game time when given).
void Destroy(GameObject* obj, float delay = 0.f);
void Destroy(Component* component);
/// Keeps a root object alive across main-scene changes.
void DontDestroyOnLoad(GameObject* obj);
/// Copies a live object with its subtree and components (listeners are not copied).
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject& original, const Vec3& position, const Quat& rotation, Transform* parent = nullptr);

/// First active and enabled component of type T in the open scenes.
template <typename T>
T* FindObjectOfType(bool includeInactive = false);

}  // namespace engine
