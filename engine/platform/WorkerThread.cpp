/*
 * Runs posted tasks one at a time on an owned thread and tells the service clock whether the
 * worker has work it can run. Post queues under the mutex and wakes Run, which takes the front
 * task, runs it with the mutex free and signals Flush once the queue is empty. Destruction
 * requests a stop, and Run drains the queue before it returns.
 */
#include "engine/platform/WorkerThread.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/platform/ServiceClock.h"

namespace engine::platform {

namespace {
thread_local WorkerThread* tCurrent = nullptr;
}  // namespace

WorkerThread::WorkerThread(std::string name) : name_(std::move(name)) {
    // Started in the body, when the members that Run uses are all constructed.
    thread_ = std::jthread([this](std::stop_token st) { Run(st); });
}

WorkerThread::~WorkerThread() {
    thread_.request_stop();
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
    std::lock_guard lock(mutex_);
    if (runnable_) ServiceClock::AdjustRunnable(-1);
    runnable_ = false;
}

void WorkerThread::UpdateRunnable() {
    const bool now = (busy_ || !tasks_.empty()) && !parked_;
    // Only changes are reported, so a +1 is followed by a -1 before the next +1.
    if (now == runnable_) return;
    runnable_ = now;
    ServiceClock::AdjustRunnable(now ? 1 : -1);
}

void WorkerThread::ParkCurrent(bool parked) {
    WorkerThread* w = tCurrent;
    if (!w) return;
    std::lock_guard lock(w->mutex_);
    w->parked_ = parked;
    w->UpdateRunnable();
}

void WorkerThread::Post(Task task) {
    if (!task) return;
    {
        std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
        UpdateRunnable();
    }
    wake_.notify_one();
}

void WorkerThread::Flush() {
    if (IsWorkerThread()) return;  // a task waiting for itself would never end
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [&] { return tasks_.empty() && !busy_; });
}

bool WorkerThread::IsWorkerThread() const { return std::this_thread::get_id() == thread_.get_id(); }
std::thread::id WorkerThread::Id() const { return thread_.get_id(); }

void WorkerThread::Run(std::stop_token st) {
    tCurrent = this;
    for (;;) {
        Task task;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, st, [&] { return !tasks_.empty(); });
            // A stop request also ends the wait, so an empty queue here means the worker is
            // stopping; tasks still queued run first.
            if (tasks_.empty()) {  // stopping with nothing left to answer
                idle_.notify_all();
                return;
            }
            task = std::move(tasks_.front());
            tasks_.pop_front();
            // The runnable state needs no update here: busy_ takes over from the queue entry just
            // removed.
            busy_ = true;
        }
        // An exception leaving the thread function would end the program, so it is logged and the
        // loop goes on.
        try {
            task(st);
        } catch (const std::exception& ex) {
            Log::Exception(name_ + ": worker task threw: " + ex.what());
        } catch (...) {
            Log::Exception(name_ + ": worker task threw");
        }
        {
            std::lock_guard lock(mutex_);
            busy_ = false;
            UpdateRunnable();
            if (tasks_.empty()) idle_.notify_all();
        }
    }
}

}  // namespace engine::platform
