#include "engine/platform/WorkerThread.h"

#include <exception>

#include "engine/core/Log.h"

namespace engine::platform {

WorkerThread::WorkerThread(std::string name) : name_(std::move(name)) {
    thread_ = std::jthread([this](std::stop_token st) { Run(st); });
}

WorkerThread::~WorkerThread() {
    thread_.request_stop();
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void WorkerThread::Post(Task task) {
    if (!task) return;
    {
        std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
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
    for (;;) {
        Task task;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, st, [&] { return !tasks_.empty(); });
            if (tasks_.empty()) {  // stopping with nothing left to answer
                idle_.notify_all();
                return;
            }
            task = std::move(tasks_.front());
            tasks_.pop_front();
            busy_ = true;
        }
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
            if (tasks_.empty()) idle_.notify_all();
        }
    }
}

}  // namespace engine::platform
