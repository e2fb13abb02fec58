/*
 * Gathers callbacks from any thread behind one mutex and runs them on whichever thread calls
 * Drain. Drain does not check which thread that is, so the caller must pick the right one.
 */
#include "engine/core/MainThreadQueue.h"

#include <atomic>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/RunState.h"

namespace engine {
namespace {
std::mutex g_mutex;
std::vector<std::function<void()>> g_queue;
// Until SetMainThread is called, this is the thread that ran the static initialisation.
std::atomic<std::thread::id> g_mainThread{std::this_thread::get_id()};
// A drain never spins for ever on actions that keep posting more.
constexpr int kMaxRoundsPerDrain = 1000;
}  // namespace

void MainThreadQueue::Post(std::function<void()> action) {
    if (!action) return;
    std::lock_guard lock(g_mutex);
    g_queue.push_back(std::move(action));
}

std::size_t MainThreadQueue::Drain() {
    std::size_t ran = 0;
    // Each round takes what the previous one posted; after the last round, anything left stays
    // queued for the next Drain.
    for (int round = 0; round < kMaxRoundsPerDrain; ++round) {
        std::vector<std::function<void()>> batch;
        {
            std::lock_guard lock(g_mutex);
            if (g_queue.empty()) break;
            // Swapping empties the queue and lets the actions run without the mutex, so they can
            // call Post without deadlocking.
            batch.swap(g_queue);
        }
        for (auto& a : batch) {
            try {
                a();
            } catch (const std::exception& ex) {
                Log::Exception(std::string("Main-thread action threw: ") + ex.what());
            } catch (...) {
                Log::Exception("Main-thread action threw");
            }
            // Actions that threw are counted as well.
            ++ran;
        }
    }
    return ran;
}

std::size_t MainThreadQueue::Pending() {
    std::lock_guard lock(g_mutex);
    return g_queue.size();
}

bool MainThreadQueue::IsMainThread() { return std::this_thread::get_id() == g_mainThread.load(); }
void MainThreadQueue::SetMainThread() { g_mainThread.store(std::this_thread::get_id()); }
void MainThreadQueue::Clear() {
    std::lock_guard lock(g_mutex);
    g_queue.clear();
}

namespace {
const RunState::Registrar kRunStateReset{"main-thread queue", &MainThreadQueue::Clear};
}  // namespace

}  // namespace engine
