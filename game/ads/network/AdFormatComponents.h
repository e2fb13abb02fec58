#pragma once
// What the network manager calls on each ad format's controller. Every
// format's controller (AbstractBanner, AbstractInterstitial, AbstractOpenAd,
// AbstractRewarded and their MAX adapters) derives from the base of its
// format here; the manager holds them through these bases only, so a manager
// can be wired with the real controllers, or with the inert ones of a
// manager that has no network.
//
// Placement identifiers are text; an empty text means "no placement" (the
// controller then uses its format's own default placement). All calls come
// from the main thread.
#include <functional>
#include <string>

#include "ads/facade/AdEnums.h"
#include "engine/core/Component.h"

namespace OrvanGames::OrvanAdsManager::API {

class BannerAdComponent : public engine::Component {
public:
    virtual void ShowBanner(const std::string& placementID, bool isCollapsible, BannerSize size,
                            BannerPosition position) = 0;
    virtual void HideBanner() = 0;
    /// The game currently wants the banner visible (`isBannerOpened`).
    virtual bool IsBannerOpened() const = 0;
    virtual void ToggleAutoRefreshBanner(bool isOn) = 0;
    virtual void ManualRefreshBanner() = 0;
};

class OpenAdComponent : public engine::Component {
public:
    virtual void PreloadOpenAd() = 0;
    virtual void LoadOpenAd(const std::string& placementID) = 0;
    /// `onAdClosed` runs exactly once on every path, also when nothing is shown.
    virtual void ShowOpenAd(const std::string& placementID, std::function<void()> onAdClosed) = 0;
    virtual bool IsOpenAdReadyToShow() = 0;
    /// The current app-open record's status is Showed.
    virtual bool IsShowingOpenAd() const = 0;
};

class InterstitialAdComponent : public engine::Component {
public:
    virtual void ResetInterstitialAdData() = 0;
    virtual void LoadInterstitial(const std::string& placementID) = 0;
    /// `onAdClosed` runs exactly once on every path, also when nothing is shown.
    virtual void ShowInterstitial(const std::string& placementID, std::function<void()> onAdClosed,
                                  float minLoadingTime) = 0;
    virtual bool IsInterstitialReadyToShow(const std::string& placementID) = 0;
    virtual bool HasEnoughTimePassedSinceLastInter() = 0;
    /// Restarts the pause between two interstitials (`interShownTimeCD` = 0).
    virtual void ResetTimeBetweenInterCountDown() = 0;
    /// A show request is being served (`isShowingInter`).
    virtual bool IsShowingInter() const = 0;
};

class RewardedAdComponent : public engine::Component {
public:
    virtual void PreloadRewardedAds() = 0;
    virtual void LoadReward(const std::string& placementID) = 0;
    /// `rewardCallback` gets whether the reward was earned (see the rewarded
    /// controller for the one case in which a request is not answered).
    virtual void ShowRewarded(const std::string& placementID, std::function<void(bool)> rewardCallback,
                              float minLoadingTime) = 0;
    virtual bool IsRewardedReadyToShow(const std::string& placementID) = 0;
    /// A show request is being served (`isShowingRewarded`).
    virtual bool IsShowingRewarded() const = 0;
};

/// The rewarded-interstitial slot: declared for the wiring, nothing calls it.
class AbstractRewardedInterstitial : public engine::Component {};
class MaxRewardedInterstitial final : public AbstractRewardedInterstitial {};

}  // namespace OrvanGames::OrvanAdsManager::API
