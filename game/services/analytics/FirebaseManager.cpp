/*
 * Passes analytics events and crash reports to the platform services only after an asynchronous
 * dependency check has reported them available. Awake of the one persistent object starts the
 * check; its answer is carried to the main thread, where it sets the ready flag and calls the
 * waiting handlers. Calls that would send something read that flag first, and what arrives too
 * early is dropped, not queued. The static methods share one State object: its flags are atomic,
 * while the waiter list and the service calls have a mutex each. In development builds names are
 * also checked, which reports bad ones but does not hold them back.
 */
#include "services/analytics/FirebaseManager.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <typeinfo>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Resources.h"
#include "engine/platform/Platform.h"
#include "engine/core/RunState.h"

namespace Halvorin::FirebaseManagerNS {

using engine::Log;
using engine::platform::DependencyStatus;
using engine::platform::Platform;

namespace {

// No answer yet is kept apart from a negative answer: waiters are queued only while unset, and a
// negative answer still counts as an answer for them.
constexpr int kUnset = -1;
constexpr int kNotReady = 0;
constexpr int kReady = 1;
constexpr std::size_t kMaxNameLength = 40;
constexpr std::size_t kMaxValueLength = 100;

struct State {
    // Read from any thread; written on the main thread once the answer arrived.
    std::atomic<int> ready{kUnset};
    // Latched by the first call that finds no answer, so the error is logged once and not for each
    // dropped event.
    std::atomic<bool> hasReportedReadyError{false};
    // False until Awake copies the build kind, so name checks and the console echo are off before
    // then.
    std::atomic<bool> isDebugBuild{false};
    std::atomic<bool> echo{false};
    // Each readiness check has a number; an answer to an older check is ignored.
    std::atomic<std::uint64_t> checkGeneration{0};

    // Also held while the ready flag is written, not just for the list; CheckWaitForReady depends
    // on that.
    std::mutex waitersMutex;
    std::vector<FirebaseManager::ReadyHandler> handleOnReady;

    // The service is entered by one thread at a time.
    std::mutex sdkMutex;

    engine::Handle<FirebaseManager> instance;  // main thread only
};

State& S() {
    static State* s = new State();  // outlives every component: SDK threads may log during teardown
    return *s;
}

std::string TypeName(const std::exception& ex) {
    // The exception is taken by reference and is polymorphic, so this names its real type, such as
    // std::invalid_argument, and not the base class.
    const char* mangled = typeid(ex).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : mangled;
    // The demangler allocates with malloc, so the buffer is freed by hand. On failure the pointer
    // is null, which free accepts, and the mangled name is returned.
    std::free(demangled);
    return name;
}

bool IsAsciiLetter(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsWordChar(unsigned char c) { return IsAsciiLetter(c) || (c >= '0' && c <= '9') || c == '_'; }

}  // namespace

void FirebaseManager::Awake() {
    State& s = S();
    s.isDebugBuild = engine::Application::IsDevBuild();
    FirebaseManager* existing = s.instance.Get();
    // A second object removes itself without starting a check, and the first keeps its state.
    if (existing && existing != this) {
        engine::Destroy(&GetGameObject());
        return;
    }
    s.instance.Reset(this);
    s.echo = logConsolePlayerDebug;
    engine::DontDestroyOnLoad(&GetGameObject());
    StartDependencyCheck();
}

FirebaseManager* FirebaseManager::instance() {
    State& s = S();
    if (FirebaseManager* m = s.instance.Get()) return m;
    if (!engine::Resources::HasTemplate(resourcePath)) {
        Log::Warning("FirebaseManager not found in Resources. Please import Firebase Manager's extra files.");
        return nullptr;
    }
    // The handle read next is set by Awake, not by this call's result, so Awake has to run within
    // Instantiate. Otherwise the caller gets null.
    engine::Resources::Instantiate(resourcePath);
    return s.instance.Get();
}

bool FirebaseManager::FirebaseReady() { return S().ready.load() == kReady; }

void FirebaseManager::CheckWaitForReady(ReadyHandler callback) {
    if (!callback) return;
    State& s = S();
    {
        // The test and the insertion share the lock under which the answer sets the flag and
        // empties the list. Without it an answer could slip in between, and the callback would be
        // stored after the waiters had been called.
        std::lock_guard lock(s.waitersMutex);
        if (s.ready.load() == kUnset) {
            s.handleOnReady.push_back(std::move(callback));
            return;
        }
    }
    // Called on the caller's own thread and after the lock is released, so a callback may call
    // CheckWaitForReady again without deadlocking.
    callback(nullptr, FirebaseReady());
}

// A repeated check leaves the earlier result in force until the new answer arrives, so sending
// goes on as before meanwhile.
void FirebaseManager::CheckGooglePlayService() { StartDependencyCheck(); }

void FirebaseManager::StartDependencyCheck() {
    State& s = S();
    // If check 2 starts while check 1 is pending, the answer to 1 finds the counter at 2 and is
    // dropped; the waiters stay queued for the answer to 2.
    const std::uint64_t generation = ++s.checkGeneration;
    // The service answers on its worker thread; the answer is only carried to
    // the main thread, where the flag is set and the waiters are called. A
    // check that throws, or answers twice, still answers the waiters once.
    auto answered = std::make_shared<std::atomic<bool>>(false);
    auto deliver = [generation, answered](std::optional<DependencyStatus> status, std::string failure) {
        // The exchange returns the previous value: the first delivery sees false and goes on,
        // later ones see true and stop. That covers a service that answers and then throws.
        if (answered->exchange(true)) return;
        engine::MainThreadQueue::Post([generation, status, failure = std::move(failure)] {
            // Compared when the task runs, not when it is posted, so a check started in between
            // also makes this answer stale.
            if (generation != S().checkGeneration.load()) return;
            OnDependencyAnswer(status, failure);
        });
    };
    try {
        Platform::Analytics().CheckDependencies([deliver](DependencyStatus status) { deliver(status, {}); });
    } catch (const std::exception& ex) {
        deliver(std::nullopt, ex.what());
    } catch (...) {
        deliver(std::nullopt, "unknown error");
    }
}

void FirebaseManager::OnDependencyAnswer(std::optional<DependencyStatus> status, const std::string& failure) {
    State& s = S();
    // An empty status means the check itself failed; it counts as not ready, and only then is the
    // failure text used.
    bool ready = status && *status == DependencyStatus::Available;
    if (!status)
        Log::Error("Firebase dependency check failed: " + failure);
    else if (!ready)
        Log::Error(std::string("Could not resolve all Firebase dependencies: ") +
                   engine::platform::DependencyStatusName(*status));
    std::vector<ReadyHandler> waiters;
    {
        std::lock_guard lock(s.waitersMutex);
        s.ready = ready ? kReady : kNotReady;
        // Emptied: later callers are answered at once, and a re-check must not call these again.
        waiters.swap(s.handleOnReady);
    }
    // The handlers run outside the lock, so they may register again. A std::exception from one is
    // logged and the rest are still called.
    for (auto& w : waiters) {
        try {
            w(nullptr, ready);
        } catch (const std::exception& ex) {
            Log::Exception(std::string("A readiness waiter failed: ") + ex.what());
        }
    }
}

// Logs only while the answer is missing; a negative answer was already logged when it arrived.
bool FirebaseManager::CheckInit() {
    State& s = S();
    int r = s.ready.load();
    if (r == kUnset && !s.hasReportedReadyError.exchange(true))
        Log::Error("Firebase ready hasn't been set. Check if a firebase instance existed.");
    return r == kReady;
}

// Callers test CheckInit first. The mutex is not recursive, so this must not be called with
// sdkMutex already held.
void FirebaseManager::Send(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
    std::lock_guard lock(S().sdkMutex);
    Platform::Analytics().LogEvent(name, parameters);
}

void FirebaseManager::PrintNotReady() { Log::Info("Firebase not ready"); }

void FirebaseManager::LogEvent(const std::string& name) {
    // The result is ignored on purpose of flow: a bad name is reported, yet the event goes on to
    // the ready test. The report takes sdkMutex itself, so it has to happen outside that lock.
    CheckEventNameValid(name);
    LogConsole(name, "", "");
    if (CheckInit())
        Send(name, {});
    else
        PrintNotReady();
}

void FirebaseManager::LogEvent(const std::string& name, const std::string& paramName, const std::string& value) {
    CheckEventNameValid(name, paramName, value);
    LogConsole(name, paramName, value);
    if (CheckInit())
        Send(name, {AnalyticsParameter(paramName, value)});
    else
        PrintNotReady();
}

void FirebaseManager::LogEvent(const std::string& name, const std::string& paramName, const char* value) {
    // A null pointer becomes an empty string, since building a std::string from null is undefined.
    LogEvent(name, paramName, std::string(value ? value : ""));
}

void FirebaseManager::LogEvent(const std::string& name, const std::string& paramName, std::int64_t value) {
    CheckEventNameValid(name, paramName);
    LogConsole(name, paramName, std::to_string(value));
    // The parameter keeps its numeric type; the text form is only for the console.
    if (CheckInit()) Send(name, {AnalyticsParameter(paramName, value)});
}

// Without this overload an int argument would be ambiguous between the 64-bit and the double
// version.
void FirebaseManager::LogEvent(const std::string& name, const std::string& paramName, int value) {
    LogEvent(name, paramName, static_cast<std::int64_t>(value));
}

void FirebaseManager::LogEvent(const std::string& name, const std::string& paramName, double value) {
    CheckEventNameValid(name, paramName);
    // The echo shows six decimals, 0.5 as 0.500000, while the service receives the double itself.
    LogConsole(name, paramName, std::to_string(value));
    if (CheckInit()) Send(name, {AnalyticsParameter(paramName, value)});
}

void FirebaseManager::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
    // Only the event name is checked here; the parameters' names and values are passed on
    // unchecked and are not echoed.
    CheckEventNameValid(name);
    if (CheckInit())
        Send(name, parameters);
    else
        PrintNotReady();
}

void FirebaseManager::LogScreenView(const std::string& screenName, const std::string& screenClass) {
    if (!CheckInit()) {
        PrintNotReady();
        return;
    }
    Send(engine::platform::kScreenViewEvent, {AnalyticsParameter(engine::platform::kScreenNameParameter, screenName),
                                              AnalyticsParameter(engine::platform::kScreenClassParameter, screenClass)});
    // Echoed after sending, so unlike the event calls this line does not appear for a dropped
    // screen view.
    LogConsole(engine::platform::kScreenViewEvent, engine::platform::kScreenNameParameter, screenName);
}

// The event name is fixed and the parameter name tells the game events apart.
void FirebaseManager::LogGameEvent(const std::string& paramName, const std::string& value) {
    LogEvent("game_event_release", paramName, value);
}
void FirebaseManager::LogGameEvent(const std::string& paramName, std::int64_t value) {
    LogEvent("game_event_release", paramName, value);
}
void FirebaseManager::LogGameEvent(const std::string& paramName, double value) {
    LogEvent("game_event_release", paramName, value);
}

void FirebaseManager::SetUserProperties(const std::string& name, const std::string& property) {
    if (!CheckInit()) return;
    std::lock_guard lock(S().sdkMutex);
    Platform::Analytics().SetUserProperty(name, property);
}

void FirebaseManager::SetCustomKey(const std::string& key, const std::string& value) {
    if (!CheckInit()) return;
    std::lock_guard lock(S().sdkMutex);
    Platform::CrashReporter().SetCustomKey(key, value);
}

void FirebaseManager::LogCrashlytics(const std::string& message) {
    if (!CheckInit()) return;
    std::lock_guard lock(S().sdkMutex);
    Platform::CrashReporter().Log(message);
}

void FirebaseManager::LogException(const std::exception& exception, bool logToConsole) {
    // The inner block releases the lock before the console output, which happens even when the
    // reporter is not ready.
    if (CheckInit()) {
        std::lock_guard lock(S().sdkMutex);
        Platform::CrashReporter().RecordException(TypeName(exception), exception.what());
    }
    if (logToConsole) Log::Exception(exception.what());
}

// Counts the UTF-16 units the text would need: a two-byte accented letter counts 1, a four-byte
// emoji 2.
std::size_t FirebaseManager::Utf16Length(const std::string& utf8) {
    std::size_t units = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        unsigned char c = static_cast<unsigned char>(utf8[i]);
        // The lead byte's top bits give the sequence length: 0xC3 shifted right by 5 is 6, so two
        // bytes. A stray continuation byte matches no pattern and counts as one.
        std::size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        if (i + len > utf8.size()) len = 1;  // a cut sequence counts byte by byte
        units += len == 4 ? 2 : 1;           // beyond the basic plane: a surrogate pair
        i += len;
    }
    return units;
}

bool FirebaseManager::IsValidName(const std::string& name) {
    // At least two characters, the first a letter: "a1" passes, "a" and "1a" do not.
    if (name.size() < 2 || !IsAsciiLetter(static_cast<unsigned char>(name[0]))) return false;
    for (std::size_t i = 1; i < name.size(); ++i)
        if (!IsWordChar(static_cast<unsigned char>(name[i]))) return false;
    return true;
}

bool FirebaseManager::CheckEventNameValid(const std::string& eventName, const std::optional<std::string>& paramName,
                                          const std::optional<std::string>& value) {
    // Outside development builds nothing is examined and the answer is true.
    if (!S().isDebugBuild.load()) return true;
    const std::string param = paramName.value_or("");
    bool reported = false;
    auto report = [](const std::string& message) { LogException(std::invalid_argument(message), true); };
    // Exactly 40 units still pass, 41 are reported. An absent or empty parameter name is skipped.
    if (Utf16Length(eventName) > kMaxNameLength || (!param.empty() && Utf16Length(param) > kMaxNameLength)) {
        report("Event '" + eventName + "', '" + param + "' name exceeds 40 characters");
        reported = true;
    }
    if (value && !value->empty() && Utf16Length(*value) > kMaxValueLength) {
        report("Event '" + eventName + "', '" + param + "', param value '" + *value + "' exceeds 100 characters");
        reported = true;
    }
    if (!IsValidName(eventName) || (!param.empty() && !IsValidName(param))) {
        report("Event '" + eventName + "' with param '" + param + "' contains invalid characters");
        return false;
    }
    // A name with valid characters still fails here if a length was reported above.
    return !reported;
}

void FirebaseManager::LogConsole(const std::string& name, const std::string& paramName, const std::string& value) {
    State& s = S();
    if (!s.isDebugBuild.load() || !s.echo.load()) return;
    Log::Info("<color=yellow>firebase log:</color> " + name + ", " + paramName + ", " + value);
}

void FirebaseManager::ResetForTests() {
    State& s = S();
    std::lock_guard lock(s.waitersMutex);
    // Raised, not set back to 0: otherwise the next check would be number 1 again and a queued
    // answer from an old check 1 would be taken for its own.
    ++s.checkGeneration;
    s.ready = kUnset;
    s.hasReportedReadyError = false;
    s.isDebugBuild = false;
    s.echo = false;
    s.handleOnReady.clear();
    // Clears only the handle; the object itself is not destroyed here.
    s.instance.Reset();
}

namespace {
// Per-run state, reset along with the rest (see engine/core/RunState.h).
const engine::RunState::Registrar kRunStateReset{"FirebaseManager", &FirebaseManager::ResetForTests};
}  // namespace

}  // namespace Halvorin::FirebaseManagerNS
