#pragma once
// The interstitial controller: one full-screen interstitial at a time, shown
// behind the loading overlay, at most one per `TIME_BETWEEN_INTER_SEC` of real
// time, and every accepted or refused request answers its continuation
// exactly once, on the main thread.
//
// The SDK's callbacks write the record's ad fields on the SDK thread and hand
// everything else to the main thread. The game never resumes behind an ad on
// screen: the short fallback (3 s without a display report) gives way to a
// long safety bound once the SDK reports the ad displayed.
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "ads/facade/AdData.h"
#include "ads/formats/FormatSupport.h"
#include "ads/network/AdFormatComponents.h"
#include "engine/core/Routine.h"
#include "engine/platform/AdMediation.h"

namespace OrvanGames::OrvanAdsManager::API {

class AbstractInterstitial : public InterstitialAdComponent {
public:
    struct InterstitialAdData {
        API::AdData AdData{AdFormat::Interstitial};
        AdStatus Status = AdStatus::NotLoaded;
        int LoadRetryAttempts = 0;
        std::function<void()> OnAdClosedCallBack;
        /// The SDK reported this record's ad on screen.
        bool Displayed = false;
    };

    /// Seconds of real time since the last interstitial started or closed.
    float interShownTimeCD = 999;
    bool isShowingInter = false;
    float autoTriggerOnAdClosedTimeOut = 3;

    AbstractInterstitial();

    /// The current record (main thread).
    InterstitialAdData& Record() { return *slot_->Get(); }

    // InterstitialAdComponent.
    void ResetInterstitialAdData() override;
    void LoadInterstitial(const std::string& placementID) override;
    void ShowInterstitial(const std::string& placementID, std::function<void()> onAdClosed,
                          float minLoadingTime) override;
    bool IsInterstitialReadyToShow(const std::string& placementID) override;
    bool HasEnoughTimePassedSinceLastInter() override;
    void ResetTimeBetweenInterCountDown() override { interShownTimeCD = 0; }
    bool IsShowingInter() const override { return isShowingInter; }

    void PreloadInterstitial();
    std::string GetInterAdID(const std::string& placementID);
    float GetReloadTimeInterval(int retryAttempt);
    bool IsRetryPending() const { return retry_.IsRunning(); }

    void Update() override;
    void OnApplicationPause(bool paused) override;

protected:
    virtual void LoadNetworkInterstitial();
    virtual void ShowNetworkInterstitial();
    virtual bool IsInterstitialFromNetworkReady() = 0;

    using Work = void (AbstractInterstitial::*)();
    /// The network event entry point (any thread): hands `work` to the main
    /// thread, where it runs only while `record` is still the current record.
    static void Post(engine::Handle<AbstractInterstitial> self, std::shared_ptr<InterstitialAdData> record, Work work);

    // Network events, on the main thread.
    void HandleLoaded();
    void HandleLoadFailed();
    void HandleDisplayed();
    void HandleDisplayFailed();
    void HandleClicked();
    void HandlePaid();
    void HandleClosed();

private:
    void DoShowRequest(const std::string& placementID, std::function<void()> onAdClosed, float minLoadingTime);
    /// Gives up on the ad on screen (no end reported): answer, reset, reload.
    void ReleaseStuckAd(const char* why);
    void TryAutoTriggerOnAdClosed();
    void StopShowTimers();
    /// The close completion: posted; overlay off, then the request's continuation, then `onCompleted`.
    void TriggerOnAdClosedEvent(std::function<void()> onCompleted);

    engine::Routine Co_WaitToShowInterstitial(std::string placementID, float minLoadingTime);
    engine::Routine Co_AutoTriggerOnAdClosed(float seconds);
    engine::Routine Co_SafetyBound(float seconds);
    engine::Routine Co_RetryLoad(float seconds);

protected:
    std::shared_ptr<formats::RecordSlot<InterstitialAdData>> slot_;

private:
    engine::RoutineHandle autoTrigger_;
    engine::RoutineHandle safety_;
    engine::RoutineHandle retry_;
    // The waiting routine's polling state.
    float remainingWait_ = 0;
    float minimumWait_ = 0;
};

class MaxInterstitial final : public AbstractInterstitial {
public:
    void OnDestroy() override;

protected:
    bool IsInterstitialFromNetworkReady() override;
    void LoadNetworkInterstitial() override;
    void ShowNetworkInterstitial() override;

private:
    void RegisterEventHandlers();

    bool isInitialized_ = false;
    std::vector<engine::platform::AdHandlerId> subscriptions_;
};

}  // namespace OrvanGames::OrvanAdsManager::API
