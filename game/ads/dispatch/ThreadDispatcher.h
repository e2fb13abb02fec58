#pragma once
// Hands work from any thread (the ad SDK's callbacks) to the main thread.
// ExecuteOnMainThread queues an action under a lock; once per frame the
// engine loop drains the queue on the main thread, running the actions in the
// order they were posted, outside the lock. Actions posted during the drain,
// also by the actions themselves, run in the same drain. An action that throws
// ends that frame's drain (the error is logged); the rest run next frame.
//
// The drain belongs to the frame loop, not to a scene object: Install() adds
// it to the running engine, and until then posted actions wait in the queue.
#include <cstddef>
#include <functional>

#include "engine/core/Component.h"

class ThreadDispatcher final : public engine::Component {
public:
    using Action = std::function<void()>;

    /// Queues `action` for the main thread. Throws std::invalid_argument naming
    /// "action" when it is empty; nothing is queued then.
    static void ExecuteOnMainThread(Action action);

    /// Adds the per-frame drain to the running engine (once per engine).
    static void Install();
    /// Runs the queued actions now (what the frame loop does); returns how many ran.
    static std::size_t Drain();
    static std::size_t Pending();
    /// Drops every queued action (between tests).
    static void Clear();

    /// The dispatcher object of the persistent scene, made when there is none.
    /// Nothing needs it for the drain; it is kept so a scene can name it.
    static ThreadDispatcher* Instance();
};
