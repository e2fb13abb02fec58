#pragma once
// Singleton bases: MonoSingleton<T> for scene components, Singleton<T> for
// plain objects.
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace OrvanGames::Core {

/// The unqualified name of a type ("Foo" for OrvanGames::Core::Foo).
template <typename T>
std::string ShortTypeName() {
    int status = 0;
    char* raw = abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status);
    std::string name = (status == 0 && raw) ? raw : typeid(T).name();
    std::free(raw);
    auto angle = name.find('<');
    auto colon = name.rfind("::", angle == std::string::npos ? std::string::npos : angle);
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

/// T is the concrete component type: class Foo : public MonoSingleton<Foo>.
template <typename T>
class MonoSingleton : public engine::Component {
public:
    /// The instance; else the first active T in the open scenes; else a new
    /// object "<T>_AutoCreated" carrying a T.
    static T* Instance() {
        if (T* t = _instance.Get(); t && !t->IsDestroyPending()) return t;
        if (T* found = engine::FindObjectOfType<T>()) {
            _instance = found;
            return found;
        }
        if (!engine::Engine::TryGet()) return nullptr;
        engine::GameObject* go = engine::GameObject::Create(ShortTypeName<T>() + "_AutoCreated");
        T* created = go->AddComponent<T>();
        _instance = created;
        return created;
    }
    static bool HasInstance() {
        T* t = _instance.Get();
        return t && !t->IsDestroyPending();
    }
    static T* TryGetInstance() { return HasInstance() ? _instance.Get() : nullptr; }
    /// The stored instance, without lookup or creation.
    static T* Current() { return _instance.Get(); }

    /// A later instance replaces an earlier one; nothing is destroyed.
    void Awake() override { _instance = static_cast<T*>(this); }

protected:
    inline static engine::Handle<T> _instance;
};

/// T has a constructor without arguments.
template <typename T>
class Singleton {
public:
    static T& Instance() {
        if (!_instance) _instance = std::make_shared<T>();
        return *_instance;
    }
    static void SetInstance(std::shared_ptr<T> instance) { _instance = std::move(instance); }

protected:
    inline static std::shared_ptr<T> _instance;
};

}  // namespace OrvanGames::Core
