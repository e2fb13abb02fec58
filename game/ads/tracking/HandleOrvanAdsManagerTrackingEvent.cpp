/*
 * Listens to the ad hub's events and turns them into analytics and revenue reports. Initialize
 * attaches the handlers and files a removal function for each, which ResetForTests runs. The
 * wrappers allow for events raised off the main thread and move the work there. Paid events take
 * the longest path: LogAdPaidEvent sends the paid event, LogRevenuePaidEventToFirebase checks and
 * reports the revenue, and LogRevenuePaidEventToAppsFlyer follows through the dispatcher. The
 * paid-ad counters live in stored settings and so carry on from one run to the next.
 */
#include "ads/tracking/HandleOrvanAdsManagerTrackingEvent.h"

#include <cstdio>
#include <mutex>
#include <vector>

#include "ads/dispatch/ThreadDispatcher.h"
#include "ads/facade/OrvanAdsManagerCallbacks.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/storage/Storage.h"
#include "services/analytics/FirebaseManager.h"
#include "services/attribution/AppsFlyerWrapper.h"

namespace OrvanGames::OrvanAdsManager::Tracking {
namespace {

using API::AdFormat;
using API::OrvanAdsManagerCallbacks;
using Halvorin::AppsFlyerWrapperNS::AppsFlyerWrapper;
using Halvorin::FirebaseManagerNS::AnalyticsParameter;
using Halvorin::FirebaseManagerNS::FirebaseManager;
using Hub = OrvanAdsManagerCallbacks;

// Holds just a removal closure, so events of different types can share one list.
struct Subscription {
    std::function<void()> remove;
};

// Guards Subscriptions and Subscribed. Initialize and ResetForTests hold it for their whole
// length, so the Add helpers they call must not lock it again: std::mutex is not recursive.
std::mutex& SubscriptionsMutex() {
    static std::mutex m;
    return m;
}
std::vector<Subscription>& Subscriptions() {
    static std::vector<Subscription> subs;
    return subs;
}
bool& Subscribed() {
    static bool subscribed = false;
    return subscribed;
}

/// Runs `handler` on the main thread: at once when called there, else with a
/// snapshot of the record posted through the dispatcher.
void OnMain(void (*handler)(const API::AdData&), const API::AdData& data) {
    if (engine::MainThreadQueue::IsMainThread()) {
        handler(data);
        return;
    }
    // The reference is good only for the length of this call, so the posted task needs its own
    // copy. The handler is a plain function pointer and has no lifetime to watch.
    API::AdData snapshot = data;
    ThreadDispatcher::ExecuteOnMainThread([handler, snapshot] { handler(snapshot); });
}

template <typename Event>
void AddAdHandler(Event& event, void (*handler)(const API::AdData&)) {
    auto token = event.Add([handler](const API::AdData& data) { OnMain(handler, data); });
    // The event is captured by reference and must outlive its entry in Subscriptions; the token is
    // copied.
    Subscriptions().push_back({[&event, token] { event.Remove(token); }});
}

void AddRequestHandler(Hub::RequestEvent& event, AdFormat format) {
    // A request brings no record with it, so the format is bound here, at subscription.
    auto token = event.Add([format] {
        if (engine::MainThreadQueue::IsMainThread())
            HandleOrvanAdsManagerTrackingEvent::OnAdRequested(format);
        else
            ThreadDispatcher::ExecuteOnMainThread([format] { HandleOrvanAdsManagerTrackingEvent::OnAdRequested(format); });
    });
    Subscriptions().push_back({[&event, token] { event.Remove(token); }});
}

/// The code a load failure reports for its format.
std::string LoadErrorPlacement(const API::AdData& data) {
    // These codes replace the record's placement id in load errors only; show errors send that id
    // unchanged. Both banner kinds share 100, and a format without a case, such as Native, keeps
    // its PlacementID.
    switch (data.AdFormat.Get()) {
        case AdFormat::Banner:
        case AdFormat::CollasibleBanner: return "100";
        case AdFormat::OpenAd: return "400";
        case AdFormat::Interstitial: return "300";
        case AdFormat::Rewarded: return "200";
        default: return data.PlacementID.Get();
    }
}

/// Counts one more paid ad under `key`, sends the milestone for each 5th up to
/// the 20th, then the running count.
void CountPaid(const char* key, const char* milestoneFormat, const char* countEvent) {
    using engine::storage::Settings;
    // A missing key counts as 0. With 4 stored, n is 5, so a milestone such as Camp_InterClose_5
    // goes out and then the count 5. With 5 stored, only the count 6 is sent. At 25 the first test
    // fails, so milestones end with the 20th ad.
    const int n = Settings::GetInt(key, 0) + 1;
    Settings::SetInt(key, n);
    if (n <= 20 && n % 5 == 0) {
        char name[64];
        // The format must take exactly one int, as n is the only argument.
        std::snprintf(name, sizeof name, milestoneFormat, n);
        FirebaseManager::LogEvent(name);
    }
    FirebaseManager::LogEvent(countEvent, "count", std::to_string(n));
}

}  // namespace

void HandleOrvanAdsManagerTrackingEvent::Initialize() {
    // The lock spans the test and all the adds, so two threads calling together cannot both
    // subscribe.
    std::lock_guard lock(SubscriptionsMutex());
    if (Subscribed()) return;  // twice would send every event twice
    Subscribed() = true;
    AddRequestHandler(Hub::Banner::OnBannerRequested, AdFormat::Banner);
    AddRequestHandler(Hub::OpenAd::OnOpenAdRequested, AdFormat::OpenAd);
    AddRequestHandler(Hub::Interstitial::OnInterstitialRequested, AdFormat::Interstitial);
    AddRequestHandler(Hub::Rewarded::OnRewardedAdRequested, AdFormat::Rewarded);

    AddAdHandler(Hub::Banner::OnBannerLoadedFailedEvent, OnAdErrorLoadEvent);
    AddAdHandler(Hub::OpenAd::OnOpenAdLoadedFailedEvent, OnAdErrorLoadEvent);
    AddAdHandler(Hub::Interstitial::OnInterstitialLoadedFailedEvent, OnAdErrorLoadEvent);
    AddAdHandler(Hub::Rewarded::OnRewardedLoadedFailedEvent, OnAdErrorLoadEvent);

    AddAdHandler(Hub::Banner::OnBannerFailedToDisplayEvent, OnAdErrorShowEvent);
    AddAdHandler(Hub::OpenAd::OnOpenAdFailedToDisplayEvent, OnAdErrorShowEvent);
    AddAdHandler(Hub::Interstitial::OnInterstitialFailedToDisplayEvent, OnAdErrorShowEvent);
    AddAdHandler(Hub::Rewarded::OnRewardedFailedToDisplayEvent, OnAdErrorShowEvent);

    AddAdHandler(Hub::Banner::OnBannerClickedEvent, OnAdClickCustomEvent);
    AddAdHandler(Hub::OpenAd::OnOpenAdClickedEvent, OnAdClickCustomEvent);
    AddAdHandler(Hub::Interstitial::OnInterstitialClickedEvent, OnAdClickCustomEvent);
    AddAdHandler(Hub::Rewarded::OnRewardedClickedEvent, OnAdClickCustomEvent);

    // Paid events have a handler for each format because the event name differs, and two of them
    // also count. Failures and clicks share theirs, since the record itself tells the format.
    AddAdHandler(Hub::Banner::OnBannerPaidEvent, OnBannerAdPaidEvent);
    AddAdHandler(Hub::OpenAd::OnOpenAdPaidEvent, OnOpenAdPaidEvent);
    AddAdHandler(Hub::Interstitial::OnInterstitialPaidEvent, OnInterstitialAdPaidEvent);
    AddAdHandler(Hub::Rewarded::OnRewardedPaidEvent, OnRewardedAdPaidEvent);
    // Completing a reward is reported apart from its payment; the stored reward count moves on the
    // paid event, not here.
    AddAdHandler(Hub::Rewarded::OnRewardedCompleteEvent, OnAdRewardCompletionEvent);
}

void HandleOrvanAdsManagerTrackingEvent::ResetForTests() {
    std::lock_guard lock(SubscriptionsMutex());
    // Handlers are detached before the list is cleared, because the tokens exist only in these
    // closures. Tasks already posted to the main thread are not withdrawn.
    for (auto& s : Subscriptions()) s.remove();
    Subscriptions().clear();
    Subscribed() = false;
}

void HandleOrvanAdsManagerTrackingEvent::OnAdRequested(AdFormat format) {
    // Names exist for the four formats Initialize subscribes; a request of another format sends
    // nothing.
    switch (format) {
        case AdFormat::Banner: FirebaseManager::LogEvent(AdsTrackingName::requested_ad_banner); break;
        case AdFormat::OpenAd: FirebaseManager::LogEvent(AdsTrackingName::requested_ad_open_ads); break;
        case AdFormat::Interstitial: FirebaseManager::LogEvent(AdsTrackingName::requested_ad_interstitial); break;
        case AdFormat::Rewarded: FirebaseManager::LogEvent(AdsTrackingName::requested_ad_rewarded); break;
        default: break;
    }
}

void HandleOrvanAdsManagerTrackingEvent::OnAdErrorLoadEvent(const AdData& adData) {
    // The limit is 100 characters, which in UTF-8 can take up to 400 bytes.
    const std::string reason = LimitStringLength(adData.ErrorReason.Get(), 100);
    const std::string placement = LoadErrorPlacement(adData);
    FirebaseManager::LogEvent(AdsTrackingName::ad_error_load,
                              std::vector<AnalyticsParameter>{{AdsTrackingParam::error_reason, reason},
                                                              {AdsTrackingParam::ad_unit_id, adData.AdID.Get()},
                                                              {AdsTrackingParam::placement_id, placement}});
    engine::Log::Warning("Load Reward error " + placement + " " + reason);
}

void HandleOrvanAdsManagerTrackingEvent::OnAdErrorShowEvent(const AdData& adData) {
    FirebaseManager::LogEvent(
        AdsTrackingName::ad_error_show,
        std::vector<AnalyticsParameter>{{AdsTrackingParam::error_reason, LimitStringLength(adData.ErrorReason.Get(), 100)},
                                        {AdsTrackingParam::ad_unit_id, adData.AdID.Get()},
                                        {AdsTrackingParam::placement_id, adData.PlacementID.Get()}});
}

void HandleOrvanAdsManagerTrackingEvent::OnAdRewardCompletionEvent(const AdData& adData) {
    FirebaseManager::LogEvent(AdsTrackingName::ad_reward_completion,
                              std::vector<AnalyticsParameter>{{AdsTrackingParam::ad_unit_id, adData.AdID.Get()},
                                                              {AdsTrackingParam::placement_id, adData.PlacementID.Get()}});
}

void HandleOrvanAdsManagerTrackingEvent::OnAdClickCustomEvent(const AdData& adData) {
    // Sends the mapped format name, so a click on a collapsible banner is reported as "banner".
    FirebaseManager::LogEvent(
        AdsTrackingName::ad_click_custom,
        std::vector<AnalyticsParameter>{{AdsTrackingParam::ad_unit_id, adData.AdID.Get()},
                                        {AdsTrackingParam::placement_id, adData.PlacementID.Get()},
                                        {AdsTrackingParam::ad_format, ConverAdFormatToParamValue(adData.AdFormat.Get())}});
}

void HandleOrvanAdsManagerTrackingEvent::OnBannerAdPaidEvent(const AdData& adData) {
    LogAdPaidEvent(adData, AdsTrackingName::paid_ad_banner);
}

void HandleOrvanAdsManagerTrackingEvent::OnOpenAdPaidEvent(const AdData& adData) {
    LogAdPaidEvent(adData, AdsTrackingName::paid_ad_open_ads);
}

void HandleOrvanAdsManagerTrackingEvent::OnNativeAdPaidEvent(const AdData& adData) {
    LogAdPaidEvent(adData, AdsTrackingName::paid_ad_native);
}

void HandleOrvanAdsManagerTrackingEvent::OnInterstitialAdPaidEvent(const AdData& adData) {
    LogAdPaidEvent(adData, AdsTrackingName::paid_ad_interstitial);
    // Negative revenue ends only the revenue reports inside LogAdPaidEvent; the ad is still
    // counted here.
    CountPaid(InterAdClosedTotal, "Camp_InterClose_%d", "InterClose");
}

void HandleOrvanAdsManagerTrackingEvent::OnRewardedAdPaidEvent(const AdData& adData) {
    LogAdPaidEvent(adData, AdsTrackingName::paid_ad_rewarded);
    // Counted in the same way under its own key: the fifth paid rewarded ad sends
    // Camp_RewardedComplete_5.
    CountPaid(RewardAdClosedTotal, "Camp_RewardedComplete_%d", "RewardedComplete");
}

void HandleOrvanAdsManagerTrackingEvent::LogAdRequestEvent(const std::string& trackingName) {
    FirebaseManager::LogEvent(trackingName);
}

void HandleOrvanAdsManagerTrackingEvent::LogAdPaidEvent(const AdData& data, const std::string& trackingName) {
    AdData adData = data;  // the record is the hub's; the booster default goes on this copy
    if (adData.RevenueBoosterCheck.Get().empty()) adData.RevenueBoosterCheck = std::string("false");
    // Sent ahead of the revenue check, so an ad with negative revenue still leaves a paid event
    // with the raw figure.
    FirebaseManager::LogEvent(
        trackingName, std::vector<AnalyticsParameter>{
                          {AdsTrackingParam::placement_id, adData.PlacementID.Get()},
                          {AdsTrackingParam::ad_unit_id, adData.AdID.Get()},
                          {AdsTrackingParam::precision_type, adData.PrecisionType.Get()},
                          {AdsTrackingParam::revenue_micros, adData.RevenueMicros.Get()},
                          {AdsTrackingParam::ad_source_id, adData.AdSourceID.Get()},
                          {AdsTrackingParam::ad_source_name, adData.AdSourceName.Get()},
                          {AdsTrackingParam::loading_time, adData.LoadTime.Get()},
                          {AdsTrackingParam::revenue_init, adData.RevenueInitMicros.Get()},
                          {AdsTrackingParam::revenue_source, adData.RevenueSource.Get()},
                          {AdsTrackingParam::sdk_type, adData.SdkType.Get()},
                          {AdsTrackingParam::revenue_booster_check, std::string("false")},
                      });
    LogRevenuePaidEventToFirebase(adData);
}

void HandleOrvanAdsManagerTrackingEvent::LogRevenuePaidEventToFirebase(const AdData& adData) {
    const double micros = adData.RevenueMicros.Get();
    // Negative revenue is taken as an error: -1 is logged as "-1", and neither the impression nor
    // the AppsFlyer report goes out. Zero passes and is reported as a value of 0.
    if (micros < 0) {
        char text[64];
        std::snprintf(text, sizeof text, "%g", micros);
        engine::Log::Error("MAX Ad revenue for placement " + adData.PlacementID.Get() + " returned " + text +
                           " due to an error.");
        return;
    }
    const std::string source = adData.RevenueSource.Get();
    // The match is exact, case included. Other sources skip the impression event but still reach
    // the AppsFlyer report below. The value is in whole currency units: 12500 micros become
    // 0.0125.
    if (source == "Max") {
        FirebaseManager::LogEvent(AdsTrackingName::ad_impression,
                                  std::vector<AnalyticsParameter>{
                                      {"ad_platform", std::string("AppLovin")},
                                      {"ad_source", adData.AdSourceName.Get()},
                                      {"ad_unit_name", adData.AdSourceID.Get()},
                                      {"ad_format", API::ToString(adData.AdFormat.Get())},
                                      {"value", micros / 1'000'000.0},
                                      {"currency", std::string("USD")},
                                  });
    }
    // Copies the four fields the report needs, so the dispatched task does not depend on adData,
    // which is a local copy in LogAdPaidEvent and may be gone when the task runs.
    AppsFlyerAdData report;
    report.RevenueSource = source;
    report.RevenueMicros = micros;
    report.PrecisionType = adData.PrecisionType.Get();
    report.AdUnitID = adData.AdID.Get();
    ThreadDispatcher::ExecuteOnMainThread([report] { LogRevenuePaidEventToAppsFlyer(report); });
}

void HandleOrvanAdsManagerTrackingEvent::LogRevenuePaidEventToAppsFlyer(const AppsFlyerAdData& data) {
    const Halvorin::AppsFlyerWrapperNS::StringMap additional{{"ad_unit_id", data.AdUnitID},
                                                            {"precision_type", data.PrecisionType}};
    // The two calls take different units. For 12500 micros TrackRevenueMAX gets 0.0125, while
    // TrackRevenueAdmob gets 12500 as it stands. A source other than exactly "Max" takes the
    // second path.
    if (data.RevenueSource == "Max")
        AppsFlyerWrapper::TrackRevenueMAX(data.RevenueMicros / 1'000'000.0, "USD", "", additional);
    else
        AppsFlyerWrapper::TrackRevenueAdmob(data.RevenueMicros, "USD", "", additional);
}

std::string HandleOrvanAdsManagerTrackingEvent::ConverAdFormatToParamValue(AdFormat format) {
    // Both banner kinds give one value, so click reports cannot tell them apart. A format without
    // a case gives an empty string. The impression event does not use this mapping; it takes
    // API::ToString.
    switch (format) {
        case AdFormat::Banner:
        case AdFormat::CollasibleBanner: return "banner";
        case AdFormat::OpenAd: return "open_ad";
        case AdFormat::Native: return "native";
        case AdFormat::Interstitial: return "interstitial";
        case AdFormat::Rewarded: return "rewarded";
        case AdFormat::InterstitialReward: return "interstitial_rewarded";
        default: return {};
    }
}

std::string HandleOrvanAdsManagerTrackingEvent::LimitStringLength(const std::string& message, int limitLength) {
    // Besides giving an empty result, this keeps a negative limit from turning into a huge one in
    // the cast to size_t below.
    if (limitLength <= 0) return {};
    // Counted in characters, and never cut inside one (the text is UTF-8).
    std::size_t chars = 0;
    for (std::size_t i = 0; i < message.size(); ++i) {
        // Bytes of the form 10xxxxxx continue a character already counted, so only the first byte
        // of each character counts.
        if ((static_cast<unsigned char>(message[i]) & 0xC0) == 0x80) continue;
        // Cuts just before the first character too many. With limit 2, "aéb" (bytes 61 C3 A9 62)
        // counts a and é, skips A9, and at index 3 returns the first three bytes, "aé". Text of
        // exactly the limit does not get here and is returned whole.
        if (chars == static_cast<std::size_t>(limitLength)) return message.substr(0, i);
        ++chars;
    }
    return message;
}

}  // namespace OrvanGames::OrvanAdsManager::Tracking
