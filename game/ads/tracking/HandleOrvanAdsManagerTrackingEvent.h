#pragma once
// The ad layer's own analytics: ad requests, load and display errors, clicks,
// reward completions and paid events go to the analytics front, each revenue
// report to attribution, and two counters of paid interstitials and rewarded
// ads (kept across launches) give the "Camp_" milestones.
//
// The hub raises some events on the SDK's callback thread (banner events and
// the app-open paid event); every handler here runs on the main thread, so
// what arrives on another thread is handed over first.
#include <string>

#include "ads/facade/AdData.h"
#include "ads/facade/AdEnums.h"

namespace OrvanGames::OrvanAdsManager::Tracking {

namespace AdsTrackingName {
inline constexpr const char* ad_error_load = "ad_error_load";
inline constexpr const char* ad_error_show = "ad_error_show";
inline constexpr const char* ad_reward_completion = "ad_reward_completion";
inline constexpr const char* ad_click_custom = "ad_click_custom";
inline constexpr const char* requested_ad_interstitial = "requested_ad_interstitial";
inline constexpr const char* requested_ad_native = "requested_ad_native";
inline constexpr const char* requested_ad_banner = "requested_ad_banner";
inline constexpr const char* requested_ad_open_ads = "requested_ad_open_ads";
inline constexpr const char* requested_ad_rewarded = "requested_ad_rewarded";
inline constexpr const char* paid_ad_interstitial = "paid_ad_interstitial";
inline constexpr const char* paid_ad_native = "paid_ad_native";
inline constexpr const char* paid_ad_banner = "paid_ad_banner";
inline constexpr const char* paid_ad_open_ads = "paid_ad_open_ads";
inline constexpr const char* paid_ad_rewarded = "paid_ad_rewarded";
inline constexpr const char* ad_impression = "ad_impression";
}  // namespace AdsTrackingName

namespace AdsTrackingParam {
inline constexpr const char* error_reason = "error_reason";
inline constexpr const char* ad_unit_id = "ad_unit_id";
inline constexpr const char* placement_id = "placement_id";
inline constexpr const char* ad_format = "ad_format";
inline constexpr const char* precision_type = "precision_type";
inline constexpr const char* revenue_micros = "revenue_micros";
inline constexpr const char* ad_source_id = "ad_source_id";
inline constexpr const char* ad_source_name = "ad_source_name";
inline constexpr const char* loading_time = "loading_time";
inline constexpr const char* revenue_init = "revenue_init";
inline constexpr const char* revenue_booster_check = "revenue_booster_check";
inline constexpr const char* revenue_source = "revenue_source";
inline constexpr const char* sdk_type = "sdk_type";
}  // namespace AdsTrackingParam

class HandleOrvanAdsManagerTrackingEvent {
public:
    static constexpr const char* InterAdClosedTotal = "InterAdClosedTotal";
    static constexpr const char* RewardAdClosedTotal = "RewardAdClosedTotal";

    struct AppsFlyerAdData {
        std::string RevenueSource;
        std::string AdUnitID;
        std::string PrecisionType;
        double RevenueMicros = 0;
    };

    using AdData = API::AdData;

    /// Subscribes the handlers to the hub (once per run; later calls do nothing).
    static void Initialize();
    /// Removes the handlers (between tests).
    static void ResetForTests();

    static void OnAdRequested(API::AdFormat format);
    static void OnAdErrorLoadEvent(const AdData& adData);
    static void OnAdErrorShowEvent(const AdData& adData);
    static void OnAdRewardCompletionEvent(const AdData& adData);
    static void OnAdClickCustomEvent(const AdData& adData);
    static void OnBannerAdPaidEvent(const AdData& adData);
    static void OnOpenAdPaidEvent(const AdData& adData);
    static void OnNativeAdPaidEvent(const AdData& adData);
    static void OnInterstitialAdPaidEvent(const AdData& adData);
    static void OnRewardedAdPaidEvent(const AdData& adData);

    static void LogAdRequestEvent(const std::string& trackingName);
    static void LogAdPaidEvent(const AdData& adData, const std::string& trackingName);
    static void LogRevenuePaidEventToFirebase(const AdData& adData);
    static void LogRevenuePaidEventToAppsFlyer(const AppsFlyerAdData& data);
    /// Empty for a format that has no text (InterstitialSplash).
    static std::string ConverAdFormatToParamValue(API::AdFormat format);
    static std::string LimitStringLength(const std::string& message, int limitLength);
};

}  // namespace OrvanGames::OrvanAdsManager::Tracking
