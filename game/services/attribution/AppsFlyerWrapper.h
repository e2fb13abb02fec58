#pragma once
// Install attribution: starts the attribution service with its purchase
// connector and ad-revenue module, reports ad revenue for the ad layer, sends
// attribution events, and one event whenever the app loses focus.
//
// The account's developer key is never part of the code or the content: it is
// read at start-up from the setting BRICKHATCH_ATTRIBUTION_DEV_KEY (an
// environment value supplied with the build) and is never logged.
#include <atomic>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Halvorin::AppsFlyerWrapperNS {

using StringMap = std::map<std::string, std::string>;

class AppsFlyerWrapper final : public engine::Component {
public:
    /// Resource path of the object template (with the designer values).
    static constexpr const char* resourcePath = "AppsFlyerWrapper";
    /// Where the account values come from.
    static constexpr const char* DEV_KEY_SETTING = "BRICKHATCH_ATTRIBUTION_DEV_KEY";
    static constexpr const char* APP_ID_SETTING = "BRICKHATCH_ATTRIBUTION_APP_ID";
    static constexpr const char* REVENUE_PARAM_NAME = "revenue";

    // Designer values.
    bool initializeAutomatically = true;
    /// Empty: read from DEV_KEY_SETTING when the service starts.
    std::string devKey;
    /// Empty: read from APP_ID_SETTING, else the app's package identifier.
    std::string appID;
    bool getConversionData = true;
    bool debugLogEvent = false;
    std::string eventLogOnAppLoseFocus = "in_background";
    bool _initPurchaseConnector = true;

    /// Also send each ad revenue as an attribution event.
    static inline std::atomic<bool> logAdRevenueAsEvent{true};
    /// The service's request answers: (sender, status code, description), raised on the service's thread.
    static engine::SyncEvent<engine::Object*, int, std::string>& OnRequestResponse();

    void Awake() override;
    void Start() override;
    void OnApplicationFocus(bool hasFocus) override;

    static AppsFlyerWrapper* Instance();
    static bool Initialized();

    void Initialize();

    static void LogEvent(const std::string& name);
    static void LogEvent(const std::string& name, const std::string& paramName, const std::string& value);
    static void LogEvent(const std::string& name, const std::string& paramName, int value);
    static void LogEvent(const std::string& name, const std::string& paramName, double value);
    static void LogEvent(const std::string& name, const StringMap& values);

    /// Revenue of an ad network reported in micros.
    static void TrackRevenueAdmob(double value, const std::string& currencyCode, const std::string& eventName = "",
                                  const std::optional<StringMap>& additionalData = std::nullopt);
    /// Revenue from the ad-mediation SDK, in currency units.
    static void TrackRevenueMAX(double value, const std::string& currencyCode, const std::string& eventName = "",
                                const std::optional<StringMap>& additionalData = std::nullopt);

    /// Development builds: whether the names pass the service's rules (breaches are logged).
    static bool CheckEventNameValid(const std::string& eventName, const std::string& paramName = "");

    /// "0.0000000" in the invariant culture.
    static std::string RevenueText(double revenue);
    /// A double's default text form (shortest round-trip).
    static std::string DoubleText(double value);

    /// Forgets the instance and the started flag (between tests).
    static void ResetForTests();

private:
    class ConversionReceiver;
    static void AppsFlyerOnRequestResponse(int statusCode, const std::string& description);
    static void didReceivePurchaseRevenueValidationInfo(const std::string& validationInfo);
};

}  // namespace Halvorin::AppsFlyerWrapperNS
