/*
 * Passes real waits to ServiceClock, and makes manual waits block on a count of releases that
 * tests raise.
 */
#include "engine/platform/Latency.h"

#include "engine/platform/ServiceClock.h"

namespace engine::platform {

bool RealLatency::Wait(std::chrono::milliseconds duration, std::stop_token stop) {
    return ServiceClock::Wait(duration, stop);
}

bool ManualLatency::Wait(std::chrono::milliseconds duration, std::stop_token stop) {
    std::unique_lock lock(mutex_);
    requested_.push_back(duration);
    cv_.notify_all();
    // Waits are numbered from 1 in order of arrival: the third returns once released_ reaches 3,
    // so a Release made early is kept for a later Wait.
    std::size_t ticket = requested_.size();
    bool released = cv_.wait(lock, stop, [&] { return released_ >= ticket; });
    ++finished_;
    return released;
}

void ManualLatency::Release() {
    {
        std::lock_guard lock(mutex_);
        ++released_;
    }
    cv_.notify_all();
}

void ManualLatency::AwaitWaiting(std::size_t count) {
    std::unique_lock lock(mutex_);
    cv_.wait(lock, [&] { return requested_.size() >= count; });
}

std::vector<std::chrono::milliseconds> ManualLatency::Requested() const {
    std::lock_guard lock(mutex_);
    return requested_;
}

}  // namespace engine::platform
