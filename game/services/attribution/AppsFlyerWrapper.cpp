/*
 * Starts the attribution SDK for one surviving wrapper object and forwards events and ad revenue
 * to it. Awake claims the single instance; Start destroys a duplicate or, if so configured, calls
 * Initialize, which sets up the listeners, the SDK and the optional purchase connector and raises
 * the initialized flag last. LogEvent drops events until that flag is set, whereas ad revenue
 * reports are handed to the SDK without consulting it. The two flags are atomic because they may
 * be read off the main thread; the instance handle is not shared that way.
 */
#include "services/attribution/AppsFlyerWrapper.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/core/RunState.h"
#include "services/analytics/FirebaseManager.h"
#include "services/attribution/UninstallMeasurement.h"

namespace Halvorin::AppsFlyerWrapperNS {

using engine::Log;
using engine::platform::Platform;

namespace {

struct WrapperState {
    std::atomic<bool> initialized{false};
    // Copied from the build type in Initialize, so it is false before then and CheckEventNameValid
    // accepts every name until that point.
    std::atomic<bool> isDebug{false};
    engine::Handle<AppsFlyerWrapper> instance;  // main thread only
};

WrapperState& W() {
    static WrapperState* s = new WrapperState();  // the service's threads may answer during teardown
    return *s;
}

std::string FromSetting(const char* name) {
    // getenv returns null for an unset variable, which must not reach the std::string constructor;
    // unset and empty settings therefore look the same to Initialize.
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

void SdkLog(const std::string& line) { Log::Info("AppsFlyer: " + line); }

// Conversion data is parsed as the service delivers it; nothing in the game reads it yet.
void ParseConversionData(const std::string& data) {
    // parse throws on malformed text; catching it here keeps the exception from escaping into the
    // service's callback.
    try {
        auto j = nlohmann::json::parse(data);
        if (!j.is_object()) Log::Warning("AppsFlyer: conversion data is not an object");
    } catch (const std::exception& ex) {
        Log::Warning(std::string("AppsFlyer: conversion data does not read: ") + ex.what());
    }
}

void TrackRevenue(double revenue, const std::string& currencyCode, const std::string& eventName,
                  const std::optional<StringMap>& additionalData, const char* contentType, const char* network,
                  engine::platform::MediationNetwork mediation) {
    const std::string revenueText = AppsFlyerWrapper::RevenueText(revenue);
    StringMap values{{"af_quantity", "1"}, {"af_content_type", contentType}};
    // The ad layer's entries never replace the ones the service reads.
    if (additionalData)
        for (const auto& [k, v] : *additionalData) values.emplace(k, v);

    engine::platform::AdRevenue report;
    report.networkName = network;
    report.mediation = mediation;
    report.revenue = revenue;
    report.currency = currencyCode;
    // Copied before the currency and revenue texts are added below, so the report carries those
    // two in its own fields and only the event repeats them as entries.
    report.additional = values;
    Platform::Attribution().LogAdRevenue(report);

    if (AppsFlyerWrapper::logAdRevenueAsEvent.load()) {
        // Assignment, unlike the emplace above, overwrites: an af_currency or revenue entry
        // supplied by the ad layer gives way to the values of this call.
        values["af_currency"] = currencyCode;
        values[AppsFlyerWrapper::REVENUE_PARAM_NAME] = revenueText;
        AppsFlyerWrapper::LogEvent(eventName.empty() ? std::string("show_ad") : eventName, values);
    }
}

}  // namespace

class AppsFlyerWrapper::ConversionReceiver final : public engine::platform::IConversionListener {
public:
    void OnConversionDataSuccess(const std::string& conversionData) override {
        SdkLog("didReceiveConversionData " + conversionData);
        ParseConversionData(conversionData);
    }
    void OnConversionDataFail(const std::string& error) override {
        SdkLog("didReceiveConversionDataWithError " + error);
    }
    void OnAppOpenAttribution(const std::string& attributionData) override {
        SdkLog("onAppOpenAttribution " + attributionData);
        ParseConversionData(attributionData);
    }
    void OnAppOpenAttributionFailure(const std::string& error) override {
        SdkLog("onAppOpenAttributionFailure " + error);
    }
};

engine::SyncEvent<engine::Object*, int, std::string>& AppsFlyerWrapper::OnRequestResponse() {
    static auto* e = new engine::SyncEvent<engine::Object*, int, std::string>();
    return *e;
}

void AppsFlyerWrapper::Awake() {
    // Persistent from creation: a main-screen change before the first Start
    // would otherwise destroy the wrapper before it started the service.
    WrapperState& s = W();
    AppsFlyerWrapper* existing = s.instance.Get();
    // The handle stays with the first wrapper, so Instance() keeps returning it while the
    // duplicate waits for its Start.
    if (existing && existing != this) return;  // Start destroys the second one
    s.instance.Reset(this);
    engine::DontDestroyOnLoad(&GetGameObject());
}

void AppsFlyerWrapper::Start() {
    WrapperState& s = W();
    AppsFlyerWrapper* existing = s.instance.Get();
    if (existing && existing != this) {
        engine::Destroy(&GetGameObject());
        // Without this return the duplicate would go on to claim the instance and initialize the
        // SDK again.
        return;
    }
    // Usually repeats what Awake did. It matters for a wrapper that gave way in Awake but finds
    // the handle no longer holding another one: it takes over here and becomes persistent.
    s.instance.Reset(this);
    engine::DontDestroyOnLoad(&GetGameObject());
    if (initializeAutomatically) Initialize();
}

AppsFlyerWrapper* AppsFlyerWrapper::Instance() { return W().instance.Get(); }

bool AppsFlyerWrapper::Initialized() { return W().initialized.load(); }

void AppsFlyerWrapper::Initialize() {
    WrapperState& s = W();
    const bool isDebug = engine::Application::IsDevBuild();
    s.isDebug = isDebug;

    engine::platform::AttributionConfig config;
    config.devKey = devKey.empty() ? FromSetting(DEV_KEY_SETTING) : devKey;
    config.appId = !appID.empty() ? appID : FromSetting(APP_ID_SETTING);
    if (config.appId.empty()) config.appId = Platform::PackageIdentifier();
    config.debug = isDebug;
    // A missing key only warns, naming the setting and not a value; the start-up below still runs.
    if (config.devKey.empty()) Log::Warning(std::string("AppsFlyer: no developer key; set ") + DEV_KEY_SETTING);

    auto& sdk = Platform::Attribution();
    // Registered before Initialize and Start so that an early request answer already has a
    // receiver.
    sdk.SetRequestResponseListener(&AppsFlyerWrapper::AppsFlyerOnRequestResponse);
    sdk.Initialize(config, getConversionData ? std::make_shared<ConversionReceiver>() : nullptr);

    if (_initPurchaseConnector) {
        // The connector is optional: a std::exception from it is logged and swallowed, so ad
        // revenue, the SDK start and the uninstall listener below still get their turn.
        try {
            engine::platform::PurchaseConnectorOptions options;
            options.store = "GooglePlay";
            options.sandbox = isDebug;
            options.autoLogSubscriptions = true;
            options.autoLogInAppPurchases = true;
            options.onValidation = &AppsFlyerWrapper::didReceivePurchaseRevenueValidationInfo;
            sdk.StartPurchaseConnector(options);
        } catch (const std::exception& ex) {
            Log::Exception(ex.what());
            Log::Info("AppsFlyer purchase connector failed to start");
        }
    }

    sdk.StartAdRevenue(isDebug);
    sdk.Start();
    // Returns without waiting for a token: the push listener is added once analytics reports
    // ready, and a flag there keeps a repeated call from adding a second one.
    UninstallMeasurement::ListenToFCMEvent();
    // Set last, so LogEvent lets nothing through to the SDK before the calls above have finished.
    s.initialized = true;
}

void AppsFlyerWrapper::OnApplicationFocus(bool hasFocus) {
    // Only losing focus sends the event, and an empty eventLogOnAppLoseFocus switches it off.
    if (!hasFocus && !eventLogOnAppLoseFocus.empty()) LogEvent(eventLogOnAppLoseFocus);
}

void AppsFlyerWrapper::LogEvent(const std::string& name) { LogEvent(name, "", ""); }

void AppsFlyerWrapper::LogEvent(const std::string& name, const std::string& paramName, const std::string& value) {
    LogEvent(name, StringMap{{paramName, value}});
}

void AppsFlyerWrapper::LogEvent(const std::string& name, const std::string& paramName, int value) {
    LogEvent(name, paramName, std::to_string(value));
}

void AppsFlyerWrapper::LogEvent(const std::string& name, const std::string& paramName, double value) {
    LogEvent(name, paramName, DoubleText(value));
}

void AppsFlyerWrapper::LogEvent(const std::string& name, const StringMap& values) {
    if (!Initialized()) return;
    // The result is not used: a breach is logged in development builds and the event is sent all
    // the same.
    CheckEventNameValid(name);
    Platform::Attribution().SendEvent(name, values);
}

void AppsFlyerWrapper::TrackRevenueAdmob(double value, const std::string& currencyCode, const std::string& eventName,
                                         const std::optional<StringMap>& additionalData) {
    // Micros to currency units: 1250000 becomes 1.25, which RevenueText writes as "1.2500000".
    // TrackRevenue expects units, so the division must happen exactly once.
    const double revenue = value / 1000000.0;
    TrackRevenue(revenue, currencyCode, eventName, additionalData, "admob_revenue", "admob",
                 engine::platform::MediationNetwork::GoogleAdMob);
    Log::Info("AppsFlyer tracked " + RevenueText(revenue) + " " + currencyCode);
}

void AppsFlyerWrapper::TrackRevenueMAX(double value, const std::string& currencyCode, const std::string& eventName,
                                       const std::optional<StringMap>& additionalData) {
    TrackRevenue(value, currencyCode, eventName, additionalData, "max_revenue", "max",
                 engine::platform::MediationNetwork::ApplovinMax);
    Log::Info("AppsFlyer tracked " + DoubleText(value) + " " + currencyCode);
}

bool AppsFlyerWrapper::CheckEventNameValid(const std::string& eventName, const std::string& paramName) {
    if (!W().isDebug.load()) return true;
    using Halvorin::FirebaseManagerNS::FirebaseManager;
    bool ok = true;
    // Exactly 40 UTF-16 units pass and 41 fail. This check and the next are independent, so one
    // event can log both breaches.
    if (FirebaseManager::Utf16Length(eventName) > 40 || FirebaseManager::Utf16Length(paramName) > 40) {
        Log::Exception("Event '" + eventName + "' with param '" + paramName + "' exceeds 40 characters");
        ok = false;
    }
    // An empty paramName means there is no parameter and skips the pattern; an empty event name is
    // tested and fails.
    if (!FirebaseManager::IsValidName(eventName) || (!paramName.empty() && !FirebaseManager::IsValidName(paramName))) {
        Log::Exception("Event '" + eventName + "' with param '" + paramName + "' contains invalid characters");
        ok = false;
    }
    return ok;
}

std::string AppsFlyerWrapper::RevenueText(double revenue) {
    char buf[64];
    // printf's "%f" follows the C locale, which the game never changes: the invariant form.
    std::snprintf(buf, sizeof buf, "%.7f", revenue);
    return buf;
}

std::string AppsFlyerWrapper::DoubleText(double value) {
    char buf[64];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, value);
    // to_chars writes no terminating zero, so the string is built from the range up to p. 0.1
    // gives "0.1" and 2.0 gives "2".
    return ec == std::errc() ? std::string(buf, p) : std::string("NaN");
}

void AppsFlyerWrapper::AppsFlyerOnRequestResponse(int statusCode, const std::string& description) {
    SdkLog("AppsFlyerOnRequestResponse status code " + std::to_string(statusCode));
    Log::Info("AppsFlyerOnRequestResponse " + std::to_string(statusCode));
    // The sender is null because this static callback has no component at hand; handlers run on
    // the calling thread.
    OnRequestResponse().Raise(nullptr, statusCode, description);
}

void AppsFlyerWrapper::didReceivePurchaseRevenueValidationInfo(const std::string& validationInfo) {
    SdkLog("didReceivePurchaseRevenueValidationInfo " + validationInfo);
}

void AppsFlyerWrapper::ResetForTests() {
    WrapperState& s = W();
    s.initialized = false;
    s.isDebug = false;
    s.instance.Reset();
    // Back to the declared default, in case a test switched it off. Only this class's state is
    // reset; the SDK is not stopped.
    logAdRevenueAsEvent = true;
    OnRequestResponse().Clear();
}

namespace {
// Per-run state, reset along with the rest (see engine/core/RunState.h).
const engine::RunState::Registrar kRunStateReset{"AppsFlyerWrapper", &AppsFlyerWrapper::ResetForTests};
}  // namespace

}  // namespace Halvorin::AppsFlyerWrapperNS
