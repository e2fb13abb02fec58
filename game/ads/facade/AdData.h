#pragma once
// The record of one ad: what was requested, what the SDK reported about it,
// and its revenue. A format controller owns its records and writes them, some
// fields on the SDK's callback thread; the events of OrvanAdsManagerCallbacks
// hand the same record to every listener, who read it during the call and do
// not keep it. Each field is lock-guarded (AdField), and copying a record
// gives a snapshot that can be handed to another thread.
#include <chrono>
#include <memory>
#include <string>

#include "ads/facade/AdEnums.h"
#include "ads/facade/AdField.h"

namespace OrvanGames::OrvanAdsManager::API {

class AdData {
public:
    using Clock = std::chrono::system_clock;

    AdData();
    /// A record for `format` with that format's default placement ("not_set" when it has none).
    explicit AdData(API::AdFormat format);
    AdData(const AdData&) = default;
    AdData& operator=(const AdData&) = default;

    /// The placement a record of `format` starts with: "100" banners, "300"
    /// interstitials, "400" app-open; "not_set" otherwise (rewarded records
    /// are named by their index by their controller).
    static std::string DefaultPlacement(API::AdFormat format);

    AdField<std::string> PlacementID{std::string(kNotSet)};
    AdField<std::string> AdID;
    AdField<API::AdFormat> AdFormat{API::AdFormat::Banner};
    AdField<std::string> PrecisionType;
    /// Millionths of the currency unit.
    AdField<double> RevenueInitMicros{0.0};
    /// Millionths of the currency unit; negative when the SDK reported an error.
    AdField<double> RevenueMicros{0.0};
    AdField<std::string> AdSourceID{std::string(kUnknown)};
    AdField<std::string> AdSourceName{std::string(kUnknown)};
    /// Milliseconds from the load request to the load success.
    AdField<double> LoadTime{0.0};
    AdField<std::string> ErrorReason{std::string(kUnknown)};
    AdField<std::string> RevenueBoosterCheck{std::string("false")};
    AdField<std::string> RevenueSource{std::string(kUnknown)};
    AdField<std::string> SdkType{std::string("default")};
    AdField<Clock::time_point> RequestTime;
    AdField<Clock::time_point> ExpiredTime;
    /// A network's own ad object; nothing reads it.
    AdField<std::shared_ptr<void>> AdObject;

    static constexpr const char* kNotSet = "not_set";
    static constexpr const char* kUnknown = "unknown";
    /// The error reason of a load refused without a network connection.
    static constexpr const char* kNoInternetReason = "Cant Connect To Internet";
};

}  // namespace OrvanGames::OrvanAdsManager::API
