/*
 * Fetches and activates remote configuration in a chain of main-thread steps, then serves typed
 * values to callers. Awake waits for analytics, Init waits a limited time for an installation
 * token, and FinishInit starts the fetch routine, which waits first for the fetch and then for the
 * activation. Service callbacks do not touch the component: they post their answer to the
 * main-thread queue, into a shared object that the routine polls. Each exit of the fetch routine
 * goes through OnFetchComplete, which records the outcome in the shared state and empties the
 * waiter list. The getters look at that outcome first to pick their source.
 */
#include "services/remoteconfig/FirebaseRemoteConfigHelper.h"

#include <chrono>
#include <functional>
#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/core/RunState.h"
#include "services/analytics/FirebaseManager.h"
#include "services/remoteconfig/CacheRemoteConfig.h"

namespace Halvorin::FirebaseManagerNS {

using engine::Log;
using engine::platform::Platform;
using engine::platform::RemoteConfigSource;
using engine::platform::RemoteConfigValue;

namespace {

// The installation service answers within moments; past this the fetch goes on without a token.
constexpr double kTokenWaitSeconds = 10.0;

/// The service's own error, as the fetch reports it.
class RemoteConfigException : public std::runtime_error {
public:
    RemoteConfigException(int code, const std::string& message) : std::runtime_error(message), code(code) {}
    int code;
};

struct HelperState {
    // Three states: empty while the outcome is unknown, then true or false. Testing the optional
    // asks whether the run is decided; testing its value asks whether it succeeded.
    std::optional<bool> initSuccess;
    std::vector<FirebaseRemoteConfigHelper::FetchHandler> onFetchComplete;
    engine::Handle<FirebaseRemoteConfigHelper> instance;
};

// Built on the first call, so the state exists whichever static initializer or caller gets here
// first.
HelperState& H() {
    static HelperState s;
    return s;
}

}  // namespace

// An answer from a worker thread, carried to the main thread before it is read.
struct FirebaseRemoteConfigHelper::TokenAnswer {
    // Kept apart from id and error, because a failure with an empty error text must still end the
    // wait.
    bool done = false;
    std::optional<std::string> id;
    std::string error;
};
struct FirebaseRemoteConfigHelper::FetchAnswer {
    std::optional<engine::platform::FetchResult> value;
};
struct FirebaseRemoteConfigHelper::ActivateAnswer {
    std::optional<engine::platform::ActivateResult> value;
};

namespace {

// The service's callbacks carry their answer to the main thread.
std::function<void(const std::optional<std::string>&, const std::string&)> TokenCallback(
    std::shared_ptr<FirebaseRemoteConfigHelper::TokenAnswer> token) {
    // The lambda shares ownership of the answer. If the wait has already timed out and the
    // component has dropped its pointer, a late reply still writes to a live object that is simply
    // no longer read.
    return [token](const std::optional<std::string>& id, const std::string& error) {
        engine::MainThreadQueue::Post([token, id, error] {
            token->done = true;
            // An empty id counts as a failure, so a set id is a non-empty one and TakeToken needs
            // no further check.
            if (id && !id->empty())
                token->id = id;
            else
                token->error = error;
        });
    };
}

// The result type is taken from the optional inside Answer, so the same template serves both
// FetchAnswer and ActivateAnswer.
template <typename Answer, typename T = typename decltype(Answer::value)::value_type>
std::function<void(const T&)> AnswerCallback(std::shared_ptr<Answer> answer) {
    return [answer](const T& r) { engine::MainThreadQueue::Post([answer, r] { answer->value = r; }); };
}

class HelperReader final : public OrvanGames::IRemoteConfigReader {
public:
    int GetInt(const std::string& key, int defaultValue) override {
        return FirebaseRemoteConfigHelper::GetInt(key, defaultValue);
    }
};

void LogCantGet(const std::string& key) {
    Log::Error("Cant Get Remote Config Value For Key: " + key + " Return Default Value");
}

// Rejects instead of wrapping: 2147483647 passes, while 2147483648 throws FormatError, which Get
// turns into the caller's default.
int NarrowToInt(std::int64_t v) {
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        throw FormatError("value " + std::to_string(v) + " does not fit a 32-bit integer");
    return static_cast<int>(v);
}

// Checks magnitude only. 1e39 exceeds the largest float (about 3.4e38) and throws, whereas 0.1 is
// quietly rounded to the nearest float.
float NarrowToFloat(double v) {
    if (std::fabs(v) > std::numeric_limits<float>::max())
        throw FormatError("value " + std::to_string(v) + " does not fit a float");
    return static_cast<float>(v);
}

// Live values report a failed conversion as an empty optional, cached ones by throwing. This turns
// the first form into the second, so that Get handles both in one catch block.
template <typename T>
T Required(std::optional<T> v, const RemoteConfigValue& value) {
    if (!v) throw FormatError("ConfigValue '" + value.StringValue() + "' does not convert");
    return *v;
}

// live -> cache -> default; any conversion failure gives the default.
template <typename T, typename Live, typename Cached>
T Get(const std::string& key, const T& defaultValue, Live live, Cached cached, bool cacheEnabled) {
    try {
        if (FirebaseRemoteConfigHelper::HasInitialized(true)) {
            RemoteConfigValue v = Platform::RemoteConfig().GetValue(key);
            // A key the server does not list has no value: the caller's default, not zero.
            if (v.Source() == RemoteConfigSource::Static) return defaultValue;
            return live(v);
        }
        // Reached only when there is no successful fetch. A key missing from the cache falls
        // through to the default without an error line, unlike a cached text that fails to
        // convert.
        if (cacheEnabled)
            if (auto c = CacheRemoteConfig::GetConfig(key)) return cached(*c);
        return defaultValue;
    } catch (const std::exception&) {
        // Covers the lookup as well as the conversion, so an exception derived from std::exception
        // does not escape from a getter's live or cached read.
        LogCantGet(key);
        return defaultValue;
    }
}

}  // namespace

// The first helper to wake registers itself and survives screen changes; a later one destroys its
// own object and returns before it can ask for the ready answer, so it never starts a second
// fetch.
void FirebaseRemoteConfigHelper::Awake() {
    HelperState& s = H();
    FirebaseRemoteConfigHelper* existing = s.instance.Get();
    if (existing && existing != this) {
        engine::Destroy(&GetGameObject());
        return;
    }
    s.instance.Reset(this);
    engine::DontDestroyOnLoad(&GetGameObject());
    // Answered at once when analytics already knows, so an early "not ready" is not missed.
    engine::Handle<FirebaseRemoteConfigHelper> self(this);
    // The callback may run long after this call, so it holds a handle rather than a bare pointer
    // and does nothing once the helper is gone.
    FirebaseManager::CheckWaitForReady([self](engine::Object* sender, bool ready) {
        if (auto* h = self.Get()) h->OnFirebaseReady(sender, ready);
    });
}

FirebaseRemoteConfigHelper* FirebaseRemoteConfigHelper::instance() {
    HelperState& s = H();
    if (auto* h = s.instance.Get()) return h;
    if (engine::Resources::HasTemplate(resourcePath)) {
        engine::Resources::Instantiate(resourcePath);
        // Instantiating the template is expected to have run Awake, which fills the shared handle.
        // A template without this component leaves it empty and falls through to the bare helper.
        if (auto* h = s.instance.Get()) return h;
    }
    Log::Warning("No FirebaseRemoteConfigHelper instance found, new instance will be created.");
    auto* go = engine::GameObject::Create("FirebaseRemoteConfigHelper Temp");
    // The bare helper keeps the member defaults, so its cache setting is No and getters go
    // straight to the caller's default until a fetch succeeds.
    go->AddComponent<FirebaseRemoteConfigHelper>();
    return s.instance.Get();
}

void FirebaseRemoteConfigHelper::OnFirebaseReady(engine::Object*, bool isReady) {
    if (isReady) {
        StartRoutine(Init());
        return;
    }
    // No fetch this run: callers get false now and later.
    OnFetchComplete(false);
}

// The routines only wait: every step between two waits is a plain function,
// and what a wait is for lives in the component, not in the routine's frame
// (GCC 12 was seen to lose a routine's local, set up in a try block, across a wait).
engine::Routine FirebaseRemoteConfigHelper::Init() {
    if (BeginTokenRequest()) {
        co_await engine::WaitUntil([this] { return TokenAnswered(); });
        TakeToken();
    }
    // Runs with or without a token, since the token is not needed for the fetch.
    FinishInit();
}

bool FirebaseRemoteConfigHelper::BeginTokenRequest() {
    if (!FirebaseManager::FirebaseReady()) return false;
    auto token = std::make_shared<TokenAnswer>();
    token_ = token;
    // The deadline is set before the request goes out. A request made at 3.0 seconds is given up
    // at 13.0.
    tokenDeadline_ = engine::Time::RealtimeSinceStartup() + kTokenWaitSeconds;
    try {
        Platform::InstallationId().GetId(TokenCallback(token));
    } catch (const std::exception& ex) {
        // A request that throws is recorded as an answered one, so the wait ends at its first
        // check instead of running to the deadline.
        token->done = true;
        token->error = ex.what();
    }
    return true;
}

bool FirebaseRemoteConfigHelper::TokenAnswered() const {
    const TokenAnswer* token = token_.get();
    // No pending token also counts as answered, so the wait cannot hang on an empty pointer.
    return !token || token->done || engine::Time::RealtimeSinceStartup() >= tokenDeadline_;
}

void FirebaseRemoteConfigHelper::TakeToken() {
    const TokenAnswer* token = token_.get();
    if (token && token->id)
        firebaseInstanceId = token->id;
    else
        Log::Warning("No installation token: " + (token && token->done ? token->error : std::string("no answer")));
    // Drops the component's share only; a callback still on its way keeps its own.
    token_.reset();
}

void FirebaseRemoteConfigHelper::FinishInit() {
    // The token identifies the device: it may go to the developer's clipboard, never to a log.
    if (engine::Application::IsDevBuild() && showFirebaseInstanceId && firebaseInstanceId)
        Platform::Clipboard().SetText(*firebaseInstanceId);
    if (FirebaseManager::FirebaseReady()) {
        Log::Info("Firebase ready: True");
        // With no in-app defaults, a key the server does not list reports the Static source, which
        // is what Get checks to return the caller's default.
        Platform::RemoteConfig().SetDefaults({});
    }
    // Must be queued before FetchData, so that the cache writer is among the waiters when the
    // outcome arrives. Waiters registered earlier run before it.
    if (_cacheConfig == CacheSetting::Yes) H().onFetchComplete.push_back(&CacheRemoteConfig::OnFetchRemoteConfig);
    FetchData();
}

void FirebaseRemoteConfigHelper::FetchData() {
    if (!FirebaseManager::FirebaseReady()) return;
    // The flag belongs to this component but the outcome is shared, so a helper built after the
    // outcome is known does not fetch again.
    if (fetchStarted_ || H().initSuccess) return;  // once per run
    fetchStarted_ = true;
    StartRoutine(FetchRoutine());
}

// A step that returns false has already reported the failure through OnFetchComplete, so the
// routine just stops. That way the waiters are told once per run of this routine, whichever step
// ends it.
engine::Routine FirebaseRemoteConfigHelper::FetchRoutine() {
    if (!BeginFetch()) co_return;
    co_await engine::WaitUntil([this] { return FetchAnswered(); });
    if (!EndFetch()) co_return;
    if (!BeginActivate()) co_return;
    co_await engine::WaitUntil([this] { return ActivateAnswered(); });
    EndActivate();
}

bool FirebaseRemoteConfigHelper::BeginFetch() {
    Log::Info("Fetching data...");
    // Zero makes development builds ask the server on each run instead of reusing values fetched
    // earlier.
    const std::chrono::seconds expiration =
        engine::Application::IsDevBuild() ? std::chrono::seconds(0) : engine::platform::kReleaseCacheExpiration;
    auto fetched = std::make_shared<FetchAnswer>();
    fetch_ = fetched;
    try {
        Platform::RemoteConfig().Fetch(expiration, AnswerCallback(fetched));
    } catch (const std::exception& ex) {
        Log::Warning(std::string("Remote config fetch failed: ") + ex.what());
        FirebaseManager::LogException(ex);
        OnFetchComplete(false);
        return false;
    }
    return true;
}

bool FirebaseRemoteConfigHelper::FetchAnswered() const {
    BH_ASSERT(fetch_, "the fetch routine waits only while a fetch is out");
    return fetch_->value.has_value();
}

bool FirebaseRemoteConfigHelper::EndFetch() {
    BH_ASSERT(fetch_ && fetch_->value, "a fetch ends only once answered");
    // Copied because the reset on the next line may free the shared answer.
    const engine::platform::FetchResult result = *fetch_->value;
    fetch_.reset();
    // Success is not announced yet: fetched values become readable only after activation.
    if (!result.error) return true;
    const auto& error = *result.error;
    RemoteConfigException ex(error.code, error.message);
    Log::Warning(std::string("Remote config fetch failed: ") + ex.what());
    const std::string text = "Firebase Error: code " + std::to_string(error.code) + ", " + error.message;
    Log::Warning(text);
    // A plain fetch failure is counted as an analytics event; other codes go to crash reporting
    // with the code in the text.
    if (error.code == static_cast<int>(engine::platform::RemoteConfigErrorCode::FetchFailed)) {
        FirebaseManager::LogEvent("FirebaseRCH_Fetch_ErrorCode_1", "message", error.message);
    } else {
        FirebaseManager::LogCrashlytics(text);
        FirebaseManager::LogException(ex);
    }
    OnFetchComplete(false);
    return false;
}

bool FirebaseRemoteConfigHelper::BeginActivate() {
    auto activated = std::make_shared<ActivateAnswer>();
    activate_ = activated;
    try {
        Platform::RemoteConfig().Activate(AnswerCallback(activated));
    } catch (const std::exception& ex) {
        Log::Warning(std::string("Remote config activation failed: ") + ex.what());
        FirebaseManager::LogException(ex);
        OnFetchComplete(false);
        return false;
    }
    return true;
}

bool FirebaseRemoteConfigHelper::ActivateAnswered() const {
    BH_ASSERT(activate_, "the fetch routine waits only while an activation is out");
    return activate_->value.has_value();
}

void FirebaseRemoteConfigHelper::EndActivate() {
    BH_ASSERT(activate_ && activate_->value, "an activation ends only once answered");
    const engine::platform::ActivateResult result = *activate_->value;
    activate_.reset();
    // Only an error counts as failure; nothing else in the result is looked at here.
    if (result.error)
        Log::Warning("Remote config activation failed: code " + std::to_string(result.error->code) + ", " +
                     result.error->message);
    OnFetchComplete(!result.error);
}

// Records the outcome before calling anyone, so a waiter that reads a value from inside its
// callback already gets the live one.
void FirebaseRemoteConfigHelper::OnFetchComplete(bool success) {
    HelperState& s = H();
    if (success) {
        Log::Info("Fetch async done");
        s.initSuccess = true;
    } else {
        Log::Info("Fetch async failed. Either because Firebase fetch failed or an exception was thrown in callbacks");
        // A success is never downgraded: a later failure leaves true in place, while a later
        // success would replace false.
        if (!s.initSuccess) s.initSuccess = false;
    }
    // Emptied: callers from now on are answered at once.
    std::vector<FetchHandler> waiters;
    // Swapping first means a waiter that registers another callback cannot change the list being
    // walked.
    waiters.swap(s.onFetchComplete);
    for (auto& w : waiters) {
        // One failing waiter is logged and the rest are still called.
        try {
            if (w) w(nullptr, success);
        } catch (const std::exception& ex) {
            Log::Exception(std::string("A remote-config waiter failed: ") + ex.what());
        }
    }
}

void FirebaseRemoteConfigHelper::CheckAndHandleFetchConfig(FetchHandler callback) {
    if (!callback) return;
    HelperState& s = H();
    // Tests whether the outcome is known, not whether it is good: a stored false also answers at
    // once. Exceptions from a callback answered here go to the caller, unlike those in
    // OnFetchComplete.
    if (s.initSuccess) {
        callback(nullptr, HasInitialized(true));
        return;
    }
    s.onFetchComplete.push_back(std::move(callback));
}

bool FirebaseRemoteConfigHelper::HasInitialized(bool logError) {
    // An undecided run counts as not initialized, the same as a failed one.
    bool ok = H().initSuccess.value_or(false);
    if (!ok && logError) Log::Info("Firebase Remote has not initialized successfully.");
    return ok;
}

// May build the helper as a side effect, because the setting lives on the instance.
bool FirebaseRemoteConfigHelper::CacheEnabled() {
    auto* h = instance();
    return h && h->_cacheConfig == CacheSetting::Yes;
}

int FirebaseRemoteConfigHelper::GetInt(const std::string& key, int defaultValue) {
    // The order matters: after a successful fetch the short circuit skips CacheEnabled, so a read
    // does not build a helper just to learn a setting it will not use.
    bool cache = !HasInitialized(false) && CacheEnabled();
    return Get<int>(
        key, defaultValue, [](const RemoteConfigValue& v) { return NarrowToInt(Required(v.LongValue(), v)); },
        [](const CacheConfigValue& c) { return NarrowToInt(c.LongValue()); }, cache);
}

float FirebaseRemoteConfigHelper::GetFloat(const std::string& key, float defaultValue) {
    bool cache = !HasInitialized(false) && CacheEnabled();
    return Get<float>(
        key, defaultValue, [](const RemoteConfigValue& v) { return NarrowToFloat(Required(v.DoubleValue(), v)); },
        [](const CacheConfigValue& c) { return NarrowToFloat(c.DoubleValue()); }, cache);
}

// No narrowing is needed here. A cached text must be exactly "true" or "false", so a cached "1"
// gives the default.
bool FirebaseRemoteConfigHelper::GetBool(const std::string& key, bool defaultValue) {
    bool cache = !HasInitialized(false) && CacheEnabled();
    return Get<bool>(
        key, defaultValue, [](const RemoteConfigValue& v) { return Required(v.BooleanValue(), v); },
        [](const CacheConfigValue& c) { return c.BooleanValue(); }, cache);
}

// Text needs no conversion, so an empty value is returned as it is and does not fall back to the
// default.
std::string FirebaseRemoteConfigHelper::GetString(const std::string& key, const std::string& defaultValue) {
    bool cache = !HasInitialized(false) && CacheEnabled();
    return Get<std::string>(
        key, defaultValue, [](const RemoteConfigValue& v) { return v.StringValue(); },
        [](const CacheConfigValue& c) { return c.StringValue(); }, cache);
}

std::optional<std::string> FirebaseRemoteConfigHelper::GetFirebaseInstallationId() {
    // Called just for its log line. The token is obtained before the fetch, so it is returned
    // whatever the outcome.
    HasInitialized(true);
    return firebaseInstanceId;
}

OrvanGames::IRemoteConfigReader& FirebaseRemoteConfigHelper::Reader() {
    // Static and without state of its own, so the reference stays valid for whoever installs it
    // without owning it.
    static HelperReader reader;
    return reader;
}

// Drops the handle without destroying the component, and clears waiters without calling them.
void FirebaseRemoteConfigHelper::ResetForTests() {
    HelperState& s = H();
    s.initSuccess.reset();
    s.onFetchComplete.clear();
    s.instance.Reset();
}

namespace {
// Per-run state, reset along with the rest (see engine/core/RunState.h).
const engine::RunState::Registrar kRunStateReset{"FirebaseRemoteConfigHelper", &FirebaseRemoteConfigHelper::ResetForTests};
}  // namespace

}  // namespace Halvorin::FirebaseManagerNS
