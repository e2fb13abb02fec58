#pragma once
// The app-open ad controller: keeps an app-open ad loaded, shows it on request
// (the splash) and by itself when the player comes back to the app and the
// resume rule allows, hiding the banner while the ad is up. Every show
// request's continuation runs exactly once.
//
// Resume ads are paced: `openAdCountTime` (game time) restarts whenever a
// full-screen ad of any format shows or closes, and a resume within
// `TimeIntervalBetweenAds` of that shows nothing.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/facade/AdData.h"
#include "ads/formats/FormatSupport.h"
#include "ads/network/AdFormatComponents.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/platform/AdMediation.h"

namespace OrvanGames::OrvanAdsManager::API {

class AbstractOpenAd : public OpenAdComponent {
public:
    struct OpenAdData {
        OpenAdData();
        API::AdData AdData{AdFormat::OpenAd};
        AdStatus Status = AdStatus::NotLoaded;
        int LoadedRetryAttempts = 0;
        /// Every show request's continuation on this record, in request order.
        std::vector<std::function<void()>> OnAdClosedCallback;
        bool Displayed = false;
    };

    /// Seconds of game time since the component started or a full-screen ad last showed or closed.
    float openAdCountTime = 0;

    AbstractOpenAd();

    OpenAdData& Record() { return *slot_->Get(); }

    // OpenAdComponent.
    void PreloadOpenAd() override;
    void LoadOpenAd(const std::string& placementID) override;
    void ShowOpenAd(const std::string& placementID, std::function<void()> onAdClosed) override;
    bool IsOpenAdReadyToShow() override;
    bool IsShowingOpenAd() const override { return slot_->Get()->Status == AdStatus::Showed; }

    void ResetOpenAdData();
    std::string GetOpenAdID(const std::string& placementID);
    float GetReloadTimeInterval(int retryAttempt);
    bool IsRetryPending() const { return retry_.IsRunning(); }

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

protected:
    virtual void LoadNetworkOpenAd();
    virtual void ShowNetworkOpenAd();
    virtual bool IsOpenAdFromNetworkReady() = 0;

    using Work = void (AbstractOpenAd::*)();
    static void Post(engine::Handle<AbstractOpenAd> self, std::shared_ptr<OpenAdData> record, Work work);

    void HandleLoaded();
    void HandleLoadFailed();
    void HandleDisplayed();
    void HandleDisplayFailed();
    void HandleClicked();
    void HandleClosed();

    std::shared_ptr<formats::RecordSlot<OpenAdData>> slot_;

private:
    /// Runs the record's continuations, each once, and forgets them.
    void RunContinuations();
    void EndShownAd();
    engine::Routine Co_RetryLoad(float seconds);
    engine::Routine Co_SafetyBound(float seconds);

    engine::RoutineHandle retry_;
    engine::RoutineHandle safety_;
    std::vector<std::pair<engine::SyncEvent<const AdData&>*, engine::EventToken>> pacing_;
};

class MaxOpenAd final : public AbstractOpenAd {
public:
    void OnDestroy() override;

protected:
    bool IsOpenAdFromNetworkReady() override;
    void LoadNetworkOpenAd() override;
    void ShowNetworkOpenAd() override;

private:
    void RegisterEventHandlers();

    bool isInitialized_ = false;
    std::vector<engine::platform::AdHandlerId> subscriptions_;
};

}  // namespace OrvanGames::OrvanAdsManager::API
