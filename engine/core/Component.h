#pragma once
// Behaviour attached to a game object. The engine calls the hooks at fixed
// moments of the frame (see docs/engine.md for the order):
//   Awake       once, when the component first becomes active (or is created on an active object)
//   OnEnable    each time it becomes active and enabled
//   Start       once, before its first fixed or frame update
//   FixedUpdate each physics step;  Update each frame;  LateUpdate after tweens
//   OnDisable   each time it stops being active and enabled
//   OnDestroy   once, when it is destroyed (if it was ever awake)
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/Assert.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
namespace physics { class Collider; }
namespace physics { struct Collision; }
class Component;

/// Maps originals to their copies while a subtree is cloned, so a component can
/// point its copied handles at the copy's own objects.
class CloneMap {
public:
    void Add(const Object* original, Object* copy) { map_[original] = copy; }
    Object* Find(const Object* original) const {
        auto it = map_.find(original);
        return it == map_.end() ? nullptr : it->second;
    }
    /// Repoints a handle into the cloned subtree; handles to outside objects stay.
    template <typename T>
    void Remap(Handle<T>& h) const {
        T* t = h.Get();
        if (!t) return;
        if (Object* c = Find(static_cast<const Object*>(t))) h.Reset(dynamic_cast<T*>(c));
    }

private:
    std::unordered_map<const Object*, Object*> map_;
};

class Component : public Object {
public:
    Component() = default;
    Component(const Component& other);
    ~Component() override;

    /// The object this component is on; a component is on one from AddComponent on.
    GameObject& GetGameObject() const {
        BH_ASSERT(gameObject_, "a component that is on no object yet (a copy being made)");
        return *gameObject_;
    }
    /// False only for a copy not yet added to its object.
    bool HasGameObject() const { return gameObject_ != nullptr; }
    Transform& GetTransform() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    template <typename T>
    T* GetComponent() const;
    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;

    // Routines owned by this component: they end when it is destroyed or its
    // object is switched off (disabling the component alone does not stop them).
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    /// Runs `fn` after `seconds` of game time (or real time), unless this component is gone.
    void Invoke(std::function<void()> fn, float seconds, bool realtime = false);

    // Hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base versions of the three per-frame hooks mark the component as having
    // none, and the engine stops calling that hook on it: most components have no
    // Update at all. An override has nothing to gain by calling them.
    virtual void FixedUpdate() { noHooks_ |= kNoFixedUpdate; }
    virtual void Update() { noHooks_ |= kNoUpdate; }
    virtual void LateUpdate() { noHooks_ |= kNoLateUpdate; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    // Physics callbacks (delivered after each fixed step).
    virtual void OnCollisionEnter(const physics::Collision& /*collision*/) {}
    virtual void OnTriggerEnter(physics::Collider& /*other*/) {}
    virtual void OnTriggerExit(physics::Collider& /*other*/) {}
    /// After this component was copied as part of a clone: repoint internal handles.
    virtual void OnCloned(const CloneMap& /*map*/) {}

    bool HasStarted() const { return started_; }
    bool IsAwake() const { return awoken_; }

private:
    friend class GameObject;
    friend class Engine;
    using Cloner = std::shared_ptr<Component> (*)(const Component&);

    GameObject* gameObject_ = nullptr;
    Cloner cloner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool enabledState_ = false;  // OnEnable ran and OnDisable did not yet
    int updateSlot_ = -1;        // index in the engine's update list, -1 when absent
    static constexpr std::uint8_t kNoFixedUpdate = 1, kNoUpdate = 2, kNoLateUpdate = 4;
    std::uint8_t noHooks_ = 0;   // per-frame hooks the component's type leaves to the base
};

}  // namespace engine
