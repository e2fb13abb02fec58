#pragma once
// Methods callable by name, for clip events and timeline signals. C++ has no
// reflection, so a component type registers the methods that data may name:
//
//   MethodRegistry::Register<AnimationEventController>("TriggerOnShoot",
//                                                      &AnimationEventController::TriggerOnShoot);
//
// Send(obj, name) calls the method on every component of `obj` whose type has
// it (the most derived registration wins for a component).
#include <functional>
#include <string>
#include <typeindex>

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace engine::anim {

class MethodRegistry {
public:
    template <typename T>
    static void Register(const std::string& name, void (T::*method)()) {
        Add(name, typeid(T), [method](Component& c) {
            auto* t = dynamic_cast<T*>(&c);
            if (t) (t->*method)();
            return t != nullptr;
        });
    }
    template <typename T>
    static void Register(const std::string& name, std::function<void(T&)> fn) {
        Add(name, typeid(T), [fn = std::move(fn)](Component& c) {
            auto* t = dynamic_cast<T*>(&c);
            if (t) fn(*t);
            return t != nullptr;
        });
    }

    /// Calls `name` on the components of `target`; returns how many ran. With
    /// none, logs a warning naming the object and the method.
    static int Send(GameObject& target, const std::string& name);
    static bool IsRegistered(const std::string& name);

    /// Adds (or, for the same type and name, replaces) a caller that returns
    /// false when the component is not of its type.
    static void Add(const std::string& name, std::type_index type, std::function<bool(Component&)> caller);
};

}  // namespace engine::anim
