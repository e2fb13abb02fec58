#pragma once
// Remote configuration: in-app defaults, a fetch with a cache expiration that
// completes on a worker thread, activation, and typed reads of the values.
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine::platform {

/// Error codes a fetch or activation can end with.
enum class RemoteConfigErrorCode : int {
    FetchFailed = 1,      // the server could not be reached or read
    InvalidResponse = 2,  // the server answered with something that is not a configuration
    Cancelled = 3,        // the service shut down before the answer
    Internal = 4,
};

struct RemoteConfigError {
    int code = 0;
    std::string message;
    bool operator==(const RemoteConfigError&) const = default;
};

enum class RemoteConfigSource {
    Static,   // no value anywhere: empty text, zero, false
    Default,  // an in-app default
    Remote,   // an activated remote value
};

/// One value as text with conversions. A conversion that does not apply to
/// the text gives nullopt (static values convert to zero and false).
class RemoteConfigValue {
public:
    RemoteConfigValue() = default;
    RemoteConfigValue(std::string text, RemoteConfigSource source) : text_(std::move(text)), source_(source) {}

    const std::string& StringValue() const { return text_; }
    std::optional<std::int64_t> LongValue() const;
    std::optional<double> DoubleValue() const;
    /// "1", "true", "t", "yes", "y", "on" and "0", "false", "f", "no", "n", "off", any case.
    std::optional<bool> BooleanValue() const;
    RemoteConfigSource Source() const { return source_; }

private:
    std::string text_;
    RemoteConfigSource source_ = RemoteConfigSource::Static;
};

struct FetchResult {
    std::optional<RemoteConfigError> error;
    /// The values came from the last fetch, still inside the cache expiration.
    bool fromCache = false;
    bool Ok() const { return !error; }
};

struct ActivateResult {
    std::optional<RemoteConfigError> error;
    /// New fetched values became active (false: nothing new to activate).
    bool activated = false;
    bool Ok() const { return !error; }
};

inline constexpr std::chrono::seconds kReleaseCacheExpiration{12 * 60 * 60};

class IRemoteConfig {
public:
    using Entries = std::vector<std::pair<std::string, std::string>>;
    using FetchCallback = std::function<void(const FetchResult&)>;
    using ActivateCallback = std::function<void(const ActivateResult&)>;
    virtual ~IRemoteConfig() = default;

    virtual void SetDefaults(const Entries& defaults) = 0;
    /// Fetches unless the last successful fetch is younger than `cacheExpiration`.
    /// `done` is called exactly once, on a worker thread.
    virtual void Fetch(std::chrono::seconds cacheExpiration, FetchCallback done) = 0;
    /// Makes the fetched values the active ones; `done` is called once, on a worker thread.
    virtual void Activate(ActivateCallback done) = 0;
    virtual RemoteConfigValue GetValue(const std::string& key) const = 0;
    /// Every value: active remote ones in the server's order, then defaults not overridden.
    virtual std::vector<std::pair<std::string, RemoteConfigValue>> GetAll() const = 0;
};

}  // namespace engine::platform
