#include "ads/dispatch/ThreadDispatcher.h"

#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace {

std::mutex g_mutex;
std::deque<ThreadDispatcher::Action> g_queue;
// A drain stops after this many actions (the rest run next frame), so an
// action that keeps posting itself cannot hang the frame.
constexpr std::size_t kMaxActionsPerDrain = 100000;

class DispatcherSystem final : public engine::EngineSystem {
public:
    void PreFrame() override { ThreadDispatcher::Drain(); }
};

std::unique_ptr<DispatcherSystem> g_system;
engine::Handle<ThreadDispatcher> g_instance;

}  // namespace

void ThreadDispatcher::ExecuteOnMainThread(Action action) {
    if (!action) throw std::invalid_argument("Value cannot be null. (Parameter 'action')");
    std::lock_guard lock(g_mutex);
    g_queue.push_back(std::move(action));
}

std::size_t ThreadDispatcher::Drain() {
    std::size_t ran = 0;
    while (ran < kMaxActionsPerDrain) {
        Action action;
        {
            // Emptiness is tested under the lock: posters append from other threads.
            std::lock_guard lock(g_mutex);
            if (g_queue.empty()) break;
            action = std::move(g_queue.front());
            g_queue.pop_front();
        }
        ++ran;
        try {
            action();
        } catch (const std::exception& ex) {
            engine::Log::Exception(std::string("ThreadDispatcher: an action threw: ") + ex.what());
            break;
        } catch (...) {
            engine::Log::Exception("ThreadDispatcher: an action threw");
            break;
        }
    }
    return ran;
}

std::size_t ThreadDispatcher::Pending() {
    std::lock_guard lock(g_mutex);
    return g_queue.size();
}

void ThreadDispatcher::Clear() {
    std::deque<Action> dropped;
    {
        std::lock_guard lock(g_mutex);
        dropped.swap(g_queue);
    }
}

void ThreadDispatcher::Install() {
    engine::Engine& e = engine::Engine::Get();
    if (e.FindSystem<DispatcherSystem>()) return;
    // A new engine (each test has one) starts without systems, so a fresh one is made.
    g_system = std::make_unique<DispatcherSystem>();
    e.AddSystem(g_system.get());
}

ThreadDispatcher* ThreadDispatcher::Instance() {
    if (ThreadDispatcher* live = g_instance.Get()) return live;
    if (auto* found = engine::FindObjectOfType<ThreadDispatcher>(true)) {
        g_instance = engine::Handle<ThreadDispatcher>(found);
        return found;
    }
    engine::GameObject* go = engine::GameObject::Create("ThreadDispatcher");
    auto* d = go->AddComponent<ThreadDispatcher>();
    engine::DontDestroyOnLoad(go);
    g_instance = engine::Handle<ThreadDispatcher>(d);
    return d;
}
