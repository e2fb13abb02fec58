#pragma once
// Actions posted from any thread, run on the main thread when the frame loop
// drains the queue. Actions posted while draining run in the same drain; an
// action that throws is logged and the rest still run.
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class MainThreadQueue {
public:
    static void Post(std::function<void()> action);
    /// Runs every queued action; returns how many ran.
    static std::size_t Drain();
    static std::size_t Pending();
    static bool IsMainThread();
    /// Marks the calling thread as the main thread (the Engine does it).
    static void SetMainThread();
    static void Clear();
};

}  // namespace engine
