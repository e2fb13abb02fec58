/*
 * Guards the game's ad calls, passes them to one network manager, and runs the overlay and
 * backdrop that go with ads. Awake fills the process-wide handle in Held and OnDestroy clears it;
 * Instance reads it and builds a facade when no live one is there. Calls fetch the manager through
 * Network at the moment of use, as its handle may be empty. ToggleLoading ties together overlay,
 * banner, listeners and time pause, while the fade runs as its own routine. Backdrop requests are
 * posted to the main thread, where ApplyBannerBackGround has ComputeBannerBackdrop work out the
 * rectangle.
 */
#include "ads/facade/OrvanAdsManager.h"

#include <cstdio>

#include "ads/config/AdsRemoteConfigManager.h"
#include "ads/dispatch/ThreadDispatcher.h"
#include "ads/facade/AdLoadingOverlay.h"
#include "ads/facade/BannerBackdropLayout.h"
#include "ads/facade/OrvanAdsManagerCallbacks.h"
#include "ads/network/AbstractNetworkAdsManager.h"
#include "ads/network/AdsNetworkSetting.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Screen.h"
#include "engine/platform/Platform.h"
#include "engine/storage/Storage.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace OrvanGames::OrvanAdsManager::API {
namespace {

using engine::Log;
using Prefs = engine::storage::Settings;

// A function-local static exists from its first use, whatever the order in which other statics are
// initialised.
engine::Handle<OrvanAdsManager>& Held() {
    static engine::Handle<OrvanAdsManager> held;
    return held;
}

// A facade marked for destruction can still be reached through its handle. Counting it as dead
// lets Instance build a replacement and lets that one's Awake take over.
bool Live(OrvanAdsManager* m) { return m && !m->IsDestroyPending(); }

std::string BoolText(bool v) { return v ? "True" : "False"; }

}  // namespace

// ---------------------------------------------------------------------------
// Lifetime

OrvanAdsManager* OrvanAdsManager::Instance() {
    if (OrvanAdsManager* live = Held().Get(); Live(live)) return live;
    if (!engine::Engine::TryGet()) return nullptr;
    // The template has to be registered before Instantiate can find it. Held is not set here; the
    // new component's Awake does that.
    RegisterTemplates();
    engine::GameObject* go = engine::Resources::Instantiate(resourcePath);
    OrvanAdsManager* made = go ? go->GetComponent<OrvanAdsManager>() : nullptr;
    return Live(made) ? made : nullptr;
}

bool OrvanAdsManager::HasInstance() { return Live(Held().Get()); }

void OrvanAdsManager::ResetForTests() {
    // Only the registrations and the handle are dropped; the facade object itself is not destroyed
    // here.
    if (Held().Get()) {
        AdFormatHost::Set(nullptr);
        AdsSettingsSource::Set(nullptr);
    }
    Held() = nullptr;
}

void OrvanAdsManager::Awake() {
    // The first live facade wins. A second one destroys its own object and leaves the handle and
    // both registrations as they are.
    if (OrvanAdsManager* other = Held().Get(); other && other != this && Live(other)) {
        engine::Destroy(&GetGameObject());
    } else {
        Held() = this;
        engine::DontDestroyOnLoad(&GetGameObject());
        // The format controllers and the ad configuration read the settings records here from now on.
        AdFormatHost::Set(this);
        AdsSettingsSource::Set(this);
    }
    // Asking for the image also creates the backdrop canvas if it does not exist yet. It starts
    // hidden and appears once a banner turns it on.
    if (engine::ui::Image* image = BannerBackGroundImage()) image->GetGameObject().SetActive(false);
}

void OrvanAdsManager::OnDestroy() {
    // A duplicate turned away in Awake ends here too. It is not the holder, so it must not
    // unregister the live facade.
    if (Held().Get() == this) {
        Held() = nullptr;
        AdFormatHost::Set(nullptr);
        AdsSettingsSource::Set(nullptr);
    }
}

const OrvanGames::OrvanAdsManager::Settings::AdsNetworkSetting* OrvanAdsManager::AdsSetting() {
    return OrvanGames::OrvanAdsManager::Settings::AdsNetworkSetting::Shared().get();
}

AbstractNetworkAdsManager* OrvanAdsManager::Network() { return activeAdsManager.Get(); }

// Reads the setting records on each call, so a changed value counts from the next call on. Both
// banner formats share one record, with a default of 15 against 30 for the three full-screen
// formats listed.
float OrvanAdsManager::MaxWaitToReloadTime(AdFormat format) const {
    switch (format) {
        case AdFormat::Banner:
        case AdFormat::CollasibleBanner: return bannerSetting.MaxWaitToReloadTime;
        case AdFormat::OpenAd: return openAdSetting.MaxWaitToReloadTime;
        case AdFormat::Interstitial: return interstitialSetting.MaxWaitToReloadTime;
        case AdFormat::Rewarded: return rewardedSetting.MaxWaitToReloadTime;
        default: return AdsSettingsSource::DefaultMaxWaitToReloadTime(format);
    }
}

// ---------------------------------------------------------------------------
// Guards

bool OrvanAdsManager::CanShowAds() { return !(isAdRemoved.has_value() && *isAdRemoved); }

bool OrvanAdsManager::CheckCanShowAdFromRemoteConfig(const std::string& placementID) {
    return AdsRemoteConfigManager::CheckCanShowAdFromRemoteConfig(placementID);
}

bool OrvanAdsManager::CanShowAdWithPlacementID(const std::string& placementID) {
    // An unset isAdRemoved counts as not removed. Start-up and ad availability are not looked at,
    // so true does not promise that a show will go through.
    return CanShowAds() && CheckCanShowAdFromRemoteConfig(placementID);
}

// ---------------------------------------------------------------------------
// Banner

void OrvanAdsManager::ShowBanner(const std::string& placementID, bool isCollapsible, BannerSize size,
                                 BannerPosition position) {
    auto* net = Network();
    if (!isInitialized || !net || !CanShowAds() || !CheckCanShowAdFromRemoteConfig(placementID)) return;
    // A collapsible banner needs both the caller's wish and the remote switch. With the switch off
    // the request still goes out, as an ordinary banner.
    net->ShowBanner(placementID, isCollapsible && AdsRemoteConfigManager::IS_USING_COLLAPSIBLE, size, position);
}

void OrvanAdsManager::HideBanner() {
    if (auto* net = Network(); isInitialized && net) net->HideBanner();
}

void OrvanAdsManager::DestroyBanner() {
    if (auto* net = Network(); isInitialized && net) net->DestroyBanner();
}

// The unguarded calls need the network manager of start-up; before it they do nothing.
void OrvanAdsManager::ToggleAutoRefreshBanner(bool isOn) {
    if (auto* net = Network()) net->ToggleAutoRefreshBanner(isOn);
}

void OrvanAdsManager::ManualRefreshBanner() {
    if (auto* net = Network()) net->ManualRefreshBanner();
}

// Does not ask isInitialized; a missing manager simply answers false. ToggleLoading uses this to
// learn whether there is a banner to hide and bring back.
bool OrvanAdsManager::IsBannerOn() {
    auto* net = Network();
    return net && net->IsBannerOn();
}

// ---------------------------------------------------------------------------
// App-open

void OrvanAdsManager::LoadOpenAd(const std::string& placementID) {
    auto* net = Network();
    if (!isInitialized || !net || !CanShowAds() || !CheckCanShowAdFromRemoteConfig(placementID)) return;
    net->LoadOpenAd(placementID);
}

void OrvanAdsManager::ShowOpenAd(const std::string& placementID, std::function<void()> onAdClosed) {
    auto* net = Network();
    if (!isInitialized || !net || !CanShowAds() || !CheckCanShowAdFromRemoteConfig(placementID)) {
        // The continuation runs inside this call, before ShowOpenAd returns, so callers must have
        // their state ready beforehand. The guards come first because the callback is moved away
        // below and could not be used here afterwards.
        if (onAdClosed) onAdClosed();
        return;
    }
    net->ShowOpenAd(placementID, std::move(onAdClosed));
}

// Asks only for start-up and availability. ShowOpenAd still applies the ads-removed and placement
// guards, so it may refuse after a true answer here.
bool OrvanAdsManager::CanShowOpenAd(const std::string& placementID) {
    auto* net = Network();
    return isInitialized && net && net->IsOpenAdAvailable(placementID);
}

bool OrvanAdsManager::IsShowingOpenAd() {
    auto* net = Network();
    return isInitialized && net && net->IsShowingOpenAd();
}

// Overwrites the count and does not add to it: a call with 1 followed by a call with 2 leaves 2.
// The format controllers reach the same record through OpenAdSetting.
void OrvanAdsManager::BlockResumeAdForNextResumes(int resumeCount) { openAdSetting.IgnoreShowAdResumeCount = resumeCount; }

void OrvanAdsManager::SetShowAdOnResume(bool value) { openAdSetting.ShowAdResume = value; }

// ---------------------------------------------------------------------------
// Interstitial

void OrvanAdsManager::LoadInterstitial(const std::string& placementID) {
    auto* net = Network();
    if (!isInitialized || !net || !CanShowAds() || !CheckCanShowAdFromRemoteConfig(placementID)) return;
    net->LoadInterstitial(placementID);
}

void OrvanAdsManager::ShowInterstitial(const std::string& placementID, std::function<void()> onAdClosed,
                                       float minLoadingTime) {
    auto* net = Network();
    if (!isInitialized || !net || !CanShowAds() || !CheckCanShowAdFromRemoteConfig(placementID)) {
        // A refused show does not wait out minLoadingTime; that value is only passed on to the
        // manager.
        if (onAdClosed) onAdClosed();
        return;
    }
    net->ShowInterstitial(placementID, std::move(onAdClosed), minLoadingTime);
}

bool OrvanAdsManager::CanShowInterstitialAd(const std::string& placementID) {
    auto* net = Network();
    return isInitialized && net && net->CanShowInterstitial(placementID);
}

// Also false while there is no manager or start-up has not finished, so false alone does not prove
// that an interstitial ran recently.
bool OrvanAdsManager::HasEnoughTimePassedSinceLastInter() {
    auto* net = Network();
    return isInitialized && net && net->HasEnoughTimePassedSinceLastInter();
}

void OrvanAdsManager::ResetTimeBetweenInterTimeCountDown() {
    if (auto* net = Network()) net->ResetTimeBetweenInterCountDown();
}

bool OrvanAdsManager::IsShowingInterstitial() {
    auto* net = Network();
    return isInitialized && net && net->IsShowingInterstitial();
}

// ---------------------------------------------------------------------------
// Rewarded (the ads-removed flag is not asked: a reward is the player's choice)

void OrvanAdsManager::LoadReward(const std::string& placementID) {
    // The placement table is not asked when loading; ShowReward asks it when the ad is to be
    // shown.
    if (auto* net = Network(); isInitialized && net) net->LoadRewarded(placementID);
}

void OrvanAdsManager::ShowReward(const std::string& placementID, std::function<void(bool)> rewardCallback,
                                 float minLoadingTime) {
    auto* net = Network();
    if (!isInitialized || !net || !CheckCanShowAdFromRemoteConfig(placementID)) {
        if (rewardCallback) rewardCallback(false);
        return;
    }
    net->ShowRewarded(placementID, std::move(rewardCallback), minLoadingTime);
}

bool OrvanAdsManager::CanShowRewardedAd(const std::string& placementID) {
    auto* net = Network();
    return isInitialized && net && net->CanShowRewardedAd(placementID);
}

bool OrvanAdsManager::IsShowingRewarded() {
    auto* net = Network();
    return net && net->IsShowingRewarded();
}

// ---------------------------------------------------------------------------
// Consent and tools

void OrvanAdsManager::ShowConsentForm(std::function<void(bool)> onShownSuccess) {
    auto* net = Network();
    if (!isInitialized || !net) return;
    // The overlay goes up before the request, so even an answer given within the call finds it
    // open and closes it.
    ToggleLoading(true);
    engine::Handle<OrvanAdsManager> self(this);
    // The handle covers a facade destroyed while the form is open. The caller's callback runs
    // first, with the overlay still up and any pause still held.
    net->ShowConsentForm([onShownSuccess = std::move(onShownSuccess), self](bool shown) {
        if (onShownSuccess) onShownSuccess(shown);
        if (auto* facade = self.Get()) facade->ToggleLoading(false);
    });
}

bool OrvanAdsManager::IsUserInGDPRGeography() {
    auto* net = Network();
    return isInitialized && net && net->IsUserInGDPRGeography();
}

void OrvanAdsManager::ResetConsentFormValue() {
    if (auto* net = Network(); isInitialized && net) net->ResetConsentFormValue();
}

void OrvanAdsManager::OpenDebuggerMenu() {
    if (auto* net = Network(); isInitialized && net) net->OpenDebuggerMenu();
}

// Relies on the platform's reachability state and contacts no server, so any state other than
// NotReachable counts as connected.
bool OrvanAdsManager::CanConnectToInternet() {
    return engine::platform::Platform::Reachability().Get() != engine::platform::NetworkReachability::NotReachable;
}

// ---------------------------------------------------------------------------
// Ads removed and launches

void OrvanAdsManager::SetRemoveAd(bool removeAd) {
    Log::Info("SET REMOVE AD:" + BoolText(removeAd));
    // The flag is set before the banner is hidden, so later guarded calls are already refused.
    // Passing false lifts the block but does not bring a banner back.
    isAdRemoved = removeAd;
    Prefs::SetInt(removeAdKey, removeAd ? 1 : 0);
    if (removeAd) HideBanner();
}

// Only a stored 1 means removed. A missing key reads as 0, so after this call the flag always has
// a value.
void OrvanAdsManager::SetRemoveAdDataFromSave() { isAdRemoved = Prefs::GetInt(removeAdKey, 0) == 1; }

// Every call adds one and a missing counter starts at 0, so the count equals the launches only if
// this is called once per launch.
void OrvanAdsManager::SetGameSession() { Prefs::SetInt(sessionCountKey, Prefs::GetInt(sessionCountKey, 0) + 1); }

int OrvanAdsManager::GetGameSession() {
    const int count = Prefs::GetInt(sessionCountKey, 0);
    Log::Info("Current Session Is " + std::to_string(count));
    return count;
}

// ---------------------------------------------------------------------------
// Loading overlay

void OrvanAdsManager::ToggleLoading(bool isOpen) {
    // Calls do not nest: after two opens a single close takes the overlay down, and a close
    // without an open does nothing.
    if (isOpen) {
        if (_isLoadingOn) return;
        // Set before the listeners run, so a listener that asks for the overlay again returns at
        // once.
        _isLoadingOn = true;
        // Read before the banner is hidden, since closing needs to know whether one was on.
        _isBannerOpen = IsBannerOn();
        // With game time already stopped no scale is recorded. An empty currentTimeScale then
        // means that no pause is taken here and none is released on closing.
        if (engine::TimeScaleArbiter::Current() > 0) currentTimeScale = engine::TimeScaleArbiter::Current();
        // Without an overlay object the banner stays as it is, but the listeners are still told
        // and the pause is still taken.
        if (loadingObject.Get()) {
            ToggleLoadingAd(true);
            if (_isBannerOpen) HideBanner();
        }
        if (OrvanAdsManagerCallbacks::Common::OnToggleLoading.Count() > 0)
            OrvanAdsManagerCallbacks::Common::OnToggleLoading.Raise(true);
        // A held pause rather than a bare scale: another screen's pause outlives this one.
        if (generalSetting.PauseTimeWhenShowAd && currentTimeScale) pause_ = engine::TimeScaleArbiter::HoldPause("ad loading");
        Log::Info("Toggle Ad Loading On");
    } else {
        if (!_isLoadingOn) return;
        _isLoadingOn = false;
        if (loadingObject.Get()) {
            ToggleLoadingAd(false);
            // Passes through the usual guards, so the banner does not come back if ads were
            // removed while the overlay was up.
            if (_isBannerOpen) ShowBanner({}, false, BannerSize::Adaptive, BannerPosition::Bottom);
        }
        if (OrvanAdsManagerCallbacks::Common::OnToggleLoading.Count() > 0)
            OrvanAdsManagerCallbacks::Common::OnToggleLoading.Raise(false);
        // Releases only this overlay's hold. Clearing the recorded scale makes the next opening
        // judge afresh whether time is running.
        if (generalSetting.PauseTimeWhenShowAd && currentTimeScale) {
            pause_.Release();
            currentTimeScale.reset();
        }
        Log::Info("Toggle Ad Loading Off");
    }
}

void OrvanAdsManager::SetLoadingPrefab() {
    // Repeated calls are harmless: while an overlay exists no second one is made, and an empty
    // path means no overlay at all.
    if (generalSetting.LoadingUIPrefab.empty() || loadingObject.Get()) return;
    engine::GameObject* made = engine::Resources::Instantiate(generalSetting.LoadingUIPrefab, &GetGameObject().GetTransform());
    if (!made) {
        Log::Error("Ads: no loading overlay at " + generalSetting.LoadingUIPrefab);
        return;
    }
    loadingObject = made;
    // The canvas group is looked up or added only when a fade is configured. If the duration is
    // raised later, the handle is still empty and ToggleLoadingAd switches without a fade.
    if (generalSetting.loadingUIFadeDuration > 0) {
        auto* group = made->GetComponent<engine::ui::CanvasGroup>();
        if (!group) group = made->AddComponent<engine::ui::CanvasGroup>();
        loadingObjectCanvasGroup = group;
    }
    // Made ready but hidden, so that it shows only when ToggleLoadingAd activates it.
    made->SetActive(false);
}

void OrvanAdsManager::ToggleLoadingAd(bool isOn) {
    engine::GameObject* overlay = loadingObject.Get();
    if (!overlay) return;
    // Switches at once when there is nothing to fade. This also keeps a zero duration out of the
    // division in the fade routine.
    if (generalSetting.loadingUIFadeDuration <= 0 || !loadingObjectCanvasGroup.Get()) {
        overlay->SetActive(isOn);
        return;
    }
    // The running fade has to stop first. Otherwise two routines would write the same alpha, and
    // an old fade-out could deactivate an overlay that has just been opened again.
    StopCoroutine(loadingAdFadeCourotine);
    loadingAdFadeCourotine = StartCoroutine(Co_FadeInOutLoadingAd(isOn));
}

engine::Routine OrvanAdsManager::Co_FadeInOutLoadingAd(bool isOn) {
    // Faded by the real time that has passed, so a frame of zero length (or a
    // paused game) neither stalls the fade nor leaves an invisible blocker.
    const float duration = generalSetting.loadingUIFadeDuration;
    if (isOn) {
        if (auto* overlay = loadingObject.Get()) overlay->SetActive(true);
        // Every fade-in starts from 0, even one that interrupts a fade-out.
        if (auto* group = loadingObjectCanvasGroup.Get()) group->SetAlpha(0);
    }
    // A fade-out starts from the alpha reached so far. With duration 0.5, closing at alpha 0.4
    // ends after 0.2 seconds, with no jump to full opacity first.
    const float from = loadingObjectCanvasGroup.Get() ? loadingObjectCanvasGroup.Get()->GetAlpha() : (isOn ? 0.f : 1.f);
    const double start = engine::Time::RealtimeSinceStartup();
    for (;;) {
        co_await engine::NextFrame();
        auto* group = loadingObjectCanvasGroup.Get();
        // The overlay may be destroyed between frames, so the group is fetched anew after each
        // wait and the fade ends when it is gone.
        if (!group) break;
        const float t = static_cast<float>(engine::Time::RealtimeSinceStartup() - start) / duration;
        const float alpha = isOn ? from + t : from - t;
        // The last frame usually overshoots: with duration 0.5, a frame at 0.52 seconds gives
        // 1.04, so the end value is set exactly.
        if (isOn && alpha >= 1) {
            group->SetAlpha(1);
            break;
        }
        if (!isOn && alpha <= 0) {
            group->SetAlpha(0);
            // Deactivated only when the fade is done, so the overlay remains in place while it is
            // still partly visible.
            if (auto* overlay = loadingObject.Get()) overlay->SetActive(false);
            break;
        }
        group->SetAlpha(alpha);
    }
}

// ---------------------------------------------------------------------------
// Banner backdrop

engine::ui::Image* OrvanAdsManager::BannerBackGroundImage() {
    // Created on first need and kept in the banner settings. Callers must expect null, for
    // instance when the template is not registered.
    if (!bannerSetting.bannerBackGroundImage.Get()) {
        if (!engine::Resources::HasTemplate(bannerBackGroundPath)) return nullptr;
        engine::GameObject* canvas = engine::Resources::Instantiate(bannerBackGroundPath, &GetGameObject().GetTransform());
        if (!canvas) return nullptr;
        bannerSetting.bannerBackGroundImage = canvas->GetComponentInChildren<engine::ui::Image>(true);
    }
    return bannerSetting.bannerBackGroundImage.Get();
}

engine::ui::Image* OrvanAdsManager::GetBannerBackGroundImage() { return BannerBackGroundImage(); }

void OrvanAdsManager::ToggleBannerBackGround(bool isOn, BannerPixelSize size, BannerPosition position) {
    engine::Handle<OrvanAdsManager> self(this);
    // The arguments are captured by value and the facade by handle, because the caller's variables
    // or the facade may be gone when the work runs.
    ThreadDispatcher::ExecuteOnMainThread([self, isOn, size, position] {
        if (auto* facade = self.Get()) facade->ApplyBannerBackGround(isOn, size, position);
    });
}

void OrvanAdsManager::ApplyBannerBackGround(bool isOn, BannerPixelSize size, BannerPosition position) {
    auto& s = bannerSetting;
    if (!s.ShowBannerBackGround) return;
    engine::ui::Image* image = BannerBackGroundImage();
    if (!image) return;
    if (!isOn) {
        // Repeated "off" requests touch the image only once, as the flag records that the backdrop
        // was asked for.
        if (s.IsBannerBackgroundOn) {
            s.IsBannerBackgroundOn = false;
            image->GetGameObject().SetActive(false);
        }
        return;
    }
    // Laid out again on every "on": a banner that changed size or edge gets a matching backdrop.
    s.IsBannerBackgroundOn = true;
    image->GetGameObject().SetActive(true);

    // The banner's size comes in the SDK's points; the backdrop canvas counts in
    // points too (its scale is the SDK's density), and the layout is worked out
    // in screen pixels.
    float density = engine::platform::Platform::AdMediation().ScreenDensity();
    // Written as a negation so that NaN is caught along with zero and negative values; the density
    // is a divisor further down.
    if (!(density > 0)) density = 1;
    engine::ui::Canvas* canvas = image->GetComponentInParent<engine::ui::Canvas>();
    if (canvas)
        if (auto* scaler = canvas->GetComponent<engine::ui::CanvasScaler>()) scaler->scaleFactor = density;

    BannerBackdropInput in;
    // Only the banner is scaled from points to pixels; the border is taken as pixels. At density 3
    // a 320 by 50 banner becomes 960 by 150, and a border of 15 makes it 975 by 165 at canvas
    // ratio 1.
    in.bannerWidth = size.width * density;
    in.bannerHeight = size.height * density;
    in.borderX = s.BannerBorderSize.x;
    in.borderY = s.BannerBorderSize.y;
    in.position = position;
    in.coverSafeArea = s.IsBackGroundCoverSafeArea;
    in.screenWidth = engine::Screen::Width();
    in.screenHeight = engine::Screen::Height();
    in.safeArea = engine::Screen::GetSafeArea();
    // Without a canvas the width stays 0, which ComputeBannerBackdrop treats as a canvas as wide
    // as the screen.
    if (canvas) in.canvasPixelWidth = canvas->pixelRect().width;
    const BannerBackdropLayout layout = ComputeBannerBackdrop(in);
    // A centred banner has no backdrop, so the image activated above is hidden again.
    // IsBannerBackgroundOn stays true, and a later "off" still works.
    if (!layout.visible) {
        image->GetGameObject().SetActive(false);
        return;
    }
    auto& rect = engine::ui::RectTransform::Of(image->GetGameObject());
    // Both anchors sit in the bottom-left corner, which is the layout's origin. The size delta is
    // then the full size and the position counts from that corner.
    rect.SetAnchors({0.f, 0.f}, {0.f, 0.f});
    rect.SetPivot({layout.pivotX, layout.pivotY});
    // Back from pixels to the canvas's points: 975 by 165 pixels at density 3 becomes 325 by 55.
    rect.SetSizeDelta({layout.width / density, layout.height / density});
    rect.SetAnchoredPosition({layout.x / density, layout.y / density});
    image->color = s.BackGroundColor;
    Log::Info("Screeen Size is " + std::to_string(in.screenWidth) + "," + std::to_string(in.screenHeight));
    Log::Info("SET BANNER BACKGROUND Position " + std::to_string(layout.x) + "," + std::to_string(layout.y));
    Log::Info("SET BANNER BACKGROUND " + std::to_string(layout.width) + "," + std::to_string(layout.height));
}

}  // namespace OrvanGames::OrvanAdsManager::API
