#pragma once
// One field of an ad record that two threads may touch: the SDK's callback
// thread writes it while the main thread reads it. Every read and write takes
// the field's own lock, so a string is never read half written. Reads return
// a copy; nothing hands out a reference into the field.
#include <mutex>
#include <utility>

namespace OrvanGames::OrvanAdsManager::API {

template <typename T>
class AdField {
public:
    AdField() = default;
    AdField(T value) : value_(std::move(value)) {}  // NOLINT: reads like the plain field it replaces
    AdField(const AdField& other) : value_(other.Get()) {}
    AdField& operator=(const AdField& other) {
        if (this != &other) Set(other.Get());
        return *this;
    }
    AdField& operator=(T value) {
        Set(std::move(value));
        return *this;
    }

    T Get() const {
        std::lock_guard lock(mutex_);
        return value_;
    }
    void Set(T value) {
        std::lock_guard lock(mutex_);
        value_ = std::move(value);
    }
    operator T() const { return Get(); }  // NOLINT: reads like the plain field it replaces

    friend bool operator==(const AdField& a, const T& b) { return a.Get() == b; }

private:
    mutable std::mutex mutex_;
    T value_{};
};

}  // namespace OrvanGames::OrvanAdsManager::API
