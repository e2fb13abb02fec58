/*
 * Provides the host that the ad formats talk to: a registered one if present, otherwise a built-in
 * object. The built-in host keeps overlay and backdrop state itself and forwards banner and
 * full-screen questions to the controllers behind its handles. A handle may be empty; the
 * questions then answer false and the calls do nothing.
 */
#include "ads/formats/AdFormatHost.h"

#include <algorithm>
#include <atomic>
#include <mutex>

#include "ads/config/AdsRemoteConfigManager.h"
#include "ads/dispatch/ThreadDispatcher.h"
#include "ads/facade/OrvanAdsManagerCallbacks.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

namespace OrvanGames::OrvanAdsManager::API {
namespace {

// Not owned, so a registered host must stay alive until it is replaced or removed. Atomic because
// the backdrop call may come from any thread.
std::atomic<IAdFormatHost*> g_host{nullptr};

DefaultAdFormatHost& BuiltIn() {
    static DefaultAdFormatHost host;
    return host;
}

}  // namespace

void DefaultAdFormatHost::ToggleLoading(bool isOpen) {
    // Keeps the steps below paired: a repeated "on" would find the banner already hidden and
    // forget that it has to come back.
    if (isOpen == loadingOn_) return;
    loadingOn_ = isOpen;
    if (isOpen) {
        // The banner would sit on top of the overlay: hide it while the overlay is up.
        bannerWasOn_ = IsBannerOn();
        if (bannerWasOn_) HideBanner();
        OrvanAdsManagerCallbacks::Common::OnToggleLoading.Raise(true);
        // A pause is taken only if time is running; when the scale is already zero, none is added
        // here.
        if (pauseTimeWhenShowAd && engine::TimeScaleArbiter::Current() > 0) pause_ = engine::TimeScaleArbiter::HoldPause("ad loading");
        engine::Log::Info("Toggle Ad Loading On");
    } else {
        if (bannerWasOn_) ShowBanner("", false, BannerSize::Adaptive, BannerPosition::Bottom);
        bannerWasOn_ = false;
        OrvanAdsManagerCallbacks::Common::OnToggleLoading.Raise(false);
        pause_.Release();
        engine::Log::Info("Toggle Ad Loading Off");
    }
}

void DefaultAdFormatHost::ToggleBannerBackGround(bool isOn, BannerPixelSize, BannerPosition) {
    // Posted so that the flag is written on the main thread. This host ignores the size and
    // position.
    ThreadDispatcher::ExecuteOnMainThread([this, isOn] { backdropOn_ = isOn; });
}

bool DefaultAdFormatHost::CanConnectToInternet() {
    return engine::platform::Platform::Reachability().Get() != engine::platform::NetworkReachability::NotReachable;
}

bool DefaultAdFormatHost::CheckCanShowAdFromRemoteConfig(const std::string& placementID) {
    // Both sources must agree: a placement on the local list is refused without asking remote
    // configuration.
    return std::find(disabledPlacements.begin(), disabledPlacements.end(), placementID) == disabledPlacements.end() &&
           AdsRemoteConfigManager::CheckCanShowAdFromRemoteConfig(placementID);
}

bool DefaultAdFormatHost::IsShowingInterstitial() {
    auto* inter = interstitialAd.Get();
    return inter && inter->IsShowingInter();
}

bool DefaultAdFormatHost::IsShowingRewarded() {
    auto* rewarded = rewardedAd.Get();
    return rewarded && rewarded->IsShowingRewarded();
}

bool DefaultAdFormatHost::IsBannerOn() {
    auto* b = bannerAd.Get();
    return b && b->IsBannerOpened();
}

void DefaultAdFormatHost::ShowBanner(const std::string& placementID, bool isCollapsible, BannerSize size,
                                     BannerPosition position) {
    if (auto* b = bannerAd.Get()) b->ShowBanner(placementID, isCollapsible, size, position);
}

void DefaultAdFormatHost::HideBanner() {
    if (auto* b = bannerAd.Get()) b->HideBanner();
}

void DefaultAdFormatHost::ResetTimeBetweenInterCountDown() {
    if (auto* inter = interstitialAd.Get()) inter->ResetTimeBetweenInterCountDown();
}

IAdFormatHost& AdFormatHost::Get() {
    // Read once into a local, so the test and the use see the same pointer even if Set runs in
    // between.
    IAdFormatHost* host = g_host.load();
    return host ? *host : BuiltIn();
}

void AdFormatHost::Set(IAdFormatHost* host) { g_host.store(host); }

DefaultAdFormatHost& AdFormatHost::Default() { return BuiltIn(); }

void AdFormatHost::ResetForTests() {
    g_host.store(nullptr);
    // Assigns into the existing object, so references obtained from Default() stay valid.
    BuiltIn() = DefaultAdFormatHost{};
}

}  // namespace OrvanGames::OrvanAdsManager::API
