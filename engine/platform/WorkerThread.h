#pragma once
// One background thread that runs tasks in order: where the desktop stand-ins
// do what a phone's SDK would do off the main thread. Each task gets a stop
// token that is set once the worker is shutting down; tasks still queued then
// run with the token set, so every callback is answered exactly once.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <stop_token>
#include <string>
#include <thread>

namespace engine::platform {

class WorkerThread {
public:
    using Task = std::function<void(std::stop_token)>;

    explicit WorkerThread(std::string name);
    ~WorkerThread();
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    void Post(Task task);
    /// Blocks until every task posted so far has run (tests, shutdown).
    void Flush();
    /// Whether the calling thread is this worker.
    bool IsWorkerThread() const;
    std::thread::id Id() const;

    /// Called by a task that waits on the service clock's loop time: a parked
    /// worker does not hold up ServiceClock::Settle (no-op off a worker thread).
    static void ParkCurrent(bool parked);

private:
    void Run(std::stop_token st);
    /// Tells the service clock when this worker starts or stops having work it
    /// can run now (caller holds mutex_).
    void UpdateRunnable();

    std::string name_;
    mutable std::mutex mutex_;
    std::condition_variable_any wake_;
    std::condition_variable idle_;
    std::deque<Task> tasks_;
    bool busy_ = false;
    bool parked_ = false;
    bool runnable_ = false;  // as last told to the service clock
    std::jthread thread_;
};

}  // namespace engine::platform
