#pragma once
// Install attribution: initialised with account values from settings, then
// started; events with string maps, ad revenue, the purchase connector, the
// uninstall token, and the service's request answers.
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace engine::platform {

using StringMap = std::map<std::string, std::string>;

/// Account values come from settings at run time: never from the code, never logged.
struct AttributionConfig {
    std::string devKey;
    std::string appId;
    bool debug = false;
};

/// Receiver of the conversion-data answers (called on a worker thread).
class IConversionListener {
public:
    virtual ~IConversionListener() = default;
    virtual void OnConversionDataSuccess(const std::string& conversionData) = 0;
    virtual void OnConversionDataFail(const std::string& error) = 0;
    virtual void OnAppOpenAttribution(const std::string& attributionData) = 0;
    virtual void OnAppOpenAttributionFailure(const std::string& error) = 0;
};

enum class MediationNetwork { GoogleAdMob, ApplovinMax, Custom };
const char* MediationNetworkName(MediationNetwork network);

struct AdRevenue {
    std::string networkName;
    MediationNetwork mediation = MediationNetwork::Custom;
    double revenue = 0;  // currency units
    std::string currency;
    StringMap additional;
};

struct PurchaseConnectorOptions {
    std::string store;
    bool sandbox = false;
    bool autoLogSubscriptions = true;
    bool autoLogInAppPurchases = true;
    /// Validation results (called on a worker thread); may be empty.
    std::function<void(const std::string& validationInfo)> onValidation;
};

class IAttribution {
public:
    using RequestResponseListener = std::function<void(int statusCode, const std::string& description)>;
    virtual ~IAttribution() = default;

    /// `listener` may be null (no conversion data wanted).
    virtual void Initialize(const AttributionConfig& config, std::shared_ptr<IConversionListener> listener) = 0;
    /// Starts the purchase connector; throws std::exception when it cannot start.
    virtual void StartPurchaseConnector(const PurchaseConnectorOptions& options) = 0;
    virtual void StartAdRevenue(bool debug) = 0;
    virtual void Start() = 0;
    virtual bool IsStarted() const = 0;
    virtual void SendEvent(const std::string& name, const StringMap& values) = 0;
    virtual void LogAdRevenue(const AdRevenue& revenue) = 0;
    virtual void UpdateUninstallToken(const std::string& token) = 0;
    /// The service's answer to each request it sends (called on a worker thread).
    virtual void SetRequestResponseListener(RequestResponseListener listener) = 0;
};

}  // namespace engine::platform
