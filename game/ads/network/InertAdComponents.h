/*
 * Gives callers fixed answers in place of real ad controllers, so they need no special case for a
 * format without ads. The classes override the component interfaces and keep no state of their
 * own. Show methods that take a callback run it before they return, so a flow that waits for an ad
 * to close or for the consent form goes on at once. InertAdsManager uses the whole set, while
 * MaxAdsManager takes single ones for formats that have no controller.
 */
#pragma once
// Format controllers and consent flow of a manager without an ad network:
// every show is refused and answered at once (continuation run, reward
// false, form not shown), loads do nothing and queries answer false.
#include "ads/consent/AbstractPolicyFlow.h"
#include "ads/network/AdFormatComponents.h"

namespace OrvanGames::OrvanAdsManager::API {

class InertBanner final : public BannerAdComponent {
public:
    void ShowBanner(const std::string&, bool, BannerSize, BannerPosition) override {}
    void HideBanner() override {}
    bool IsBannerOpened() const override { return false; }
    void ToggleAutoRefreshBanner(bool) override {}
    void ManualRefreshBanner() override {}
};

class InertOpenAd final : public OpenAdComponent {
public:
    void PreloadOpenAd() override {}
    void LoadOpenAd(const std::string&) override {}
    void ShowOpenAd(const std::string&, std::function<void()> onAdClosed) override {
        // Calling an empty std::function throws, hence the test.
        if (onAdClosed) onAdClosed();
    }
    bool IsOpenAdReadyToShow() override { return false; }
    bool IsShowingOpenAd() const override { return false; }
};

class InertInterstitial final : public InterstitialAdComponent {
public:
    void ResetInterstitialAdData() override {}
    void LoadInterstitial(const std::string&) override {}
    void ShowInterstitial(const std::string&, std::function<void()> onAdClosed, float) override {
        if (onAdClosed) onAdClosed();
    }
    bool IsInterstitialReadyToShow(const std::string&) override { return false; }
    // Answers false however much time has passed, so a caller that asks this first does not go on
    // to a show.
    bool HasEnoughTimePassedSinceLastInter() override { return false; }
    void ResetTimeBetweenInterCountDown() override {}
    bool IsShowingInter() const override { return false; }
};

class InertRewarded final : public RewardedAdComponent {
public:
    void PreloadRewardedAds() override {}
    void LoadReward(const std::string&) override {}
    // The callback runs inside this call, so the caller's reward code is done before its next
    // statement.
    void ShowRewarded(const std::string&, std::function<void(bool)> rewardCallback, float) override {
        if (rewardCallback) rewardCallback(false);
    }
    bool IsRewardedReadyToShow(const std::string&) override { return false; }
    bool IsShowingRewarded() const override { return false; }
};

}  // namespace OrvanGames::OrvanAdsManager::API

namespace OrvanGames::OrvanAdsManager {

class InertPolicyFlow final : public AbstractPolicyFlow {
public:
    void InitPolicyFlow() override {}
    void ShowConsentForm(ShownCallback onShown) override {
        if (onShown) onShown(false);
    }
    void ResetForm() override {}
    bool IsUserInGDPRGeography() override { return false; }
};

}  // namespace OrvanGames::OrvanAdsManager
