#pragma once
// Analytics service: a readiness check answered from a worker thread, events
// with typed parameters, screen views and user properties.
#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace engine::platform {

/// The readiness check's answer: available, or why not.
enum class DependencyStatus {
    Available = 0,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdateRequired,
    UnavailableOther,
};
const char* DependencyStatusName(DependencyStatus status);

/// One event parameter: a name and a string, 64-bit integer or double.
struct AnalyticsParameter {
    using Value = std::variant<std::string, std::int64_t, double>;
    std::string name;
    Value value;

    AnalyticsParameter(std::string n, std::string v) : name(std::move(n)), value(std::move(v)) {}
    AnalyticsParameter(std::string n, const char* v) : name(std::move(n)), value(std::string(v ? v : "")) {}
    AnalyticsParameter(std::string n, std::int64_t v) : name(std::move(n)), value(v) {}
    AnalyticsParameter(std::string n, int v) : name(std::move(n)), value(static_cast<std::int64_t>(v)) {}
    AnalyticsParameter(std::string n, double v) : name(std::move(n)), value(v) {}
    bool operator==(const AnalyticsParameter&) const = default;
};

inline constexpr const char* kScreenViewEvent = "screen_view";
inline constexpr const char* kScreenNameParameter = "screen_name";
inline constexpr const char* kScreenClassParameter = "screen_class";

class IAnalytics {
public:
    using ReadyCallback = std::function<void(DependencyStatus)>;
    virtual ~IAnalytics() = default;

    /// Checks that the service can run. `done` is called exactly once, on a
    /// worker thread: hand the answer to game code through MainThreadQueue.
    virtual void CheckDependencies(ReadyCallback done) = 0;
    virtual void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters = {}) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;

    /// The service's screen-view event.
    void LogScreenView(const std::string& screenName, const std::string& screenClass) {
        LogEvent(kScreenViewEvent, {{kScreenNameParameter, screenName}, {kScreenClassParameter, screenClass}});
    }
};

}  // namespace engine::platform
