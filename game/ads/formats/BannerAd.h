#pragma once
// The banner controller: keeps one banner of the ad-mediation SDK on screen
// while the game wants one. A show request reuses the banner it has when the
// request matches it, else loads a new one; failed loads retry with back-off
// on game time; the facade's backdrop follows the banner.
//
// Every SDK callback is handed to the main thread (with a copy of what the SDK
// reported), so the banner's state and its events are main-thread only, and
// events about any ad unit but the current one are dropped.
#include <memory>
#include <string>
#include <vector>

#include "ads/facade/AdData.h"
#include "ads/formats/AdFormatHost.h"
#include "ads/network/AdFormatComponents.h"
#include "engine/core/Routine.h"
#include "engine/platform/AdMediation.h"

namespace OrvanGames::OrvanAdsManager::API {

class AbstractBanner : public BannerAdComponent {
public:
    struct BannerData {
        API::AdData AdData{AdFormat::Banner};
        API::BannerSize BannerSize = API::BannerSize::Adaptive;
        BannerPixelSize BannerSizeInPixels;
        API::BannerPosition BannerPosition = API::BannerPosition::Bottom;
        AdStatus BannerStatus = AdStatus::NotLoaded;
        bool IsCollapsible = false;
        int LoadRetryAttempts = 0;
    };

    BannerData bannerAdData;
    bool isBannerOpened = false;

    // BannerAdComponent.
    void ShowBanner(const std::string& placementID, bool isCollapsible, BannerSize size,
                    BannerPosition position) override;
    void HideBanner() override;
    bool IsBannerOpened() const override { return isBannerOpened; }

    bool CheckIfCanShowBanner(const std::string& placementID, bool isCollapsible, BannerSize size,
                              BannerPosition position);
    /// Leaves the banner as it is.
    void DestroyBanner() {}
    bool IsBannerOn() const { return isBannerOpened; }
    std::string GetBannerID();
    float GetReloadTimeInterval(int retryAttempt);

    /// A load retry is waiting.
    bool IsRetryPending() const { return retry_.IsRunning(); }

    void OnDisable() override;

protected:
    virtual void LoadNetworkBanner();
    virtual void ShowNetworkBanner();
    virtual void HideNetworkBanner();
    virtual void DestroyNetworkBanner();
    virtual bool CanShowBanner() = 0;

    // Network events, on the main thread.
    void OnBannerAdLoaded();
    void OnBannerAdLoadedFail();
    void OnAdPaid();
    void OnAdClicked();
    void OnAdOpened();
    void OnAdClosed();

private:
    engine::Routine Co_RetryLoad(float seconds);

    engine::RoutineHandle retry_;
};

class MaxBanner final : public AbstractBanner {
public:
    void ToggleAutoRefreshBanner(bool isOn) override;
    void ManualRefreshBanner() override;
    void Update() override;
    void OnDestroy() override;

    static engine::platform::BannerAnchor GetBannerPosition(BannerPosition position);

protected:
    void LoadNetworkBanner() override;
    void ShowNetworkBanner() override;
    void HideNetworkBanner() override;
    bool CanShowBanner() override { return isInitialized_; }

private:
    void Subscribe();
    /// Posts `work` to the main thread for an event about `adUnitId`, unless the banner has moved on.
    void Post(const engine::platform::AdEventArgs& args, void (MaxBanner::*work)(const engine::platform::AdEventArgs&));
    void HandleLoaded(const engine::platform::AdEventArgs& args);
    void HandleLoadFailed(const engine::platform::AdEventArgs& args);
    void HandleClicked(const engine::platform::AdEventArgs& args);
    void HandlePaid(const engine::platform::AdEventArgs& args);
    void HandleExpanded(const engine::platform::AdEventArgs& args);
    void HandleCollapsed(const engine::platform::AdEventArgs& args);

    bool isInitialized_ = false;
    std::vector<engine::platform::AdHandlerId> subscriptions_;
};

}  // namespace OrvanGames::OrvanAdsManager::API
