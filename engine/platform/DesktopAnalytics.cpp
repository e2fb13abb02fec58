/*
 * Turns analytics calls into JSON objects and appends them to one file on the caller's thread.
 * Only the readiness check goes through the worker, which probes that same file and hands the
 * outcome to the callback there.
 */
#include "engine/platform/DesktopAnalytics.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/storage/Storage.h"

namespace engine::platform {

const char* DependencyStatusName(DependencyStatus s) {
    switch (s) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
        case DependencyStatus::UnavailableUpdateRequired: return "UnavailableUpdateRequired";
        case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    // Reached by a value outside the enumerators, such as one cast from an integer.
    return "UnavailableOther";
}

namespace {
std::string InFolder(const std::string& folder, const char* name) {
    return (std::filesystem::path(folder.empty() ? storage::DataFolder() : folder) / name).string();
}

// The visitor converts whichever alternative the variant holds, so a value keeps its own JSON type
// instead of becoming text.
nlohmann::ordered_json ParameterValue(const AnalyticsParameter::Value& v) {
    return std::visit([](const auto& x) { return nlohmann::ordered_json(x); }, v);
}
}  // namespace

DesktopAnalytics::DesktopAnalytics(const std::string& folder) : file_(InFolder(folder, "analytics.jsonl")) {}

DesktopAnalytics::~DesktopAnalytics() = default;

void DesktopAnalytics::CheckDependencies(ReadyCallback done) {
    worker_.Post([this, done = std::move(done)](std::stop_token) {
        // The service is there when its log can be written.
        DependencyStatus status = file_.Writable() ? DependencyStatus::Available : DependencyStatus::UnavailablePermission;
        // An empty callback is allowed; the writability probe has still run.
        if (done) done(status);
    });
}

void DesktopAnalytics::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
    // Starting from object() makes an event without parameters write {} rather than null. A name
    // that occurs twice keeps its first position and takes the last value.
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const auto& p : parameters) params[p.name] = ParameterValue(p.value);
    file_.Append({{"kind", "event"}, {"name", name}, {"parameters", params}});
}

void DesktopAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
    file_.Append({{"kind", "user_property"}, {"name", name}, {"value", value}});
}

}  // namespace engine::platform
