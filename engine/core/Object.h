#pragma once
// Base of everything that lives in a scene: game objects and components. Every
// Object is owned by a shared_ptr (its scene, its parent or its game object);
// Handle<T> is the weak reference that reads as empty once the target is gone.
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Object : public std::enable_shared_from_this<Object> {
public:
    Object();
    Object(const Object&);
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    std::uint64_t InstanceId() const { return id_; }
    /// True once the object was destroyed (end of the frame Destroy was asked in).
    bool IsDestroyed() const { return destroyed_; }
    /// True from the moment Destroy was asked for.
    bool IsDestroyPending() const { return destroyPending_ || destroyed_; }

protected:
    friend class Engine;
    friend class GameObject;
    std::uint64_t id_;
    bool destroyPending_ = false;
    bool destroyed_ = false;
};

/// Weak reference to an Object (or a subclass). Empty once the target is destroyed.
template <typename T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) { Reset(target); }
    Handle(const T* target) { Reset(const_cast<T*>(target)); }
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other) : ref_(other.ref_), raw_(other.raw_) {}

    void Reset(T* target = nullptr) {
        if (target) {
            ref_ = static_cast<const Object*>(target)->weak_from_this();
            raw_ = target;
        } else {
            ref_.reset();
            raw_ = nullptr;
        }
    }
    T* Get() const {
        auto s = ref_.lock();
        if (!s || static_cast<const Object*>(s.get())->IsDestroyed()) return nullptr;
        return raw_;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Handle& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    /// Was ever set (the target may be gone since).
    bool WasSet() const { return raw_ != nullptr; }

private:
    template <typename U>
    friend class Handle;
    std::weak_ptr<const Object> ref_;
    T* raw_ = nullptr;
};

}  // namespace engine
