/*
 * Runs one banner from request to retry: a show request re-shows the banner at hand or loads
 * another, and the SDK's answers move its status and raise the facade's events. The abstract class
 * holds the record, the retry routine and the decisions; the Max class overrides the load, show
 * and hide steps, calling the base version and adding the SDK calls. Control returns through
 * handlers that Subscribe registers, which post to the main thread and end in the base class's On
 * methods. The ad unit ID in the record ties both directions together, so it has to be current
 * before the SDK is asked for anything.
 */
#include "ads/formats/BannerAd.h"

#include "ads/config/AdsConfigWraper.h"
#include "ads/dispatch/ThreadDispatcher.h"
#include "ads/facade/OrvanAdsManagerCallbacks.h"
#include "ads/formats/FormatSupport.h"
#include "ads/network/NetworkFactory.h"
#include "engine/input/Input.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

namespace OrvanGames::OrvanAdsManager::API {

using engine::Log;
using engine::platform::AdEvent;
using engine::platform::AdEventArgs;
using engine::platform::AdKind;
using engine::platform::BannerAnchor;
using Events = OrvanAdsManagerCallbacks::Banner;

// ---- AbstractBanner ----

void AbstractBanner::ShowBanner(const std::string& placementID, bool isCollapsible, BannerSize size,
                                BannerPosition position) {
    // Notes that the game wants a banner, even while none has arrived; OnBannerAdLoaded reads this
    // to choose between showing and hiding the new one.
    isBannerOpened = true;
    // No placement: the facade re-shows the banner it hid (after the overlay or an app-open ad).
    if (placementID.empty() && !bannerAdData.AdData.AdID.Get().empty()) {
        // Size, position and the collapsible flag of the request are ignored on this path, and no
        // request event is raised.
        ShowNetworkBanner();
        return;
    }
    if (!CheckIfCanShowBanner(placementID, isCollapsible, size, position)) {
        // The record is filled before the load because MaxBanner::LoadNetworkBanner reads the size
        // and position from it when it creates the banner.
        bannerAdData.AdData.PlacementID = placementID.empty() ? AdData::DefaultPlacement(AdFormat::Banner) : placementID;
        bannerAdData.BannerSize = size;
        bannerAdData.BannerPosition = position;
        bannerAdData.IsCollapsible = isCollapsible;
        LoadNetworkBanner();
        Log::Info("Load new Banner");
    } else if (bannerAdData.BannerStatus != AdStatus::Showed) {
        // A banner hidden by HideBanner has status Loaded, so a matching request lands here. With
        // status Showed nothing is done except raising the event below.
        ShowNetworkBanner();
        Log::Info("Show Existing Banner");
    }
    Events::OnBannerRequested.Raise();
}

// Tells whether the current banner can serve a request. The first mismatch ends the check, and
// ShowBanner then loads a new banner with the requested settings.
bool AbstractBanner::CheckIfCanShowBanner(const std::string& placementID, bool isCollapsible, BannerSize size,
                                          BannerPosition position) {
    if (isCollapsible != bannerAdData.IsCollapsible) {
        Log::Info("Same Banner Collapsible : Failed");
        return false;
    }
    if (size != bannerAdData.BannerSize) {
        Log::Info("Same Banner Size : Failed");
        return false;
    }
    if (position != bannerAdData.BannerPosition) {
        Log::Info("Same Banner Position : Failed");
        return false;
    }
    // In waterfall mode GetBannerID picks the unit by retry attempt, not by placement, so there is
    // no placement ID to compare.
    if (!AdsConfigWraper::IsUsingWaterfall()) {
        // A placement that yields no ID counts as a mismatch.
        auto id = NetworkFactory::GetNetWorkAdID(placementID);
        if (!id || *id != bannerAdData.AdData.AdID.Get()) {
            Log::Info("Same Banner Check ID : Failed");
            return false;
        }
    }
    // For MaxBanner this turns true with the first load, when the handlers are subscribed; it does
    // not say that an ad has arrived.
    if (!CanShowBanner()) {
        Log::Info("Same Banner CanShow : Failed");
        return false;
    }
    return true;
}

// The flag is cleared even if no ad unit is set yet, so a banner still loading stays hidden when
// it arrives. The ID test skips the network step before the first load.
void AbstractBanner::HideBanner() {
    isBannerOpened = false;
    if (!bannerAdData.AdData.AdID.Get().empty()) HideNetworkBanner();
}

// Picks the unit for the next load. Waterfall mode goes by the retry count, otherwise placement
// 101 is looked up; an ID that IsIDValid rejects is replaced by NetworkFactory's banner ID, and if
// that is missing too the result is empty.
std::string AbstractBanner::GetBannerID() {
    std::optional<std::string> id = AdsConfigWraper::IsUsingWaterfall()
                                        ? AdsConfigWraper::GetWaterfallID(AdFormat::Banner, bannerAdData.LoadRetryAttempts)
                                        : NetworkFactory::GetNetWorkAdID("101");
    if (!AdsConfigWraper::IsIDValid(id)) id = NetworkFactory::GetBannerID();
    return id.value_or("");
}

float AbstractBanner::GetReloadTimeInterval(int retryAttempt) {
    return AdsConfigWraper::GetReloadTimeInterval(retryAttempt, AdFormat::Banner);
}

void AbstractBanner::OnDisable() { retry_ = {}; }

void AbstractBanner::LoadNetworkBanner() {
    // A load now makes any waiting retry stale.
    StopRoutine(retry_);
    retry_ = {};
    // Zero means not measured yet. OnBannerAdLoaded fills the time only while it is zero, so
    // further loaded events for the same load keep the first measurement.
    bannerAdData.AdData.LoadTime = 0.0;
    // Set when the load starts, not when the ad arrives, so a matching request during the load
    // neither loads again nor shows early.
    bannerAdData.BannerStatus = AdStatus::Showed;
    bannerAdData.AdData.RequestTime = AdData::Clock::now();
    bannerAdData.AdData.AdID = GetBannerID();
}

void AbstractBanner::ShowNetworkBanner() {
    Log::Info("Show Network Banner");
    bannerAdData.BannerStatus = AdStatus::Showed;
    // MaxBanner measures BannerSizeInPixels just before calling this, so the backdrop gets the
    // current size.
    AdFormatHost::Get().ToggleBannerBackGround(true, bannerAdData.BannerSizeInPixels, bannerAdData.BannerPosition);
}

void AbstractBanner::HideNetworkBanner() {
    // Loaded here stands for a banner that is kept but hidden, which a matching ShowBanner can
    // bring back without a load.
    bannerAdData.BannerStatus = AdStatus::Loaded;
    AdFormatHost::Get().ToggleBannerBackGround(false, {}, BannerPosition::Bottom);
}

void AbstractBanner::DestroyNetworkBanner() {
    bannerAdData.BannerStatus = AdStatus::NotLoaded;
    AdFormatHost::Get().ToggleBannerBackGround(false, {}, BannerPosition::Bottom);
}

void AbstractBanner::OnBannerAdLoaded() {
    StopRoutine(retry_);
    retry_ = {};
    // The next failure starts the back-off again at attempt 1, and the next waterfall lookup uses
    // attempt 0.
    bannerAdData.LoadRetryAttempts = 0;
    // A banner that finished loading after the game hid it stays hidden.
    if (isBannerOpened)
        ShowNetworkBanner();
    else
        HideNetworkBanner();
    if (bannerAdData.AdData.LoadTime.Get() == 0.0) bannerAdData.AdData.LoadTime = formats::MillisecondsSince(bannerAdData.AdData);
    Log::Warning("Banner_" + bannerAdData.AdData.PlacementID.Get() + "_Loaded_Successed_In_" +
                 formats::MillisecondsText(bannerAdData.AdData.LoadTime));
    Events::OnBannerLoadedEvent.Raise(bannerAdData.AdData);
}

void AbstractBanner::OnBannerAdLoadedFail() {
    bannerAdData.BannerStatus = AdStatus::NotLoaded;
    if (AdFormatHost::Get().BannerSetting().ReloadIfLoadedFail) {
        // Counted before the interval is looked up: the first failure asks for the interval of
        // attempt 1, the second for that of attempt 2, until a load succeeds. In waterfall mode
        // the same count selects the unit that the retry loads.
        bannerAdData.LoadRetryAttempts += 1;
        const float t = GetReloadTimeInterval(bannerAdData.LoadRetryAttempts);
        StopRoutine(retry_);
        retry_ = StartRoutine(Co_RetryLoad(t));
        Log::Warning("Banner Ad Loaded " + bannerAdData.AdData.PlacementID.Get() + " Failed. Retry after" +
                     formats::OneDecimal(t) + "Second");
    }
    // Raised whether or not a retry was scheduled.
    Events::OnBannerLoadedFailedEvent.Raise(bannerAdData.AdData);
}

engine::Routine AbstractBanner::Co_RetryLoad(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    // Cleared first, because LoadNetworkBanner stops whatever retry_ refers to, and that would be
    // this running routine.
    retry_ = {};
    LoadNetworkBanner();
}

void AbstractBanner::OnAdPaid() { Events::OnBannerPaidEvent.Raise(bannerAdData.AdData); }

void AbstractBanner::OnAdClicked() {
    // Listeners to the click event get a placement even if the record has none.
    if (bannerAdData.AdData.PlacementID.Get().empty()) bannerAdData.AdData.PlacementID = std::string("100");
    Events::OnBannerClickedEvent.Raise(bannerAdData.AdData);
}

void AbstractBanner::OnAdOpened() { Events::OnBannerDisplayedEvent.Raise(bannerAdData.AdData); }

void AbstractBanner::OnAdClosed() { Events::OnBannerClosedEvent.Raise(bannerAdData.AdData); }

// ---- MaxBanner ----

BannerAnchor MaxBanner::GetBannerPosition(BannerPosition position) {
    switch (position) {
        case BannerPosition::Bottom: return BannerAnchor::BottomCenter;
        case BannerPosition::Top: return BannerAnchor::TopCenter;
        case BannerPosition::Center: return BannerAnchor::TopCenter;  // as Top, by design of the layout
        case BannerPosition::BottomLeft: return BannerAnchor::BottomLeft;
        case BannerPosition::BottomRight: return BannerAnchor::BottomRight;
        case BannerPosition::TopLeft: return BannerAnchor::TopLeft;
        case BannerPosition::TopRight: return BannerAnchor::TopRight;
    }
    return BannerAnchor::TopCenter;
}

void MaxBanner::LoadNetworkBanner() {
    // Read before the base call, which overwrites AdID with the unit to load.
    const std::string previous = bannerAdData.AdData.AdID;
    AbstractBanner::LoadNetworkBanner();
    const std::string unit = bannerAdData.AdData.AdID;
    auto& sdk = engine::platform::Platform::AdMediation();
    // Handlers first, so the first banner's answer cannot arrive unheard.
    if (!isInitialized_) {
        // The flag keeps later loads from subscribing again, which would deliver each event twice;
        // it also makes CanShowBanner true.
        isInitialized_ = true;
        Subscribe();
    }
    // A retry can pick the same unit again, so the old banner is destroyed before the create; the
    // other way round would remove the new one.
    if (!previous.empty()) sdk.DestroyBanner(previous);
    sdk.CreateBanner(unit, GetBannerPosition(bannerAdData.BannerPosition));
    sdk.SetBannerExtraParameter(unit, "adaptive_banner",
                                bannerAdData.BannerSize == BannerSize::Adaptive ? "True" : "False");
    sdk.SetBannerExtraParameter(unit, "mute_audio", "true");
}

void MaxBanner::ShowNetworkBanner() {
    auto& sdk = engine::platform::Platform::AdMediation();
    const std::string unit = bannerAdData.AdData.AdID;
    float density = sdk.ScreenDensity();
    // Avoids a division by zero; the sizes then stay as the SDK reported them.
    if (density == 0) density = 1;
    const auto layout = sdk.GetBannerLayout(unit);
    // The layout is divided by the density: 960 by 150 at density 3 is stored as 320 by 50.
    bannerAdData.BannerSizeInPixels = {layout.width / density, layout.height / density};
    sdk.ShowBanner(unit);
    // Called last, because it hands the size measured above to the backdrop.
    AbstractBanner::ShowNetworkBanner();
}

void MaxBanner::HideNetworkBanner() {
    AbstractBanner::HideNetworkBanner();
    engine::platform::Platform::AdMediation().HideBanner(bannerAdData.AdData.AdID);
}

void MaxBanner::ManualRefreshBanner() { engine::platform::Platform::AdMediation().LoadBanner(bannerAdData.AdData.AdID); }

void MaxBanner::ToggleAutoRefreshBanner(bool isOn) {
    auto& sdk = engine::platform::Platform::AdMediation();
    if (isOn)
        sdk.StartBannerAutoRefresh(bannerAdData.AdData.AdID);
    else
        sdk.StopBannerAutoRefresh(bannerAdData.AdData.AdID);
}

void MaxBanner::Update() {
    // Development key: logs the layout as the SDK reports it, not divided by the density.
    if (engine::input::Input::KeyDown(engine::input::Key::B)) {
        const auto layout = engine::platform::Platform::AdMediation().GetBannerLayout(bannerAdData.AdData.AdID);
        Log::Info("Get Banner Size");
        Log::Info(std::to_string(layout.width) + " " + std::to_string(layout.height));
    }
}

void MaxBanner::OnDestroy() {
    // Nothing was subscribed if no load ever ran, and a second call finds the list already
    // cleared.
    if (subscriptions_.empty()) return;
    auto& sdk = engine::platform::Platform::AdMediation();
    for (auto id : subscriptions_) sdk.Unsubscribe(id);
    subscriptions_.clear();
}

void MaxBanner::Subscribe() {
    auto& sdk = engine::platform::Platform::AdMediation();
    // The handlers run on the SDK's thread: they only hand a copy of the event
    // to the main thread, through a handle that reads empty once we are gone.
    engine::Handle<MaxBanner> self(this);
    // This lambda runs only during Subscribe, so it may capture by reference; the handlers it
    // registers outlive the call and therefore copy self and work.
    auto on = [&](AdEvent event, void (MaxBanner::*work)(const AdEventArgs&)) {
        subscriptions_.push_back(sdk.Subscribe(AdKind::Banner, event, [self, work](const AdEventArgs& args) {
            ThreadDispatcher::ExecuteOnMainThread([self, work, args] {
                MaxBanner* banner = self.Get();
                // Answers about a banner we destroyed or replaced are not ours.
                if (!banner || args.adUnitId != banner->bannerAdData.AdData.AdID.Get()) return;
                (banner->*work)(args);
            });
        }));
    };
    on(AdEvent::Loaded, &MaxBanner::HandleLoaded);
    on(AdEvent::LoadFailed, &MaxBanner::HandleLoadFailed);
    on(AdEvent::Clicked, &MaxBanner::HandleClicked);
    on(AdEvent::RevenuePaid, &MaxBanner::HandlePaid);
    on(AdEvent::Expanded, &MaxBanner::HandleExpanded);
    on(AdEvent::Collapsed, &MaxBanner::HandleCollapsed);
}

void MaxBanner::HandleLoaded(const AdEventArgs&) { OnBannerAdLoaded(); }

void MaxBanner::HandleLoadFailed(const AdEventArgs& args) {
    // Written before the base method raises the failed event, so listeners find the reason in the
    // record.
    bannerAdData.AdData.ErrorReason = args.error.message;
    OnBannerAdLoadedFail();
}

void MaxBanner::HandleClicked(const AdEventArgs&) { OnAdClicked(); }

void MaxBanner::HandlePaid(const AdEventArgs& args) {
    formats::WritePaidInfo(bannerAdData.AdData, args.info);
    // WritePaidInfo leaves this field alone, and the banner's loaded handler stores no estimate,
    // so the paid amount fills it. A revenue of 0.0025 becomes 2500 micros.
    bannerAdData.AdData.RevenueInitMicros = args.info.revenue * 1'000'000.0;
    OnAdPaid();
}

// An expansion is reported as the displayed event and a collapse as the closed event, so neither
// marks the banner's first appearance or its hiding by the game.
void MaxBanner::HandleExpanded(const AdEventArgs&) { OnAdOpened(); }

void MaxBanner::HandleCollapsed(const AdEventArgs&) { OnAdClosed(); }

}  // namespace OrvanGames::OrvanAdsManager::API
