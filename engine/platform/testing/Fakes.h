/*
 * Lets a test hold back a platform answer, choose it, and then inspect what was asked. Requests
 * that carry a callback queue it in the fake; answering swaps the queue out under the mutex and
 * calls the callbacks with the mutex free, so a callback may call the same fake again. Recorded
 * lists are read back as copies, which later calls do not change. Public data members are script
 * settings written without the mutex, so set them before other threads use the fake.
 */
#pragma once
// Test doubles of the platform services: each records its calls under a lock
// and is scripted by the test. Asynchronous answers wait until the test calls
// the matching Answer/Complete operation, which runs the callbacks on the
// calling thread, or on a fresh thread joined before it returns when the test
// wants the real thread hop.
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/platform/Analytics.h"
#include "engine/platform/Attribution.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/CrashReporter.h"
#include "engine/platform/Device.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/InstallationId.h"
#include "engine/platform/PushMessaging.h"
#include "engine/platform/Reachability.h"
#include "engine/platform/RemoteConfig.h"
#include "engine/platform/UrlOpener.h"

namespace engine::platform::fakes {

/// Runs `f` here, or on a new thread that is joined before returning.
inline void RunOn(bool otherThread, const std::function<void()>& f) {
    if (!otherThread) {
        f();
        return;
    }
    // The join keeps the caller's locals alive while f runs, which the lambdas passed in below
    // rely on because they capture by reference. An exception leaving f reaches the caller on the
    // direct path, but ends the program on this thread.
    std::thread t(f);
    t.join();
}

// Readiness checks either answer at once or wait for AnswerReady; events and user properties are
// just recorded and do not depend on readiness.
class FakeAnalytics final : public IAnalytics {
public:
    struct Event {
        std::string name;
        std::vector<AnalyticsParameter> parameters;
    };

    /// Set: CheckDependencies answers at once, on the calling thread.
    std::optional<DependencyStatus> autoAnswer;

    void CheckDependencies(ReadyCallback done) override {
        std::unique_lock lock(m_);
        ++checks_;
        if (autoAnswer) {
            // Copied before unlocking, so the callback gets one settled status even if it changes
            // autoAnswer itself.
            auto s = *autoAnswer;
            lock.unlock();
            if (done) done(s);
            return;
        }
        waiting_.push_back(std::move(done));
    }
    /// Answers every waiting readiness check.
    void AnswerReady(DependencyStatus status, bool onOtherThread = false) {
        std::vector<ReadyCallback> w;
        {
            std::lock_guard lock(m_);
            // The swap empties the queue first, so a check made from inside a callback waits for
            // the next AnswerReady instead of growing the list being walked.
            w.swap(waiting_);
        }
        RunOn(onOtherThread, [&] {
            for (auto& cb : w)
                if (cb) cb(status);
        });
    }
    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters = {}) override {
        std::lock_guard lock(m_);
        // Events keep call order and repeats, so a test can verify both sequence and count.
        events_.push_back({name, parameters});
    }
    void SetUserProperty(const std::string& name, const std::string& value) override {
        std::lock_guard lock(m_);
        // The last value wins; earlier values for the same name are not kept.
        properties_[name] = value;
    }

    std::vector<Event> Events() const {
        std::lock_guard lock(m_);
        return events_;
    }
    std::map<std::string, std::string> UserProperties() const {
        std::lock_guard lock(m_);
        return properties_;
    }
    int Checks() const {
        std::lock_guard lock(m_);
        // Counts checks answered at once as well as those that waited.
        return checks_;
    }
    // Drops the events alone: user properties, the check count and waiting callbacks stay, so a
    // test can ignore its setup phase and go on.
    void ClearEvents() {
        std::lock_guard lock(m_);
        events_.clear();
    }

private:
    mutable std::mutex m_;
    std::vector<ReadyCallback> waiting_;
    std::vector<Event> events_;
    std::map<std::string, std::string> properties_;
    int checks_ = 0;
};

// Keeps keys, log lines and exceptions in three separate stores, so the order between a log line
// and an exception cannot be read back.
class FakeCrashReporter final : public ICrashReporter {
public:
    struct Exception {
        std::string type, message, stackTrace;
    };
    void SetCustomKey(const std::string& key, const std::string& value) override {
        std::lock_guard lock(m_);
        // Setting a key again overwrites it, so Keys shows the final state and not the history.
        keys_[key] = value;
    }
    void Log(const std::string& message) override {
        std::lock_guard lock(m_);
        logs_.push_back(message);
    }
    void RecordException(const std::string& type, const std::string& message, const std::string& st = {}) override {
        std::lock_guard lock(m_);
        // The stack trace is stored as given and is empty when the caller leaves it out.
        exceptions_.push_back({type, message, st});
    }
    std::map<std::string, std::string> Keys() const {
        std::lock_guard lock(m_);
        return keys_;
    }
    std::vector<std::string> Logs() const {
        std::lock_guard lock(m_);
        return logs_;
    }
    std::vector<Exception> Exceptions() const {
        std::lock_guard lock(m_);
        return exceptions_;
    }

private:
    mutable std::mutex m_;
    std::map<std::string, std::string> keys_;
    std::vector<std::string> logs_;
    std::vector<Exception> exceptions_;
};

// Values move through three stages: server_ is what the test scripts, pending_ is what a completed
// fetch brought, and active_ is what reads see after an activation. Fetching alone therefore
// changes no value that GetValue returns.
class FakeRemoteConfig final : public IRemoteConfig {
public:
    /// What the next fetches deliver: the server's values, or an error.
    void SetServerValues(Entries values) {
        std::lock_guard lock(m_);
        server_ = std::move(values);
        // Scripting values also clears an earlier fetch error, so the next completion succeeds.
        fetchError_.reset();
    }
    void SetFetchError(RemoteConfigError error) {
        std::lock_guard lock(m_);
        // The server values stay stored, but the error takes precedence until SetServerValues is
        // called again.
        fetchError_ = std::move(error);
    }
    // Passing nullopt lets activations succeed again.
    void SetActivateError(std::optional<RemoteConfigError> error) {
        std::lock_guard lock(m_);
        activateError_ = std::move(error);
    }
    /// Fetches and activations answer at once (on the calling thread) instead of waiting.
    void SetAutoComplete(bool on) {
        std::lock_guard lock(m_);
        // Switching this on does not answer requests already waiting; the next Fetch or Activate
        // releases them together with its own.
        auto_ = on;
    }

    void SetDefaults(const Entries& defaults) override {
        std::lock_guard lock(m_);
        // Replaces the whole set, so keys missing from the new defaults are gone.
        defaults_ = defaults;
        ++setDefaultsCalls_;
    }
    void Fetch(std::chrono::seconds expiration, FetchCallback done) override {
        std::unique_lock lock(m_);
        expirations_.push_back(expiration);
        waitingFetch_.push_back(std::move(done));
        bool now = auto_;
        // CompleteFetches locks the same non-recursive mutex, so it must be released before the
        // call.
        lock.unlock();
        if (now) CompleteFetches();
    }
    /// Answers the waiting fetches with the scripted values or error.
    void CompleteFetches(bool onOtherThread = false) {
        std::vector<FetchCallback> w;
        FetchResult r;
        {
            std::lock_guard lock(m_);
            w.swap(waitingFetch_);
            // The script is read when the fetch completes, not when it was asked for, so a test
            // can call Fetch first and choose the outcome later. One result goes to all callbacks
            // waiting at that moment.
            r.error = fetchError_;
            // A failed fetch leaves the values of an earlier successful one in place, still ready
            // to be activated.
            if (!fetchError_) pending_ = server_;
        }
        RunOn(onOtherThread, [&] {
            for (auto& cb : w)
                if (cb) cb(r);
        });
    }
    void Activate(ActivateCallback done) override {
        std::unique_lock lock(m_);
        waitingActivate_.push_back(std::move(done));
        bool now = auto_;
        lock.unlock();
        if (now) CompleteActivations();
    }
    void CompleteActivations(bool onOtherThread = false) {
        std::vector<ActivateCallback> w;
        ActivateResult r;
        {
            std::lock_guard lock(m_);
            w.swap(waitingActivate_);
            r.error = activateError_;
            // With an error or nothing pending, active_ is untouched and activated keeps its
            // default. Otherwise activated tells whether the values differ: with active_ empty,
            // pending {a=1} gives true, and fetching and activating {a=1} again gives false.
            // Clearing pending_ means one fetch can be activated once.
            if (!activateError_ && pending_) {
                r.activated = *pending_ != active_;
                active_ = *pending_;
                pending_.reset();
            }
        }
        RunOn(onOtherThread, [&] {
            for (auto& cb : w)
                if (cb) cb(r);
        });
    }
    RemoteConfigValue GetValue(const std::string& key) const override {
        std::lock_guard lock(m_);
        // Activated values are searched before the defaults, so they win when both hold the key.
        for (auto& [k, v] : active_)
            if (k == key) return {v, RemoteConfigSource::Remote};
        for (auto& [k, v] : defaults_)
            if (k == key) return {v, RemoteConfigSource::Default};
        // A key found in neither set gives a default-constructed value, not an error.
        return {};
    }
    std::vector<std::pair<std::string, RemoteConfigValue>> GetAll() const override {
        std::lock_guard lock(m_);
        std::vector<std::pair<std::string, RemoteConfigValue>> all;
        for (auto& [k, v] : active_) all.emplace_back(k, RemoteConfigValue(v, RemoteConfigSource::Remote));
        // Defaults are added unless an activated value has the same key. With active {a=1} and
        // defaults {a=0, b=2} the result is a=1 as Remote, then b=2 as Default.
        for (auto& [k, v] : defaults_) {
            bool shadowed = false;
            for (auto& [ak, av] : active_) shadowed = shadowed || ak == k;
            if (!shadowed) all.emplace_back(k, RemoteConfigValue(v, RemoteConfigSource::Default));
        }
        return all;
    }
    std::vector<std::chrono::seconds> FetchExpirations() const {
        std::lock_guard lock(m_);
        return expirations_;
    }
    int SetDefaultsCalls() const {
        std::lock_guard lock(m_);
        return setDefaultsCalls_;
    }

private:
    mutable std::mutex m_;
    Entries server_, defaults_, active_;
    // Optional, so that an empty set that was fetched differs from nothing fetched: activating the
    // former clears active_, the latter leaves it alone.
    std::optional<Entries> pending_;
    std::optional<RemoteConfigError> fetchError_, activateError_;
    std::vector<FetchCallback> waitingFetch_;
    std::vector<ActivateCallback> waitingActivate_;
    std::vector<std::chrono::seconds> expirations_;
    int setDefaultsCalls_ = 0;
    bool auto_ = false;
};

// Each request is queued first, even with autoAnswer on, so both modes go through Answer.
class FakeInstallationId final : public IInstallationId {
public:
    // Set to nullopt to script a missing id; error is passed along beside it in either case.
    std::optional<std::string> id = std::string("fake-installation-id");
    std::string error;
    bool autoAnswer = false;

    void GetId(Callback done) override {
        std::unique_lock lock(m_);
        waiting_.push_back(std::move(done));
        bool now = autoAnswer;
        lock.unlock();
        // Also releases requests that were waiting from before autoAnswer was switched on.
        if (now) Answer();
    }
    void Answer(bool onOtherThread = false) {
        std::vector<Callback> w;
        {
            std::lock_guard lock(m_);
            w.swap(waiting_);
        }
        RunOn(onOtherThread, [&] {
            // id and error are read at this point, so a test may still change them after GetId was
            // called.
            for (auto& cb : w)
                if (cb) cb(id, error);
        });
    }

private:
    std::mutex m_;
    std::vector<Callback> waiting_;
};

// Records what the caller sends and holds its listeners. Conversion callbacks are not triggered by
// any method here: a test takes the listener from ConversionListener and calls it directly.
class FakeAttribution final : public IAttribution {
public:
    struct Event {
        std::string name;
        StringMap values;
    };
    /// Set: StartPurchaseConnector throws it.
    std::optional<std::string> purchaseConnectorThrows;

    void Initialize(const AttributionConfig& config, std::shared_ptr<IConversionListener> listener) override {
        std::lock_guard lock(m_);
        config_ = config;
        // The fake shares ownership, so the listener lives at least until the next Initialize or
        // the end of the fake.
        listener_ = std::move(listener);
        ++initializeCalls_;
    }
    void StartPurchaseConnector(const PurchaseConnectorOptions& options) override {
        {
            std::lock_guard lock(m_);
            // Stored before the scripted throw, so a test can check the options even when the call
            // fails.
            purchaseOptions_ = options;
        }
        if (purchaseConnectorThrows) throw std::runtime_error(*purchaseConnectorThrows);
    }
    void StartAdRevenue(bool debug) override {
        std::lock_guard lock(m_);
        // An optional flag: nullopt means StartAdRevenue was not called, while false means it was
        // called without debug.
        adRevenueDebug_ = debug;
    }
    void Start() override {
        std::lock_guard lock(m_);
        // Nothing here resets the flag, so a test that needs an unstarted service takes a new
        // fake.
        started_ = true;
    }
    bool IsStarted() const override {
        std::lock_guard lock(m_);
        return started_;
    }
    void SendEvent(const std::string& name, const StringMap& values) override {
        std::lock_guard lock(m_);
        events_.push_back({name, values});
    }
    void LogAdRevenue(const AdRevenue& revenue) override {
        std::lock_guard lock(m_);
        revenues_.push_back(revenue);
    }
    void UpdateUninstallToken(const std::string& token) override {
        std::lock_guard lock(m_);
        // Repeated tokens are kept, which shows whether a caller sends the same one twice.
        tokens_.push_back(token);
    }
    void SetRequestResponseListener(RequestResponseListener listener) override {
        std::lock_guard lock(m_);
        // One listener at a time: a new one replaces the old, and an empty one turns delivery off.
        requestListener_ = std::move(listener);
    }
    /// Delivers a request answer to the listener.
    void SendRequestResponse(int status, const std::string& description, bool onOtherThread = false) {
        RequestResponseListener l;
        {
            std::lock_guard lock(m_);
            // Called from a copy with the mutex free, so the listener may replace itself or send
            // events while it runs.
            l = requestListener_;
        }
        if (l) RunOn(onOtherThread, [&] { l(status, description); });
    }
    std::shared_ptr<IConversionListener> ConversionListener() const {
        std::lock_guard lock(m_);
        return listener_;
    }
    AttributionConfig Config() const {
        std::lock_guard lock(m_);
        return config_;
    }
    std::optional<PurchaseConnectorOptions> PurchaseOptions() const {
        std::lock_guard lock(m_);
        return purchaseOptions_;
    }
    std::optional<bool> AdRevenueDebug() const {
        std::lock_guard lock(m_);
        return adRevenueDebug_;
    }
    std::vector<Event> Events() const {
        std::lock_guard lock(m_);
        return events_;
    }
    std::vector<AdRevenue> Revenues() const {
        std::lock_guard lock(m_);
        return revenues_;
    }
    std::vector<std::string> UninstallTokens() const {
        std::lock_guard lock(m_);
        return tokens_;
    }
    int InitializeCalls() const {
        std::lock_guard lock(m_);
        // A count above 1 shows repeated initialisation; config_ and listener_ then hold the last
        // call's arguments.
        return initializeCalls_;
    }

private:
    mutable std::mutex m_;
    AttributionConfig config_;
    std::shared_ptr<IConversionListener> listener_;
    std::optional<PurchaseConnectorOptions> purchaseOptions_;
    std::optional<bool> adRevenueDebug_;
    bool started_ = false;
    std::vector<Event> events_;
    std::vector<AdRevenue> revenues_;
    std::vector<std::string> tokens_;
    RequestResponseListener requestListener_;
    int initializeCalls_ = 0;
};

// Hands tokens to registered listeners when the test says so. Start is only counted: it neither
// delivers a token nor is needed before DeliverToken.
class FakePushMessaging final : public IPushMessaging {
public:
    ListenerId AddTokenListener(TokenListener l) override {
        std::lock_guard lock(m_);
        listeners_[next_] = std::move(l);
        // Ids start at 1 and count up; removed ones are not reused, so a stale id cannot remove a
        // newer listener.
        return next_++;
    }
    void RemoveTokenListener(ListenerId id) override {
        std::lock_guard lock(m_);
        // Erasing an unknown or already removed id does nothing.
        listeners_.erase(id);
    }
    void Start() override {
        std::lock_guard lock(m_);
        ++starts_;
    }
    /// Delivers a token to every listener.
    void DeliverToken(const std::string& token, bool onOtherThread = false) {
        std::vector<TokenListener> ls;
        {
            std::lock_guard lock(m_);
            // Copies are called in id order, which is the order of registration. A listener
            // removed by another during this delivery still gets the token, and one added
            // meanwhile waits for the next.
            for (auto& [id, l] : listeners_) ls.push_back(l);
        }
        RunOn(onOtherThread, [&] {
            for (auto& l : ls)
                if (l) l(token);
        });
    }
    std::size_t ListenerCount() const {
        std::lock_guard lock(m_);
        // Registrations count even when the listener is empty, although delivery skips those.
        return listeners_.size();
    }
    int Starts() const {
        std::lock_guard lock(m_);
        return starts_;
    }

private:
    mutable std::mutex m_;
    std::map<ListenerId, TokenListener> listeners_;
    ListenerId next_ = 1;
    int starts_ = 0;
};

// Answers with a fixed state until the test changes it; a change is seen at the next Get, as
// nothing is notified.
class FakeReachability final : public IReachability {
public:
    explicit FakeReachability(NetworkReachability r = NetworkReachability::ReachableViaLocalAreaNetwork) : value_(r) {}
    NetworkReachability Get() override {
        std::lock_guard lock(m_);
        // Counted so that a test can tell whether a caller asks afresh or reuses an earlier
        // answer.
        ++reads_;
        return value_;
    }
    void Set(NetworkReachability r) {
        std::lock_guard lock(m_);
        value_ = r;
    }
    int Reads() const {
        std::lock_guard lock(m_);
        return reads_;
    }

private:
    mutable std::mutex m_;
    NetworkReachability value_;
    int reads_ = 0;
};

// Applies the real address check, so a caller under test meets the same refusals as with
// IsOpenableUrl itself.
class FakeUrlOpener final : public IUrlOpener {
public:
    /// Whether a valid address "opens" (an installed app, a browser).
    bool succeed = true;
    bool OpenUrl(const std::string& url) override {
        std::lock_guard lock(m_);
        requested_.push_back(url);
        return succeed && IsOpenableUrl(url);
    }
    std::vector<std::string> Requested() const {
        std::lock_guard lock(m_);
        return requested_;
    }

private:
    mutable std::mutex m_;
    std::vector<std::string> requested_;
};

class FakeClipboard final : public IClipboard {
public:
    bool available = true;
    bool SetText(const std::string& text) override {
        std::lock_guard lock(m_);
        // Attempts are counted, including those refused because the clipboard is unavailable.
        ++writes_;
        // A refused write keeps the earlier text, which can be read again once available is true.
        if (!available) return false;
        text_ = text;
        return true;
    }
    std::optional<std::string> GetText() override {
        std::lock_guard lock(m_);
        // nullopt stands for two cases: the clipboard is unavailable, or no text was ever set. An
        // empty string that was set comes back as an empty string.
        return available ? text_ : std::nullopt;
    }
    int Writes() const {
        std::lock_guard lock(m_);
        return writes_;
    }

private:
    mutable std::mutex m_;
    std::optional<std::string> text_;
    int writes_ = 0;
};

// Keeps the patterns in the order played, repeats included.
class FakeHaptics final : public IHaptics {
public:
    void Play(HapticPattern p) override {
        std::lock_guard lock(m_);
        played_.push_back(p);
    }
    std::vector<HapticPattern> Played() const {
        std::lock_guard lock(m_);
        return played_;
    }

private:
    mutable std::mutex m_;
    std::vector<HapticPattern> played_;
};

// Returns its fields as they stand, with no mutex and no link between them: changing width or
// height leaves orientation and safeArea as they were, so a test that models another screen must
// set them together.
class FakeDevice final : public IDevice {
public:
    int width = 1080, height = 1920;
    float dpi = 420;
    ScreenOrientation orientation = ScreenOrientation::Portrait;
    SafeArea safeArea{0, 0, 1080, 1920};
    RuntimePlatform platform = RuntimePlatform::Android;
    bool debugBuild = false;

    int ScreenWidth() const override { return width; }
    int ScreenHeight() const override { return height; }
    float Dpi() const override { return dpi; }
    ScreenOrientation Orientation() const override { return orientation; }
    SafeArea GetSafeArea() const override { return safeArea; }
    RuntimePlatform Platform() const override { return platform; }
    bool IsDebugBuild() const override { return debugBuild; }
};

}  // namespace engine::platform::fakes
