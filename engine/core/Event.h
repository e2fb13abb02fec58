#pragma once
// Multicast events. Raising takes a snapshot of the handlers, so a handler may
// remove itself or another during the raise (a removed handler that has not
// run yet in this raise is skipped). Copying an event copies no handlers: a
// cloned object starts without the original's listeners.
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/Assert.h"
#include "engine/core/Object.h"

namespace engine {

using EventToken = std::uint64_t;

namespace detail {
/// How deep the calling thread is inside thread-safe event or log handlers. A
/// removal waits for calls of its handler in progress on other threads, but
/// never from inside a handler, so two handlers removing each other cannot deadlock.
inline thread_local int t_handlerDepth = 0;

struct HandlerScope {
    HandlerScope() { ++t_handlerDepth; }
    ~HandlerScope() { --t_handlerDepth; }
};

/// Waits until `inFlight` drops to zero, unless the caller is itself inside a handler.
inline void AwaitCallsInFlight(const std::atomic<int>& inFlight) {
    if (t_handlerDepth > 0) return;
    while (inFlight.load(std::memory_order_acquire) > 0) std::this_thread::yield();
}
}  // namespace detail

template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) {}
    Event& operator=(const Event&) { return *this; }
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    EventToken Add(Handler h) {
        auto e = std::make_shared<Entry>(Entry{next_++, std::move(h), true, {}, false});
        entries_.push_back(e);
        return e->token;
    }
    /// A handler bound to `owner`: it is skipped and dropped once the owner is destroyed.
    EventToken Add(const Object* owner, Handler h) {
        auto e = std::make_shared<Entry>(Entry{next_++, std::move(h), true, {}, owner != nullptr});
        if (owner) e->owner = owner->weak_from_this();
        entries_.push_back(e);
        return e->token;
    }
    bool Remove(EventToken token) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if ((*it)->token == token) {
                (*it)->alive = false;
                entries_.erase(it);
                return true;
            }
        }
        return false;
    }
    void Clear() {
        for (auto& e : entries_) e->alive = false;
        entries_.clear();
    }
    std::size_t Count() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }

    void Raise(Args... args) const {
        if (entries_.empty()) return;
        auto snapshot = entries_;
        bool expired = false;
        for (auto& e : snapshot) {
            if (!e->alive) continue;
            if (e->bound && OwnerGone(*e)) {
                expired = true;
                continue;
            }
            e->handler(args...);
        }
        if (expired) {
            std::erase_if(const_cast<Event*>(this)->entries_, [](const std::shared_ptr<Entry>& e) {
                if (e->bound && OwnerGone(*e)) {
                    e->alive = false;
                    return true;
                }
                return false;
            });
        }
    }
    void operator()(Args... args) const { Raise(args...); }

private:
    struct Entry {
        EventToken token;
        Handler handler;
        bool alive;
        std::weak_ptr<const Object> owner;
        bool bound;
    };

    static bool OwnerGone(const Entry& e) {
        auto sp = e.owner.lock();
        return !sp || sp->IsDestroyPending();
    }
    std::vector<std::shared_ptr<Entry>> entries_;
    EventToken next_ = 1;
};

/// The same contract, safe to add, remove and raise from any thread. Handlers
/// run on the raising thread, outside the lock. Once Remove (or Clear) returns,
/// the removed handler is not running on another thread and will not run again
/// (called from inside a handler, Remove does not wait).
template <typename... Args>
class SyncEvent {
public:
    using Handler = std::function<void(Args...)>;

    SyncEvent() = default;
    SyncEvent(const SyncEvent&) {}
    SyncEvent& operator=(const SyncEvent&) { return *this; }

    EventToken Add(Handler h) {
        std::lock_guard lock(mutex_);
        auto e = std::make_shared<Entry>();
        e->token = next_++;
        e->handler = std::move(h);
        entries_.push_back(e);
        return e->token;
    }
    bool Remove(EventToken token) {
        std::shared_ptr<Entry> removed;
        {
            std::lock_guard lock(mutex_);
            for (auto it = entries_.begin(); it != entries_.end(); ++it) {
                if ((*it)->token == token) {
                    removed = *it;
                    removed->alive.store(false);
                    entries_.erase(it);
                    break;
                }
            }
        }
        if (!removed) return false;
        detail::AwaitCallsInFlight(removed->inFlight);
        return true;
    }
    void Clear() {
        std::vector<std::shared_ptr<Entry>> removed;
        {
            std::lock_guard lock(mutex_);
            for (auto& e : entries_) e->alive.store(false);
            removed.swap(entries_);
        }
        for (auto& e : removed) detail::AwaitCallsInFlight(e->inFlight);
    }
    std::size_t Count() const {
        std::lock_guard lock(mutex_);
        return entries_.size();
    }
    void Raise(Args... args) const {
        std::vector<std::shared_ptr<Entry>> snapshot;
        {
            // Counted under the lock, so a removal either sees this call or this call sees the removal.
            std::lock_guard lock(mutex_);
            snapshot = entries_;
            for (auto& e : snapshot) e->inFlight.fetch_add(1, std::memory_order_acq_rel);
        }
        detail::HandlerScope scope;
        // Releases the counts of this call and of the rest, also when a handler throws.
        struct Release {
            const std::vector<std::shared_ptr<Entry>>& entries;
            std::size_t next = 0;
            ~Release() {
                for (; next < entries.size(); ++next) Leave(*entries[next]);
            }
        } release{snapshot};
        while (release.next < snapshot.size()) {
            Entry& e = *snapshot[release.next];
            if (e.alive.load()) e.handler(args...);
            Leave(e);
            ++release.next;
        }
    }
    void operator()(Args... args) const { Raise(args...); }

private:
    struct Entry {
        EventToken token = 0;
        Handler handler;
        std::atomic<bool> alive{true};
        std::atomic<int> inFlight{0};
    };
    // One call of a handler ends: its count was raised by this call, so it is above 0.
    static void Leave(Entry& e) {
        [[maybe_unused]] const auto before = e.inFlight.fetch_sub(1, std::memory_order_acq_rel);
        BH_ASSERT(before > 0, "an event handler's call count went below 0");
    }
    mutable std::mutex mutex_;
    std::vector<std::shared_ptr<Entry>> entries_;
    EventToken next_ = 1;
};

}  // namespace engine
