#pragma once
// A typed event bus: listeners per record type, delivered synchronously in
// registration order. Listeners may come and go during a broadcast; one
// removed mid-broadcast is not called afterwards, one added is not called
// until the next broadcast.
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

class EventBus {
public:
    template <typename T>
    static EventToken Register(std::function<void(const T&)> listener) {
        return Channel<T>().Add(std::move(listener));
    }
    /// A listener that is dropped once `owner` is destroyed.
    template <typename T>
    static EventToken Register(const Object* owner, std::function<void(const T&)> listener) {
        return Channel<T>().Add(owner, std::move(listener));
    }
    template <typename T>
    static bool Unregister(EventToken token) {
        return Channel<T>().Remove(token);
    }
    template <typename T>
    static void Raise(const T& record) {
        Channel<T>().Raise(record);
    }
    template <typename T>
    static std::size_t ListenerCount() {
        return Channel<T>().Count();
    }
    /// Drops every listener of every type (between tests).
    static void ClearAll() {
        for (auto& c : Clearers()) c();
    }

private:
    template <typename T>
    static Event<const T&>& Channel() {
        static Event<const T&>* ch = [] {
            auto* e = new Event<const T&>();
            Clearers().push_back([e] { e->Clear(); });
            return e;
        }();
        return *ch;
    }
    static std::vector<std::function<void()>>& Clearers() {
        static std::vector<std::function<void()>> c;
        return c;
    }
};

/// Keeps one bus subscription and removes it when it goes out of scope.
template <typename T>
class BusSubscription {
public:
    BusSubscription() = default;
    explicit BusSubscription(std::function<void(const T&)> fn) : token_(EventBus::Register<T>(std::move(fn))) {}
    ~BusSubscription() { Reset(); }
    BusSubscription(const BusSubscription&) = delete;
    BusSubscription& operator=(const BusSubscription&) = delete;
    BusSubscription(BusSubscription&& o) noexcept : token_(o.token_) { o.token_ = 0; }
    BusSubscription& operator=(BusSubscription&& o) noexcept {
        if (this != &o) { Reset(); token_ = o.token_; o.token_ = 0; }
        return *this;
    }
    void Reset() {
        if (token_) EventBus::Unregister<T>(token_);
        token_ = 0;
    }
    bool Active() const { return token_ != 0; }

private:
    EventToken token_ = 0;
};

}  // namespace engine
