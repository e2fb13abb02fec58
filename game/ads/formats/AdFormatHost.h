#pragma once
// What the format controllers need from the ads facade: its per-format
// settings records (read at the moment of use, so the splash routine can switch
// the reload flags off for a while; the retry caps are read through
// AdsSettingsSource), the loading overlay, the banner backdrop,
// the connection test and the few cross-format questions of the resume rule.
//
// The facade registers itself with AdFormatHost::Set; until it does (tests,
// the development path) the built-in host answers: the settings at their
// defaults, an overlay that raises OnToggleLoading and pauses time while it is
// up, and the formats it was handed with SetFormats. Main thread, except
// ToggleBannerBackGround (any thread).
#include <string>
#include <vector>

#include "ads/facade/AdEnums.h"
#include "ads/network/AdFormatComponents.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"

namespace OrvanGames::OrvanAdsManager::API {

struct BannerSettingData {
    bool ReloadIfLoadedFail = true;
};

struct OpenAdSettingData {
    bool ReloadIfLoadedFail = true;
    bool ReloadAfterShow = true;
    float TimeIntervalBetweenAds = 5;
    bool ShowAdResume = true;
    /// Empty: not set.
    std::string PlacementIdSplashResume = "402";
    int IgnoreShowAdResumeCount = 0;
};

struct InterstitialSettingData {
    bool ReloadIfLoadedFail = true;
    bool ReloadAfterShow = true;
    bool WaitForLoadingAdIfNotReady = true;
};

struct RewardedSettingData {
    bool ReloadIfLoadedFail = true;
    int rewardedCacheAds = 1;
    /// Values below 2 count as 1.
    int RewardedCacheAds() const { return rewardedCacheAds < 2 ? 1 : rewardedCacheAds; }
};

/// A banner's size in screen points, for the backdrop.
struct BannerPixelSize {
    float width = 0, height = 0;
};

class IAdFormatHost {
public:
    virtual ~IAdFormatHost() = default;

    virtual BannerSettingData& BannerSetting() = 0;
    virtual OpenAdSettingData& OpenAdSetting() = 0;
    virtual InterstitialSettingData& InterstitialSetting() = 0;
    virtual RewardedSettingData& RewardedSetting() = 0;
    virtual bool LogAdInfoDebug() const = 0;

    /// The loading overlay: every "on" needs exactly one "off"; repeats are ignored.
    virtual void ToggleLoading(bool isOpen) = 0;
    /// Any thread: the facade posts the backdrop change to the main thread.
    virtual void ToggleBannerBackGround(bool isOn, BannerPixelSize size, BannerPosition position) = 0;
    virtual bool CanConnectToInternet() = 0;

    // The resume rule's guards and the banner calls of the app-open ad.
    virtual bool IsInitialized() = 0;
    virtual bool CanShowAds() = 0;
    virtual bool CheckCanShowAdFromRemoteConfig(const std::string& placementID) = 0;
    virtual bool IsShowingInterstitial() = 0;
    virtual bool IsShowingRewarded() = 0;
    virtual bool IsBannerOn() = 0;
    virtual void ShowBanner(const std::string& placementID, bool isCollapsible, BannerSize size,
                            BannerPosition position) = 0;
    virtual void HideBanner() = 0;
    /// After a rewarded ad that paid its reward (the interstitial's cool-down restarts).
    virtual void ResetTimeBetweenInterCountDown() = 0;
};

/// The host the facade stands in for until it registers.
class DefaultAdFormatHost final : public IAdFormatHost {
public:
    BannerSettingData& BannerSetting() override { return banner; }
    OpenAdSettingData& OpenAdSetting() override { return openAd; }
    InterstitialSettingData& InterstitialSetting() override { return interstitial; }
    RewardedSettingData& RewardedSetting() override { return rewarded; }
    bool LogAdInfoDebug() const override { return logAdInfoDebug; }

    void ToggleLoading(bool isOpen) override;
    void ToggleBannerBackGround(bool isOn, BannerPixelSize size, BannerPosition position) override;
    bool CanConnectToInternet() override;

    bool IsInitialized() override { return initialized; }
    bool CanShowAds() override { return canShowAds; }
    bool CheckCanShowAdFromRemoteConfig(const std::string& placementID) override;
    bool IsShowingInterstitial() override;
    bool IsShowingRewarded() override;
    bool IsBannerOn() override;
    void ShowBanner(const std::string& placementID, bool isCollapsible, BannerSize size,
                    BannerPosition position) override;
    void HideBanner() override;
    void ResetTimeBetweenInterCountDown() override;

    bool IsLoadingOn() const { return loadingOn_; }
    bool IsBackdropOn() const { return backdropOn_; }

    BannerSettingData banner;
    OpenAdSettingData openAd;
    InterstitialSettingData interstitial;
    RewardedSettingData rewarded;
    bool logAdInfoDebug = false;
    /// The overlay stops game time while it is up (the facade's PauseTimeWhenShowAd).
    bool pauseTimeWhenShowAd = true;
    bool initialized = true;
    bool canShowAds = true;
    /// Placements the remote placement table switches off.
    std::vector<std::string> disabledPlacements;
    engine::Handle<BannerAdComponent> bannerAd;
    engine::Handle<InterstitialAdComponent> interstitialAd;
    engine::Handle<RewardedAdComponent> rewardedAd;

private:
    bool loadingOn_ = false;
    bool bannerWasOn_ = false;
    bool backdropOn_ = false;
    engine::TimePause pause_;
};

class AdFormatHost {
public:
    /// The registered host, else the built-in one.
    static IAdFormatHost& Get();
    /// The facade (or none to go back to the built-in host). Main thread.
    static void Set(IAdFormatHost* host);
    static DefaultAdFormatHost& Default();
    /// The built-in host back to its defaults, no host registered (between tests).
    static void ResetForTests();
};

}  // namespace OrvanGames::OrvanAdsManager::API
