#pragma once
// The object pool: reuses copies of templates (a live template object, or an
// object template registered under a resource path) instead of creating and
// destroying them.
//
// Returned objects are switched off and parked under a pool object in the
// scene that was open when the pool first needed one; unloading that scene
// drops them, and the pool then starts over. A spawned object gets the pose
// asked for, the template's local scale, and is switched on (so its OnEnable
// runs after it was placed). Every delayed return remembers which spawn it
// was asked for: a return that comes after the object was returned and handed
// out again does nothing.
#include <cstddef>
#include <string>

#include "engine/core/Math.h"

namespace engine {

class GameObject;
class Transform;

class ObjectPool {
public:
    /// A copy of `prefab` at a world pose, under `parent` when given.
    static GameObject* Spawn(const GameObject& prefab, const Vec3& position, const Quat& rotation,
                             Transform* parent = nullptr);
    /// A copy of `prefab` under `parent` with the template's local pose.
    static GameObject* Spawn(const GameObject& prefab, Transform* parent = nullptr);
    /// A copy of the object template registered under `templatePath`; nullptr (logged) when there is none.
    static GameObject* Spawn(const std::string& templatePath, const Vec3& position, const Quat& rotation,
                             Transform* parent = nullptr);

    /// Takes `obj` back at once. Objects the pool did not make are left alone (logged).
    static void Return(GameObject* obj);
    /// Takes `obj` back after `seconds` of game (or real) time, unless it was
    /// returned in between (and maybe handed out again) or destroyed.
    static void Return(GameObject* obj, float seconds, bool realtime = false);

    /// True while `obj` is out of the pool.
    static bool IsSpawned(const GameObject* obj);
    /// Parked copies ready for reuse.
    static std::size_t FreeCount(const GameObject& prefab);
    static std::size_t FreeCount(const std::string& templatePath);
    /// Destroys every parked copy.
    static void Clear();
};

}  // namespace engine
