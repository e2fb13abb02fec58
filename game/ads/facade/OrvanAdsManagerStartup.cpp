// The facade's start-up: launch count, ads-removed flag, the ad network with
// bounded waits for remote configuration and the SDK, the remote ad-unit ids,
// the splash ad, the caller's answer, then the preload of the formats.
// Every wait here is in real time except the splash interstitial's close poll.
#include <cstdio>

#include "ads/config/AdsConfigWraper.h"
#include "ads/config/AdsRemoteConfigManager.h"
#include "ads/facade/OrvanAdsManager.h"
#include "ads/network/AbstractNetworkAdsManager.h"
#include "ads/network/NetworkFactory.h"
#include "ads/tracking/HandleOrvanAdsManagerTrackingEvent.h"
#include "engine/core/Log.h"
#include "services/remoteconfig/FirebaseRemoteConfigHelper.h"

namespace OrvanGames::OrvanAdsManager::API {
namespace {

using engine::Log;

std::string BoolText(bool v) { return v ? "True" : "False"; }

// Fixed two decimals for the log, so 12.3456 becomes "12.35". snprintf cuts the text to the
// buffer, so an extreme value is shortened and cannot overrun it.
std::string Seconds(double s) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", s);
    return buf;
}

// The leading space lets callers append it straight to a message.
std::string NowText() { return " " + Seconds(engine::Time::RealtimeSinceStartup()); }

// Step of the polling loops, in seconds. The countdowns subtract this nominal step and not the
// time that really passed, so a budget of 5 means about 50 polls and lasts somewhat longer when
// frames are slow.
constexpr float kStep = 0.1f;

}  // namespace

// One start per object: the flag is set before the coroutine begins, so a second call returns at
// once even while the first is still waiting. The callback of such a second call is dropped and
// never runs.
void OrvanAdsManager::Initialize(std::function<void(bool)> OnInitializeCompleted, bool waitForRemoveAdValue) {
    if (isInitializeProgressStarted) return;
    isInitializeProgressStarted = true;
    StartCoroutine(Co_Initialize(std::move(OnInitializeCompleted), waitForRemoveAdValue));
}

// Guarded like Initialize, with its own flag. Co_Initialize calls it when AutoPreloadAd is on; if
// a caller has already done so by hand, that later call does nothing.
void OrvanAdsManager::PreloadAds() {
    if (_isPreloadAdsInitialized) return;
    _isPreloadAdsInitialized = true;
    StartCoroutine(Co_PreloadAds());
}

// Has no run-once guard, unlike the two methods above. The callback also runs when no ad was due
// or none became ready.
void OrvanAdsManager::ShowSpashOpenManually(std::function<void()> onCompleted) {
    StartCoroutine(Co_ShowSplashOpen(std::move(onCompleted)));
}

engine::Routine OrvanAdsManager::Co_Initialize(std::function<void(bool)> OnInitializeCompleted,
                                               bool waitForRemoveAdValue) {
    // Kept in a member until the network and splash steps are over, then taken out and called once
    // near the end.
    initCallback_ = std::move(OnInitializeCompleted);
    SetLoadingPrefab();
    SetGameSession();
    SetRemoveAdDataFromSave();

    Log::Info("Init Ad Network" + NowText());
    // A networkSource, when set, takes the place of the factory's choice. The result may be null:
    // the Initialize call is then skipped and start-up carries on.
    AbstractNetworkAdsManager* network = networkSource ? networkSource() : NetworkFactory::GetSelectedNetworkAdsManager();
    activeAdsManager = network;
    if (network) network->Initialize();

    Log::Info("Fetch Firebase From AdsManager" + NowText());
    Halvorin::FirebaseManagerNS::FirebaseRemoteConfigHelper::CheckAndHandleFetchConfig(
        AdsRemoteConfigManager::OnRemoteConfigFetched);

    // Ends as soon as the optional holds a value, so a fetch that reports false stops the wait
    // just like one that reports true. A timeout of zero or less skips the wait entirely.
    float firebaseWaitTime = generalSetting.FirebaseTimeout;
    while (firebaseWaitTime > 0 && !AdsRemoteConfigManager::IsFirebaseFeteched().has_value()) {
        firebaseWaitTime -= kStep;
        co_await engine::WaitForSecondsRealtime(kStep);
    }

    if (generalSetting.UseDefaultTracking) Tracking::HandleOrvanAdsManagerTrackingEvent::Initialize();

    // The consent allowance is added on top of the normal limit: with settings of 10 and 20, a
    // user in the GDPR area gets about 30 seconds and others about 10.
    float adsManagerInitTimeout = generalSetting.AdInitializeTimeout;
    if (auto* net = Network(); net && net->IsUserInGDPRGeography())
        adsManagerInitTimeout += generalSetting.ConsentFlowInitializeTimeout;
    Log::Info("Ad Init Timeout is +" + Seconds(adsManagerInitTimeout));
    // Network() is asked again on each pass, because the coroutine is suspended in between; a null
    // network ends the wait early.
    while (adsManagerInitTimeout > 0 && Network() && !Network()->InitCompleted.load()) {
        adsManagerInitTimeout -= kStep;
        co_await engine::WaitForSecondsRealtime(kStep);
    }

    Log::Info("Finish Init Adnetwork" + NowText());
    // Set after a timeout as well, so this flag means that start-up got past the network wait, not
    // that the network is usable. The callback's argument carries that second fact.
    isInitialized = true;
    // Start-up goes on either way; the caller learns whether the network came up.
    const bool networkReady = Network() && Network()->InitCompleted.load();
    if (!networkReady) Log::Warning("Ads: the ad network did not report its initialisation in time");

    // An unanswered fetch and a failed one are treated alike here: the ads configuration is
    // applied only when the fetch reported true by this point.
    if (AdsRemoteConfigManager::IsFirebaseFeteched().value_or(false)) AdsConfigWraper::SetUpAdsConfig();

    if (waitForRemoveAdValue) {
        // Gives the remove-ads answer about 5 seconds to arrive before the splash step. Without an
        // answer the optional stays empty and start-up continues.
        float maxRemoveAdValueWaitTime = 5;
        while (!isAdRemoved.has_value()) {
            co_await engine::WaitForSecondsRealtime(kStep);
            maxRemoveAdValueWaitTime -= kStep;
            if (maxRemoveAdValueWaitTime <= 0) break;
        }
        if (isAdRemoved.has_value())
            Log::Info("Finish Wait For Remove Ad Value, IsAdRemoved Is: " + BoolText(*isAdRemoved));
    }

    if (splashOpenSetting.AutomaticallyShowSplashOpen) {
        Log::Info("Start Show Splash Open" + NowText());
        // Awaited, not started on the side, so the caller's callback below runs only after the
        // splash ad has closed or its bounded waits have run out.
        co_await Co_ShowSplashOpen({});
        Log::Info("Finish Show Splash Open" + NowText());
    }

    if (initCallback_) {
        // Moved out and cleared before the call, so the member is already empty if the callback
        // reaches back into this object. The explicit null is needed because a moved-from
        // std::function has an unspecified state.
        auto callback = std::move(initCallback_);
        initCallback_ = nullptr;
        callback(networkReady);
    }

    // Comes after the splash step, which by then has put the reload flags back to their configured
    // values.
    if (generalSetting.AutoPreloadAd) PreloadAds();
}

// Shows at most one splash ad, the interstitial being preferred to the app-open ad, and waits for
// it. The paths all end at the callback, whatever was shown.
engine::Routine OrvanAdsManager::Co_ShowSplashOpen(std::function<void()> onCompleted) {
    const auto& splash = splashOpenSetting;
    const bool due = [&] {
        if (!CanShowAds()) return false;
        if (splash.SplashInterAdPlacementID.empty() && splash.AppOpenAdPlacementID.empty()) return false;
        return true;
    }();
    if (due) {
        const int session = GetGameSession();
        Log::Info("Check Session Before Show Spash Open:" + std::to_string(session) + "/" +
                  std::to_string(AdsRemoteConfigManager::SESSION_BEFORE_FIRST_OPENAD));
        // The threshold is inclusive: with a value of 2, session 1 shows no splash ad and session
        // 2 is the first that may.
        if (GetGameSession() >= AdsRemoteConfigManager::SESSION_BEFORE_FIRST_OPENAD) {
            // The app-open branch is reached when the interstitial has no placement or remote
            // configuration refuses it. An interstitial that was chosen but did not load in time
            // does not fall back to the app-open ad.
            if (!splash.SplashInterAdPlacementID.empty() &&
                AdsRemoteConfigManager::CheckCanGetPlacementIDDataFromRemoteConfig(splash.SplashInterAdPlacementID) &&
                AdsRemoteConfigManager::CheckCanShowAdFromRemoteConfig(splash.SplashInterAdPlacementID)) {
                co_await Co_ShowSplashInterstitial();
            } else if (!splash.AppOpenAdPlacementID.empty() &&
                       AdsRemoteConfigManager::CheckCanShowAdFromRemoteConfig(splash.AppOpenAdPlacementID)) {
                co_await Co_ShowSplashOpenAd();
            }
        }
    }
    if (onCompleted) onCompleted();
}

// Loads and shows the app-open ad with both reload flags off, so that neither a failed load nor
// the close of this ad starts another load through them. The saved values are restored on each way
// out, including not ready and not closed; a change made to the two flags meanwhile is
// overwritten.
engine::Routine OrvanAdsManager::Co_ShowSplashOpenAd() {
    const bool tempReloadSetting = openAdSetting.ReloadAfterShow;
    const bool tempReloadIfLoadFail = openAdSetting.ReloadIfLoadedFail;
    openAdSetting.ReloadAfterShow = false;
    openAdSetting.ReloadIfLoadedFail = false;

    const std::string placement = splashOpenSetting.AppOpenAdPlacementID;
    float timeout = splashOpenSetting.SplashOpenTimeout;
    LoadOpenAd(placement);
    // Polls until the ad can be shown or the budget is spent; a SplashOpenTimeout of 3 gives about
    // 30 polls.
    while (!CanShowOpenAd() && timeout > 0) {
        timeout -= kStep;
        co_await engine::WaitForSecondsRealtime(kStep);
    }
    // Asked again after the loop, so an ad that became ready during the last step still counts.
    const bool ready = CanShowOpenAd();
    Log::Info("FINISH OPENAD LOAD TIMEOUT, RESULT IS " + BoolText(ready));
    if (ready) {
        // Cleared before the show call, since the close callback may set it at any moment from
        // then on.
        splashClosed_ = false;
        // The callback may come after the facade is gone. It therefore holds a handle and checks
        // it, where a captured raw pointer could dangle.
        engine::Handle<OrvanAdsManager> self(this);
        ShowOpenAd(placement, [self] {
            if (auto* facade = self.Get()) facade->splashClosed_ = true;
        });
        // Bounded: an SDK that reports neither the close nor a failure must not hold start-up for ever.
        const double start = engine::Time::RealtimeSinceStartup();
        while (!splashClosed_) {
            if (engine::Time::RealtimeSinceStartup() - start >= kSplashCloseBound) {
                Log::Warning("Ads: the splash app-open ad did not close in time; start-up goes on");
                break;
            }
            co_await engine::WaitForSecondsRealtime(0.02f);
        }
    }
    openAdSetting.ReloadAfterShow = tempReloadSetting;
    openAdSetting.ReloadIfLoadedFail = tempReloadIfLoadFail;
}

// Works like the app-open routine above, on the interstitial's own pair of reload flags, but asks
// for readiness by placement and polls differently for the close.
engine::Routine OrvanAdsManager::Co_ShowSplashInterstitial() {
    const bool tempReloadSetting = interstitialSetting.ReloadAfterShow;
    const bool tempReloadIfLoadFail = interstitialSetting.ReloadIfLoadedFail;
    interstitialSetting.ReloadAfterShow = false;
    interstitialSetting.ReloadIfLoadedFail = false;

    const std::string placement = splashOpenSetting.SplashInterAdPlacementID;
    float timeout = splashOpenSetting.SplashOpenTimeout;
    LoadInterstitial(placement);
    while (!CanShowInterstitialAd(placement) && timeout > 0) {
        timeout -= kStep;
        co_await engine::WaitForSecondsRealtime(kStep);
    }
    const bool ready = CanShowInterstitialAd(placement);
    Log::Info("FINISH SLASH INTERSTITIAL LOAD TIMEOUT, RESULT IS " + BoolText(ready));
    if (ready) {
        splashClosed_ = false;
        engine::Handle<OrvanAdsManager> self(this);
        ShowInterstitial(
            placement,
            [self] {
                if (auto* facade = self.Get()) facade->splashClosed_ = true;
            },
            0.5f);
        // Polled in game time (it resumes once the overlay's pause ends), bounded in real time.
        const double start = engine::Time::RealtimeSinceStartup();
        while (!splashClosed_) {
            if (engine::Time::RealtimeSinceStartup() - start >= kSplashCloseBound) {
                Log::Warning("Ads: the splash interstitial did not close in time; start-up goes on");
                break;
            }
            // A game-time wait makes no progress while the time scale is zero. Stepping frame by
            // frame then keeps the loop running, so the real-time bound above is still checked
            // during a pause.
            if (engine::TimeScaleArbiter::Current() > 0)
                co_await engine::WaitForSeconds(0.02f);
            else
                co_await engine::NextFrame();
        }
    }
    interstitialSetting.ReloadAfterShow = tempReloadSetting;
    interstitialSetting.ReloadIfLoadedFail = tempReloadIfLoadFail;
}

// Preloads the configured formats one after another. Each gets until it is ready or about 5
// seconds, so three slow formats take around 15 seconds in all.
engine::Routine OrvanAdsManager::Co_PreloadAds() {
    Log::Info("Start PreLoad Ads");
    // A copy, so that changing the setting while this routine is suspended cannot disturb the
    // loop.
    const std::vector<AdFormat> order = generalSetting.PreloadAds;
    for (std::size_t i = 0; i < order.size(); ++i) {
        float loadTimeout = 5;
        switch (order[i]) {
            case AdFormat::OpenAd:
                // This break leaves the switch, not the loop: the format is skipped and the next
                // one gets its turn.
                if (!CanShowAds()) break;
                Log::Info("Preload Open Ad");
                if (auto* net = Network()) net->PreloadOpenAd();
                while (loadTimeout > 0 && !CanShowOpenAd()) {
                    loadTimeout -= kStep;
                    co_await engine::WaitForSecondsRealtime(kStep);
                }
                break;
            case AdFormat::Interstitial:
                if (!CanShowAds()) break;
                Log::Info("Preload Interstitial Ad");
                if (auto* net = Network()) net->PreloadInterstitial();
                while (loadTimeout > 0 && !CanShowInterstitialAd()) {
                    loadTimeout -= kStep;
                    co_await engine::WaitForSecondsRealtime(kStep);
                }
                break;
            // Unlike the two formats above, rewarded ads are preloaded without asking CanShowAds.
            case AdFormat::Rewarded:
                Log::Info("Preload Reward Ad");
                if (auto* net = Network()) net->PreloadRewardedAd();
                while (loadTimeout > 0 && !CanShowRewardedAd()) {
                    loadTimeout -= kStep;
                    co_await engine::WaitForSecondsRealtime(kStep);
                }
                break;
            // Other formats in the list are passed over without a wait.
            default: break;
        }
    }
}

}  // namespace OrvanGames::OrvanAdsManager::API
