#pragma once
// The rewarded controller: keeps rewarded ads loaded for every rewarded ad
// unit, shows one on request behind the loading overlay, waits a bounded time
// for one when none is ready, and answers each request exactly once with
// whether the reward was earned.
//
// A reward counts only for the ad being shown: the flag is cleared when a
// show starts and a reward report for a record not on screen is dropped, so
// a late reward never pays for the next ad. The SDK keeps one ad per ad unit,
// so only the first record of an ad unit is loaded and shown; the others are
// the unit's spare slots.
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ads/facade/AdData.h"
#include "ads/network/AdFormatComponents.h"
#include "engine/core/Routine.h"
#include "engine/platform/AdMediation.h"

namespace OrvanGames::OrvanAdsManager::API {

class AbstractRewarded : public RewardedAdComponent {
public:
    struct RewardedAdData {
        API::AdData AdData{AdFormat::Rewarded};
        AdStatus Status = AdStatus::NotLoaded;
        int LoadRetryAttempts = 0;
        /// Set on the SDK's thread by the reward report.
        std::atomic<bool> CanClaimReward{false};
        std::vector<std::function<void(bool)>> OnRewardedAdFinishedCallback;
        /// This record's ad is on screen (set at the show, cleared when it is answered).
        std::atomic<bool> Showing{false};
        bool Displayed = false;
        /// An ad of this record was given up on (no end reported) and may still
        /// be on screen: its late reward must not pay the next ad of the unit.
        std::atomic<bool> AwaitingEnd{false};
        bool ClearingAwaitingEnd = false;
        /// A failed load with retries off: the loop leaves it until the next LoadReward.
        bool GaveUp = false;
        engine::RoutineHandle Retry;
    };
    using RecordPtr = std::shared_ptr<RewardedAdData>;

    std::vector<RecordPtr> rewardedAds;
    std::map<std::string, std::vector<RecordPtr>> rewardedAdsDictionary;
    bool isSetuped = false;
    bool isShowingRewarded = false;
    bool isLoadingAds = false;

    // RewardedAdComponent.
    void PreloadRewardedAds() override;
    void LoadReward(const std::string& placementID) override;
    void ShowRewarded(const std::string& placementID, std::function<void(bool)> rewardCallback,
                      float minLoadingTime) override;
    bool IsRewardedReadyToShow(const std::string& placementID) override;
    bool IsShowingRewarded() const override { return isShowingRewarded; }

    void SetUpRewardedCaches();
    RecordPtr GetReadyRewardedAdData(const std::string& placementID);
    float GetReloadTimeInterval(int retryAttempt);
    /// The record SDK events about `adUnitId` are for (the unit's first); none for an unknown unit.
    RecordPtr GetRewardedAdDataBasedOnID(const std::string& adUnitId) const;

    void OnApplicationPause(bool paused) override;

protected:
    virtual void SetUpNetworkRewardAds() = 0;
    virtual void LoadNetworkAd(RewardedAdData& record);
    virtual void ShowNetworkAd(RewardedAdData& record);
    virtual bool IsRewardedReadyToShow(RewardedAdData& record) = 0;

    using Work = void (AbstractRewarded::*)(const RecordPtr&);
    static void Post(engine::Handle<AbstractRewarded> self, RecordPtr record, Work work);

    void HandleLoaded(const RecordPtr& record);
    void HandleLoadFailed(const RecordPtr& record);
    void HandleDisplayed(const RecordPtr& record);
    void HandleDisplayFailed(const RecordPtr& record);
    void HandleClicked(const RecordPtr& record);
    void HandlePaid(const RecordPtr& record);
    void HandleClosed(const RecordPtr& record);

private:
    void DoShowRequest(const std::string& placementID, std::function<void(bool)> rewardCallback, float minLoadingTime);
    /// The records the loop loads: the first of each ad unit.
    std::vector<RecordPtr> LoadedSlots() const;
    void LoadPass();
    // By value: it may be handed showingRecord_, which it clears.
    void FinishShow(RecordPtr record, bool abandoned = false);
    /// An end report arrived: once it is surely over, rewards count again.
    void NoteEndReport(const RecordPtr& record);
    void ResetRecord(RewardedAdData& record);
    void StopSafety();

    engine::Routine Co_LoadRewardedAds();
    engine::Routine Co_ShowRewardedAdWithTimeout(std::string placementID, float minLoadingTime);
    engine::Routine Co_WaitToFireRewardCallback(RecordPtr record);
    engine::Routine Co_WaitToLoadRewardedAdAfterLoadFail(RecordPtr record, float seconds);
    engine::Routine Co_SafetyBound(RecordPtr record, float seconds);
    engine::Routine Co_ClearAwaitingEnd(RecordPtr record);

    // The request being served, kept here between the show routine's waits.
    std::function<void(bool)> pendingCallback_;
    bool overlayOn_ = false;
    float remainingWait_ = 0;
    float minimumWait_ = 0;
    RecordPtr showingRecord_;
    engine::RoutineHandle safety_;
};

class MaxRewarded final : public AbstractRewarded {
public:
    using AbstractRewarded::IsRewardedReadyToShow;
    void OnDestroy() override;

protected:
    void SetUpNetworkRewardAds() override {}
    bool IsRewardedReadyToShow(RewardedAdData& record) override;
    void LoadNetworkAd(RewardedAdData& record) override;
    void ShowNetworkAd(RewardedAdData& record) override;

private:
    void RegisterEventHandlers();

    bool isInitialized_ = false;
    std::vector<engine::platform::AdHandlerId> subscriptions_;
};

}  // namespace OrvanGames::OrvanAdsManager::API
