#pragma once
// The one door to analytics and crash reports. The readiness check runs once
// when the component is created; its answer (given on the service's worker
// thread) is handed to the main thread, where the waiting callers are answered.
// Every logging operation is guarded by the readiness flag; development builds
// also check event and parameter names against the service's limits (the
// event is sent either way) and can echo events to the engine log.
//
// Threads: the logging operations (LogEvent, LogScreenView, user properties,
// crash-reporter calls) may be called from any thread, e.g. an ad SDK's
// callback thread; the calls of one thread reach the service in that thread's
// order. instance(), CheckGooglePlayService() and the component itself belong
// to the main thread.
#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/platform/Analytics.h"

namespace Halvorin::FirebaseManagerNS {

using AnalyticsParameter = engine::platform::AnalyticsParameter;

class FirebaseManager final : public engine::Component {
public:
    /// Resource path of the object template.
    static constexpr const char* resourcePath = "FirebaseManager";
    using ReadyHandler = std::function<void(engine::Object* sender, bool ready)>;

    // Designer value: echo events to the engine log in development builds.
    bool logConsolePlayerDebug = false;

    void Awake() override;

    /// The instance; built from the "FirebaseManager" template when there is none.
    static FirebaseManager* instance();
    /// The readiness answer; false while unknown.
    static bool FirebaseReady();
    /// Answers at once when the readiness is known, else once it arrives (on the main thread).
    static void CheckWaitForReady(ReadyHandler callback);
    /// Runs the readiness check again.
    static void CheckGooglePlayService();

    static void LogEvent(const std::string& name);
    static void LogEvent(const std::string& name, const std::string& paramName, const std::string& value);
    static void LogEvent(const std::string& name, const std::string& paramName, const char* value);
    static void LogEvent(const std::string& name, const std::string& paramName, std::int64_t value);
    static void LogEvent(const std::string& name, const std::string& paramName, int value);
    static void LogEvent(const std::string& name, const std::string& paramName, double value);
    static void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters);
    static void LogScreenView(const std::string& screenName, const std::string& screenClass = "Main");
    /// LogEvent("game_event_release", paramName, value).
    static void LogGameEvent(const std::string& paramName, const std::string& value);
    static void LogGameEvent(const std::string& paramName, std::int64_t value);
    static void LogGameEvent(const std::string& paramName, double value);

    static void SetUserProperties(const std::string& name, const std::string& property);
    static void SetCustomKey(const std::string& key, const std::string& value);
    static void LogCrashlytics(const std::string& message);
    /// Records a non-fatal exception when ready; writes it to the engine log when `logToConsole`.
    static void LogException(const std::exception& exception, bool logToConsole = true);

    /// Development builds: whether the names pass the service's rules (each
    /// breach is reported through LogException). Other builds: true.
    static bool CheckEventNameValid(const std::string& eventName, const std::optional<std::string>& paramName = {},
                                    const std::optional<std::string>& value = {});
    /// Development builds with the echo switched on: one log line per event.
    static void LogConsole(const std::string& name, const std::string& paramName = "", const std::string& value = "");

    /// Length as the service counts it: UTF-16 code units.
    static std::size_t Utf16Length(const std::string& utf8);
    /// "^[a-zA-Z]\w+$" over ASCII word characters: a letter, then at least one letter, digit or '_'.
    static bool IsValidName(const std::string& name);

    /// Forgets the instance, readiness, waiters and build flag (between tests).
    static void ResetForTests();

private:
    static bool CheckInit();
    static void StartDependencyCheck();
    static void OnDependencyAnswer(std::optional<engine::platform::DependencyStatus> status, const std::string& failure);
    static void Send(const std::string& name, const std::vector<AnalyticsParameter>& parameters);
    static void PrintNotReady();
};

}  // namespace Halvorin::FirebaseManagerNS
