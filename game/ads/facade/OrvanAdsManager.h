#pragma once
// The one entry point of the ad layer. The game calls only this facade; it
// applies its guards (I: initialised, A: ads not removed, P: the remote
// placement table allows the placement) and forwards what passes to the
// network manager chosen at start-up. A refused show answers its callback at
// once (continuation run, or reward false); a refused load does nothing; a
// refused query answers false.
//
// It also owns the settings records that start-up and the format controllers
// read at the moment of use, the ads-removed flag ("REMOVE_AD"), the launch
// counter ("SESSION_COUNT"), the ad loading overlay with its pause of game
// time, and the coloured backdrop behind the banner.
//
// A persistent singleton made from the template "OrvanAdsManager". Main
// thread, except ToggleBannerBackGround (any thread; the work is posted).
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ads/config/AdsSettingsSource.h"
#include "ads/consent/OrvanAdsConsentButton.h"
#include "ads/facade/AdEnums.h"
#include "ads/formats/AdFormatHost.h"
#include "engine/core/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"

namespace engine::ui {
class Image;
class CanvasGroup;
}  // namespace engine::ui

namespace OrvanGames::OrvanAdsManager::Settings {
class AdsNetworkSetting;
}

namespace OrvanGames::OrvanAdsManager::API {

class AbstractNetworkAdsManager;

class OrvanAdsManager final : public engine::Component,
                              public IAdFormatHost,
                              public IAdsSettingsSource,
                              public IAdsConsentSource {
public:
    static constexpr const char* resourcePath = "OrvanAdsManager";
    static constexpr const char* bannerBackGroundPath = "BannerBackGroundCanvas";
    static constexpr const char* loadingOverlayPath = "OrvanAdsManager/AdLoadingOverlay";
    static constexpr const char* removeAdKey = "REMOVE_AD";
    static constexpr const char* sessionCountKey = "SESSION_COUNT";
    /// Longest wait for a splash ad's close, in real seconds, whatever the SDK does.
    static constexpr float kSplashCloseBound = 60.f;

    struct SettingData {
        float FirebaseTimeout = 5;
        float AdInitializeTimeout = 9990;
        float ConsentFlowInitializeTimeout = 15;
        bool PauseTimeWhenShowAd = true;
        /// Template path of the loading overlay; empty: none.
        std::string LoadingUIPrefab;
        float loadingUIFadeDuration = 0;
        bool UseDefaultTracking = true;
        bool AutoPreloadAd = true;
        std::vector<AdFormat> PreloadAds{AdFormat::OpenAd, AdFormat::Interstitial, AdFormat::Rewarded};
    };

    struct SplashOpenSetting {
        bool AutomaticallyShowSplashOpen = true;
        std::string AppOpenAdPlacementID;
        std::string SplashInterAdPlacementID;
        float SplashOpenTimeout = 7;
    };

    struct BannerSettingData : API::BannerSettingData {
        float MaxWaitToReloadTime = 15;
        bool ShowBannerBackGround = true;
        bool IsBackGroundCoverSafeArea = true;
        bool IsBannerBackgroundOn = false;
        engine::Vec2 BannerBorderSize{15.f, 15.f};
        engine::Color BackGroundColor = engine::Color(1, 1, 1, 1);
        engine::Handle<engine::ui::Image> bannerBackGroundImage;
    };
    struct OpenAdSettingData : API::OpenAdSettingData {
        float MaxWaitToReloadTime = 30;
    };
    struct InterstitialSettingData : API::InterstitialSettingData {
        float MaxWaitToReloadTime = 30;
    };
    struct RewardedSettingData : API::RewardedSettingData {
        float MaxWaitToReloadTime = 30;
    };

    // Designer values (set by the template's builder).
    SettingData generalSetting;
    RemoteConfigSettingData remoteConfigSetting;
    SplashOpenSetting splashOpenSetting;
    BannerSettingData bannerSetting;
    OpenAdSettingData openAdSetting;
    InterstitialSettingData interstitialSetting;
    RewardedSettingData rewardedSetting;
    bool logAdInfoDebug = false;

    // State.
    std::optional<bool> isAdRemoved;
    std::optional<float> currentTimeScale;
    engine::Handle<engine::GameObject> loadingObject;
    engine::Handle<engine::ui::CanvasGroup> loadingObjectCanvasGroup;
    engine::RoutineHandle loadingAdFadeCourotine;
    bool _isBannerOpen = false;
    bool _isLoadingOn = false;
    bool _isPreloadAdsInitialized = false;
    engine::Handle<AbstractNetworkAdsManager> activeAdsManager;
    bool isInitialized = false;
    bool isInitializeProgressStarted = false;
    /// Where start-up takes its network manager from; empty: the network factory.
    std::function<AbstractNetworkAdsManager*()> networkSource;

    /// The live facade, made from its template when there is none (none without a running engine).
    static OrvanAdsManager* Instance();
    static bool HasInstance();
    /// The facade's template and the overlay and backdrop templates (idempotent).
    static void RegisterTemplates();
    /// Forgets the live facade and unregisters it from the format host and settings source (between tests).
    static void ResetForTests();

    void Awake() override;
    void OnDestroy() override;

    // Accessors.
    const RemoteConfigSettingData& RemoteConfigSettingRecord() const { return remoteConfigSetting; }
    bool IsInitialized() override { return isInitialized; }
    const Settings::AdsNetworkSetting* AdsSetting();

    // Start-up.
    void Initialize(std::function<void(bool)> OnInitializeCompleted, bool waitForRemoveAdValue = false);
    void PreloadAds();
    void ShowSpashOpenManually(std::function<void()> onCompleted = {});

    // Banner.
    void ShowBanner(const std::string& placementID, bool isCollapsible, BannerSize size,
                    BannerPosition position) override;
    void ShowBanner(const std::string& placementID = {}) {
        ShowBanner(placementID, false, BannerSize::Adaptive, BannerPosition::Bottom);
    }
    void HideBanner() override;
    void DestroyBanner();
    void ToggleAutoRefreshBanner(bool isOn);
    void ManualRefreshBanner();
    bool IsBannerOn() override;
    engine::ui::Image* GetBannerBackGroundImage();
    engine::ui::Image* BannerBackGroundImage();
    void ToggleBannerBackGround(bool isOn, BannerPixelSize size, BannerPosition position) override;

    // App-open.
    void LoadOpenAd(const std::string& placementID = {});
    void ShowOpenAd(const std::string& placementID, std::function<void()> onAdClosed = {});
    bool CanShowOpenAd(const std::string& placementID = {});
    bool IsShowingOpenAd();
    void BlockResumeAdForNextResumes(int resumeCount);
    void SetShowAdOnResume(bool value);

    // Interstitial.
    void LoadInterstitial(const std::string& placementID);
    void ShowInterstitial(const std::string& placementID, std::function<void()> onAdClosed = {},
                          float minLoadingTime = 0.5f);
    bool CanShowInterstitialAd(const std::string& placementID = {});
    bool HasEnoughTimePassedSinceLastInter();
    void ResetTimeBetweenInterTimeCountDown();
    bool IsShowingInterstitial() override;

    // Rewarded.
    void LoadReward(const std::string& placementID);
    void ShowReward(const std::string& placementID, std::function<void(bool)> rewardCallback = {},
                    float minLoadingTime = 0.5f);
    bool CanShowRewardedAd(const std::string& placementID = {});
    bool IsShowingRewarded() override;

    // Consent and tools.
    void ShowConsentForm(std::function<void(bool)> onShownSuccess) override;
    bool IsUserInGDPRGeography() override;
    void ResetConsentFormValue();
    void OpenDebuggerMenu();
    bool CanConnectToInternet() override;

    // Ads removed, launches, overlay.
    bool CanShowAds() override;
    bool CanShowAdWithPlacementID(const std::string& placementID);
    void SetRemoveAd(bool removeAd);
    void SetRemoveAdDataFromSave();
    void ToggleLoading(bool isOpen) override;
    void SetLoadingPrefab();
    void SetGameSession();
    int GetGameSession();

    /// Whether the overlay holds a pause of game time now.
    bool HoldsPause() const { return pause_.Held(); }

    // IAdFormatHost (the format controllers' view).
    API::BannerSettingData& BannerSetting() override { return bannerSetting; }
    API::OpenAdSettingData& OpenAdSetting() override { return openAdSetting; }
    API::InterstitialSettingData& InterstitialSetting() override { return interstitialSetting; }
    API::RewardedSettingData& RewardedSetting() override { return rewardedSetting; }
    bool LogAdInfoDebug() const override { return logAdInfoDebug; }
    bool CheckCanShowAdFromRemoteConfig(const std::string& placementID) override;
    void ResetTimeBetweenInterCountDown() override { ResetTimeBetweenInterTimeCountDown(); }

    // IAdsSettingsSource.
    RemoteConfigSettingData RemoteConfigSetting() const override { return remoteConfigSetting; }
    float MaxWaitToReloadTime(AdFormat format) const override;

private:
    engine::Routine Co_Initialize(std::function<void(bool)> OnInitializeCompleted, bool waitForRemoveAdValue);
    engine::Routine Co_ShowSplashOpen(std::function<void()> onCompleted);
    engine::Routine Co_ShowSplashOpenAd();
    engine::Routine Co_ShowSplashInterstitial();
    engine::Routine Co_PreloadAds();
    engine::Routine Co_FadeInOutLoadingAd(bool isOn);
    void ToggleLoadingAd(bool isOn);
    void ApplyBannerBackGround(bool isOn, BannerPixelSize size, BannerPosition position);
    AbstractNetworkAdsManager* Network();

    engine::TimePause pause_;
    // Routine state kept here rather than in the routines' frames.
    std::function<void(bool)> initCallback_;
    bool splashClosed_ = false;
};

}  // namespace OrvanGames::OrvanAdsManager::API
