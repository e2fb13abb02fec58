#pragma once
// How a stand-in waits out the latency of a pretend server. The real one waits
// on the service clock (the wall clock, or the frame loop's time in a fast
// run; see ServiceClock.h); the manual one holds the waiting worker until a test lets
// it go, so tests control latency without sleeping.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <stop_token>
#include <vector>

namespace engine::platform {

class ILatency {
public:
    virtual ~ILatency() = default;
    /// Waits `duration`; returns false when `stop` was requested first.
    virtual bool Wait(std::chrono::milliseconds duration, std::stop_token stop) = 0;
};

class RealLatency final : public ILatency {
public:
    bool Wait(std::chrono::milliseconds duration, std::stop_token stop) override;
};

/// Each Wait blocks until Release() is called (once per wait) or the worker stops.
class ManualLatency final : public ILatency {
public:
    bool Wait(std::chrono::milliseconds duration, std::stop_token stop) override;
    /// Lets one waiting (or the next) Wait return.
    void Release();
    /// Blocks until `count` waits have begun in total.
    void AwaitWaiting(std::size_t count);
    std::vector<std::chrono::milliseconds> Requested() const;

private:
    mutable std::mutex mutex_;
    std::condition_variable_any cv_;
    std::vector<std::chrono::milliseconds> requested_;
    std::size_t released_ = 0;
    std::size_t finished_ = 0;
};

}  // namespace engine::platform
