#pragma once
// One network manager per ad network: it holds the network's consent flow and
// format controllers (`adComponents`) and forwards the facade's calls to them.
// The facade applies the guards (initialised, ads not removed, placement
// enabled); the manager checks nothing, except that a slot left empty answers
// like a refusal (continuation at once, reward false, queries false) instead
// of failing.
//
// `InitCompleted` is set on the SDK's thread and read on the main thread.
#include <atomic>
#include <functional>
#include <string>

#include "ads/consent/AbstractPolicyFlow.h"
#include "ads/facade/AdEnums.h"
#include "ads/network/AdFormatComponents.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace OrvanGames::OrvanAdsManager::API {

class AbstractNetworkAdsManager : public engine::Component {
public:
    /// The network's components, wired by the manager's template.
    struct ComponentData {
        engine::Handle<AbstractPolicyFlow> privacyFlow;
        engine::Handle<BannerAdComponent> bannerAd;
        engine::Handle<OpenAdComponent> openAd;
        engine::Handle<InterstitialAdComponent> interstitialAd;
        engine::Handle<RewardedAdComponent> rewardedAd;
        engine::Handle<AbstractRewardedInterstitial> rewardedInterstitialAd;
    };

    ComponentData adComponents;
    /// The network SDK has reported its initialisation (false to true once).
    std::atomic<bool> InitCompleted{false};

    virtual void Initialize() = 0;
    virtual void OpenDebuggerMenu() = 0;

    bool IsInitialized() const { return InitCompleted.load(); }
    void OnInitializeCompleted() { InitCompleted.store(true); }

    // Consent.
    void ShowConsentForm(std::function<void(bool)> onShown);
    bool IsUserInGDPRGeography();
    void ResetConsentFormValue();

    // Banner.
    void ShowBanner(const std::string& placementID, bool isCollapsible, BannerSize size, BannerPosition position);
    void HideBanner();
    /// Leaves the banner (and its backdrop) as it is.
    void DestroyBanner() {}
    bool IsBannerOn();
    void ToggleAutoRefreshBanner(bool isOn);
    void ManualRefreshBanner();

    // App-open.
    void PreloadOpenAd();
    void LoadOpenAd(const std::string& placementID);
    void ShowOpenAd(const std::string& placementID, std::function<void()> onAdClosed);
    /// The same answer for every placement.
    bool IsOpenAdAvailable(const std::string& placementID);
    bool IsShowingOpenAd();

    // Interstitial.
    void PreloadInterstitial();
    void LoadInterstitial(const std::string& placementID);
    void ShowInterstitial(const std::string& placementID, std::function<void()> onAdClosed, float minLoadingTime);
    bool CanShowInterstitial(const std::string& placementID);
    bool HasEnoughTimePassedSinceLastInter();
    void ResetTimeBetweenInterCountDown();
    bool IsShowingInterstitial();

    // Rewarded.
    void PreloadRewardedAd();
    void LoadRewarded(const std::string& placementID);
    void ShowRewarded(const std::string& placementID, std::function<void(bool)> rewardCallback, float minLoadingTime);
    bool CanShowRewardedAd(const std::string& placementID);
    bool IsShowingRewarded();
};

}  // namespace OrvanGames::OrvanAdsManager::API
