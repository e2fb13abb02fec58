/*
 * Keeps a cache of rewarded ad records per ad unit and serves one show request at a time,
 * answering it with whether the reward was earned. A polling routine starts loads until the front
 * record of each unit is loaded, while failed loads wait on timers of their own. A request takes a
 * ready record, waiting behind the loading overlay if there is none, and leaves its callback on
 * it. Once an ad is being shown, its close, failed display, safety bound or a return to the app
 * leads to FinishShow, which answers and reloads. SDK callbacks find records by unit ID, so the
 * records must exist before the first load.
 */
#include "ads/formats/RewardedAd.h"

#include "ads/config/AdsConfigWraper.h"
#include "ads/config/AdsRemoteConfigManager.h"
#include "ads/dispatch/ThreadDispatcher.h"
#include "ads/facade/OrvanAdsManagerCallbacks.h"
#include "ads/formats/AdFormatHost.h"
#include "ads/formats/FormatSupport.h"
#include "ads/network/NetworkFactory.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

namespace OrvanGames::OrvanAdsManager::API {

using engine::Log;
using engine::platform::AdEvent;
using engine::platform::AdEventArgs;
using engine::platform::AdKind;
using Events = OrvanAdsManagerCallbacks::Rewarded;

// Builds the records once. With two units and a cache size of 2 there are four records, with
// placements "0" and "1" under each unit.
void AbstractRewarded::SetUpRewardedCaches() {
    if (isSetuped) return;
    isSetuped = true;
    const int perUnit = AdFormatHost::Get().RewardedSetting().RewardedCacheAds();
    for (const std::string& unit : NetworkFactory::GetRewardedAdIDs()) {
        // A unit listed twice gets only one set of records.
        if (rewardedAdsDictionary.count(unit)) continue;
        auto& list = rewardedAdsDictionary[unit];
        for (int i = 0; i < perUnit; ++i) {
            auto record = std::make_shared<RewardedAdData>();
            record->AdData.PlacementID = std::to_string(i);
            record->AdData.AdID = unit;
            // Both containers share the same record: the dictionary serves lookups by unit, the
            // flat list serves scans over all of them.
            list.push_back(record);
            rewardedAds.push_back(record);
        }
    }
}

void AbstractRewarded::PreloadRewardedAds() {
    if (isLoadingAds) return;
    // Must come before any load, since registering the SDK handlers copies the record list as it
    // stands then.
    SetUpRewardedCaches();
    SetUpNetworkRewardAds();
    StartRoutine(Co_LoadRewardedAds());
}

void AbstractRewarded::LoadReward(const std::string& placementID) {
    Log::Info("Is Currenty Loading Reward ad_" + placementID + ":" + formats::BoolText(isLoadingAds));
    // A new request gives units whose retries were stopped another chance; LoadPass skips them
    // while the flag is set.
    for (auto& record : rewardedAds) record->GaveUp = false;
    if (isLoadingAds) {
        LoadPass();  // idle, unloaded records load now; the loop only watches them
    } else if (isSetuped) {
        StartRoutine(Co_LoadRewardedAds());
    } else {
        PreloadRewardedAds();
    }
}

// Gives the front record of each unit, whatever its status. Both the load pass and the loop's
// completion test work on this set.
std::vector<AbstractRewarded::RecordPtr> AbstractRewarded::LoadedSlots() const {
    std::vector<RecordPtr> slots;
    for (auto& [unit, list] : rewardedAdsDictionary)
        if (!list.empty()) slots.push_back(list.front());
    return slots;
}

void AbstractRewarded::LoadPass() {
    for (auto& record : LoadedSlots()) {
        // Showing an ad leaves Status at Loaded, so without this skip the dropped test below could
        // start a load on the record whose ad is on screen.
        if (record->Showing) continue;
        // A record with a retry timer is left to that timer; loading it here would defeat the
        // reload delay.
        const bool idle = record->Status == AdStatus::NotLoaded && !record->Retry.IsRunning() && !record->GaveUp;
        // The record says loaded but the SDK no longer has the ad, so it is loaded again.
        const bool dropped = record->Status == AdStatus::Loaded && !IsRewardedReadyToShow(*record);
        if (idle || dropped) LoadNetworkAd(*record);
    }
}

// Checks every 0.1 s until all front records are loaded. A record that gave up keeps the loop
// alive without being loaded, until LoadReward clears its flag and a pass picks it up.
engine::Routine AbstractRewarded::Co_LoadRewardedAds() {
    isLoadingAds = true;
    LoadPass();
    for (;;) {
        co_await engine::WaitForSeconds(0.1f);
        bool allLoaded = true;
        for (auto& record : LoadedSlots()) allLoaded = allLoaded && record->Status == AdStatus::Loaded;
        if (allLoaded) {
            isLoadingAds = false;
            co_return;
        }
        LoadPass();
    }
}

// An empty placement means the first unit, and a placement without a valid ID falls back to it as
// well. The first ready record of the unit wins; null means no units, no records for the unit, or
// none ready.
AbstractRewarded::RecordPtr AbstractRewarded::GetReadyRewardedAdData(const std::string& placementID) {
    const auto units = NetworkFactory::GetRewardedAdIDs();
    std::optional<std::string> unit;
    if (!placementID.empty())
        unit = NetworkFactory::GetNetWorkAdID(placementID);
    else if (!units.empty())
        unit = units.front();
    if (!AdsConfigWraper::IsIDValid(unit)) {
        if (units.empty()) return nullptr;
        unit = units.front();
    }
    auto it = rewardedAdsDictionary.find(*unit);
    if (it == rewardedAdsDictionary.end()) return nullptr;
    for (auto& record : it->second)
        if (IsRewardedReadyToShow(*record)) return record;
    return nullptr;
}

bool AbstractRewarded::IsRewardedReadyToShow(const std::string& placementID) {
    return GetReadyRewardedAdData(placementID) != nullptr;
}

float AbstractRewarded::GetReloadTimeInterval(int retryAttempt) {
    return AdsConfigWraper::GetReloadTimeInterval(retryAttempt, AdFormat::Rewarded);
}

AbstractRewarded::RecordPtr AbstractRewarded::GetRewardedAdDataBasedOnID(const std::string& adUnitId) const {
    for (auto& record : rewardedAds)
        if (record->AdData.AdID.Get() == adUnitId) return record;
    return nullptr;
}

void AbstractRewarded::ShowRewarded(const std::string& placementID, std::function<void(bool)> rewardCallback,
                                    float minLoadingTime) {
    // Posting keeps the busy check and the record state on the main thread, whichever thread asks.
    // The handle covers a controller destroyed in between, and the caller is then answered false.
    engine::Handle<AbstractRewarded> self(this);
    ThreadDispatcher::ExecuteOnMainThread([self, placementID, cb = std::move(rewardCallback), minLoadingTime] {
        if (auto* rewarded = self.Get())
            rewarded->DoShowRequest(placementID, cb, minLoadingTime);
        else if (cb)
            cb(false);
    });
}

void AbstractRewarded::DoShowRequest(const std::string& placementID, std::function<void(bool)> rewardCallback,
                                     float minLoadingTime) {
    Log::Info("Request_Show_Reward_" + placementID);
    if (isShowingRewarded) {
        // One rewarded ad at a time; the caller still gets its answer.
        Log::Warning("Show rewarded ad " + placementID + " refused: another is being served");
        if (rewardCallback) rewardCallback(false);
        return;
    }
    // Covers the wait for an ad as well as the ad itself: set on acceptance, cleared by the
    // timeout branch or by FinishShow.
    isShowingRewarded = true;
    pendingCallback_ = std::move(rewardCallback);
    overlayOn_ = false;
    StartRoutine(Co_ShowRewardedAdWithTimeout(placementID, minLoadingTime));
    Events::OnRewardedAdRequested.Raise();
}

engine::Routine AbstractRewarded::Co_ShowRewardedAdWithTimeout(std::string placementID, float minLoadingTime) {
    RecordPtr record = GetReadyRewardedAdData(placementID);
    // Counted down during the search too, so it bounds the whole wait. With a minimum of 2 s and
    // an ad found after 0.5 s, about 1.5 s remain before the show.
    minimumWait_ = minLoadingTime;
    if (!record) {
        Log::Warning("No Reward Ad Found, Try Load new reward ad");
        // Offline there is nothing to wait for, so the request goes straight to the failure
        // branch.
        if (AdFormatHost::Get().CanConnectToInternet()) {
            AdFormatHost::Get().ToggleLoading(true);
            overlayOn_ = true;
            LoadReward(placementID);
            remainingWait_ = static_cast<float>(AdsRemoteConfigManager::AD_LOAD_TIME_OUT);
            while (remainingWait_ > 0 && !record) {
                co_await engine::WaitForSecondsRealtime(0.1f);
                remainingWait_ -= 0.1f;
                minimumWait_ -= 0.1f;
                // Looked up after the countdown step, so an ad that becomes ready during the last
                // wait is still used.
                record = GetReadyRewardedAdData(placementID);
            }
        }
    }
    if (!record) {
        // Asks for a load even though this request fails, so that a later one may find an ad
        // ready.
        LoadReward(placementID);
        auto callback = std::move(pendingCallback_);
        pendingCallback_ = nullptr;
        // Cleared before the callback runs, so that a new request made from inside it is not
        // refused as a second one.
        isShowingRewarded = false;
        if (callback) callback(false);
        if (overlayOn_) AdFormatHost::Get().ToggleLoading(false);
        overlayOn_ = false;
        Log::Warning("Show rewarded ad " + placementID + " fails after timeout. No ad loaded yet.");
        co_return;
    }
    Log::Warning("Loaded Reward Ad Found, Show Reward Ad");
    // The overlay may already be up from the search. From here the callback queued below takes it
    // down, after the caller's answer, so overlayOn_ gives up its claim.
    if (!overlayOn_) AdFormatHost::Get().ToggleLoading(true);
    overlayOn_ = false;
    auto callback = std::move(pendingCallback_);
    pendingCallback_ = nullptr;
    record->OnRewardedAdFinishedCallback.push_back([callback](bool earned) {
        if (callback) callback(earned);
        AdFormatHost::Get().ToggleLoading(false);
    });
    // Replaces the index given at setup; FinishShow reloads with this placement.
    record->AdData.PlacementID = placementID;
    if (minimumWait_ > 0) co_await engine::WaitForSecondsRealtime(minimumWait_);
    ShowNetworkAd(*record);
}

void AbstractRewarded::LoadNetworkAd(RewardedAdData& record) {
    StopRoutine(record.Retry);
    record.Retry = {};
    Log::Info("Request_Load_RewardedAd_" + record.AdData.PlacementID.Get());
    record.Status = AdStatus::IsLoading;
    record.AdData.RequestTime = AdData::Clock::now();
    if (AdsConfigWraper::IsUsingWaterfall()) {
        auto id = AdsConfigWraper::GetWaterfallID(AdFormat::Rewarded, record.LoadRetryAttempts);
        // The record stays under its original unit in the dictionary, while SDK callbacks match it
        // by the ID set here.
        if (AdsConfigWraper::IsIDValid(id)) record.AdData.AdID = *id;
    }
}

void AbstractRewarded::ShowNetworkAd(RewardedAdData& record) {
    Log::Info("Show_RewardedAd_" + record.AdData.PlacementID.Get());
    // Only a reward reported from now on pays for this ad.
    record.CanClaimReward = false;
    record.Displayed = false;
    // Set after CanClaimReward is cleared: the reward callback writes that flag only while Showing
    // is true, so a reward for this ad cannot be wiped by the clearing.
    record.Showing = true;
    // Turns the reference back into the shared pointer that the safety routine and the pause
    // handler hold.
    for (auto& r : rewardedAds)
        if (r.get() == &record) showingRecord_ = r;
    StopSafety();
    safety_ = StartRoutine(Co_SafetyBound(showingRecord_, formats::kShownAdSafetyBound));
}

void AbstractRewarded::StopSafety() {
    StopRoutine(safety_);
    safety_ = {};
}

engine::Routine AbstractRewarded::Co_SafetyBound(RecordPtr record, float seconds) {
    co_await engine::WaitForSecondsRealtime(seconds);
    // Cleared so that FinishShow does not stop the routine it is being called from.
    safety_ = {};
    Log::Warning("Rewarded ad " + record->AdData.PlacementID.Get() + " released: no close reported");
    FinishShow(record, true);
}

void AbstractRewarded::OnApplicationPause(bool paused) {
    // Back in the app with an ad still counted as on screen: the SDK lost its end.
    if (!paused && showingRecord_ && showingRecord_->Showing && showingRecord_->Displayed) {
        Log::Warning("Rewarded ad released: app resumed");
        FinishShow(showingRecord_, true);
    }
}

// Leaves AwaitingEnd alone, because a late reward for a given-up ad must stay barred even after
// the record is loaded again.
void AbstractRewarded::ResetRecord(RewardedAdData& record) {
    record.OnRewardedAdFinishedCallback.clear();
    record.Status = AdStatus::NotLoaded;
    record.LoadRetryAttempts = 0;
    record.CanClaimReward = false;
    record.Displayed = false;
}

// The pointer is taken by value because OnApplicationPause passes showingRecord_ itself, which is
// cleared below.
void AbstractRewarded::FinishShow(RecordPtr record, bool abandoned) {
    // The exchange lets only the first end of a show through. If the app resumes during the grace
    // wait after a close, whichever gets here second finds false and returns.
    if (!record->Showing.exchange(false)) return;  // answered already
    // The SDK may still report the end and the reward of an ad given up on; until that is settled,
    // rewards for this record are ignored.
    if (abandoned) record->AwaitingEnd = true;
    StopSafety();
    if (showingRecord_ == record) showingRecord_ = nullptr;
    isShowingRewarded = false;
    // Read before ResetRecord clears it.
    const bool earned = record->CanClaimReward;
    auto callbacks = std::move(record->OnRewardedAdFinishedCallback);
    record->OnRewardedAdFinishedCallback.clear();
    for (auto& cb : callbacks)
        if (cb) cb(earned);
    if (earned) {
        Events::OnRewardedCompleteEvent.Raise(record->AdData);
        // Only an earned reward restarts the pause before the next interstitial.
        AdFormatHost::Get().ResetTimeBetweenInterCountDown();
    }
    // Reset before loading, since LoadPass takes up only records that are NotLoaded or dropped by
    // the SDK.
    ResetRecord(*record);
    LoadReward(record->AdData.PlacementID);
}

// The reward report can arrive after the close. This waits up to about half a second in steps of
// 0.05 s and stops early once the reward is in. Showing stays true meanwhile, which is what lets
// the late report count.
engine::Routine AbstractRewarded::Co_WaitToFireRewardCallback(RecordPtr record) {
    float remaining = 0.5f;
    while (!record->CanClaimReward && remaining > 0) {
        co_await engine::WaitForSecondsRealtime(0.05f);
        remaining -= 0.05f;
    }
    FinishShow(record);
}

engine::Routine AbstractRewarded::Co_WaitToLoadRewardedAdAfterLoadFail(RecordPtr record, float seconds) {
    co_await engine::WaitForSecondsRealtime(seconds);
    // Cleared first because LoadNetworkAd stops record.Retry, which would otherwise be this
    // running routine.
    record->Retry = {};
    if (record->Status == AdStatus::NotLoaded && !record->Showing) LoadNetworkAd(*record);
}

// Records are reused and not replaced, so a late event still finds its record; the handlers check
// Showing to tell whether it concerns an ad being served.
void AbstractRewarded::Post(engine::Handle<AbstractRewarded> self, RecordPtr record, Work work) {
    ThreadDispatcher::ExecuteOnMainThread([self, record = std::move(record), work] {
        if (auto* rewarded = self.Get()) (rewarded->*work)(record);
    });
}

void AbstractRewarded::HandleLoaded(const RecordPtr& record) {
    Events::OnRewardedLoadedEvent.Raise(record->AdData);
    StopRoutine(record->Retry);
    record->Retry = {};
    if (record->Showing) return;  // a report for the ad on screen; its end resets the record
    record->Status = AdStatus::Loaded;
    record->LoadRetryAttempts = 0;
    record->AdData.LoadTime = formats::MillisecondsSince(record->AdData);
    // Unlike the request time, this counts from the load: an ad loaded at 10:00 gets 11:00.
    record->AdData.ExpiredTime = AdData::Clock::now() + std::chrono::hours(1);
    Log::Info("Rewarded_Ad_Loaded_" + record->AdData.PlacementID.Get() + "_Successed_In: " +
              formats::MillisecondsText(record->AdData.LoadTime));
}

void AbstractRewarded::HandleLoadFailed(const RecordPtr& record) {
    Events::OnRewardedLoadedFailedEvent.Raise(record->AdData);
    // FinishShow resets and reloads the record anyway, so a failure reported during a show must
    // not start a retry.
    if (record->Showing) return;
    record->Status = AdStatus::NotLoaded;
    auto& host = AdFormatHost::Get();
    const std::string placement = record->AdData.PlacementID;
    if (host.RewardedSetting().ReloadIfLoadedFail) {
        record->LoadRetryAttempts += 1;
        // The count is already raised, so the first failure uses the interval of attempt 1.
        const float t = GetReloadTimeInterval(record->LoadRetryAttempts);
        StopRoutine(record->Retry);
        record->Retry = StartRoutine(Co_WaitToLoadRewardedAdAfterLoadFail(record, t));
        if (host.LogAdInfoDebug())
            Log::Warning("RewardAd" + placement + "_Loaded_ Failed. Retry_after_" + formats::OneDecimal(t) + "_Second");
    } else {
        record->LoadRetryAttempts = 0;
        // Without this flag the polling loop would see an idle record and load it again within 0.1
        // s.
        record->GaveUp = true;
        if (host.LogAdInfoDebug()) Log::Warning("RewardAd" + placement + "_Loaded_ Failed. Stop retrying.");
    }
}

void AbstractRewarded::HandleDisplayed(const RecordPtr& record) {
    if (!record->Showing) return;
    // Only from here on does a return to the app count as a lost close.
    record->Displayed = true;
    Events::OnRewardedDisplayedEvent.Raise(record->AdData);
    StopSafety();
    // The bound starts over, so time spent before the ad appeared does not count against it.
    safety_ = StartRoutine(Co_SafetyBound(record, formats::kShownAdSafetyBound));
}

void AbstractRewarded::HandleClicked(const RecordPtr& record) { Events::OnRewardedClickedEvent.Raise(record->AdData); }

void AbstractRewarded::HandlePaid(const RecordPtr& record) { Events::OnRewardedPaidEvent.Raise(record->AdData); }

// Concerns only a record whose ad was given up on. The second flag keeps a repeated end report
// from starting another timer.
void AbstractRewarded::NoteEndReport(const RecordPtr& record) {
    if (!record->AwaitingEnd || record->ClearingAwaitingEnd) return;
    record->ClearingAwaitingEnd = true;
    StartRoutine(Co_ClearAwaitingEnd(record));
}

engine::Routine AbstractRewarded::Co_ClearAwaitingEnd(RecordPtr record) {
    // Past the SDK's reward report for the given-up ad (it comes at most a moment after its end).
    co_await engine::WaitForSecondsRealtime(2.0f);
    record->AwaitingEnd = false;
    record->ClearingAwaitingEnd = false;
}

void AbstractRewarded::HandleClosed(const RecordPtr& record) {
    // Comes before the Showing check, because a given-up record usually has Showing false and
    // would return without lifting its bar on rewards.
    NoteEndReport(record);
    if (!record->Showing) return;  // an ad given up on already
    Events::OnRewardedClosedEvent.Raise(record->AdData);
    // The short grace wait now finishes the show, so the long bound has no more work.
    StopSafety();
    StartRoutine(Co_WaitToFireRewardCallback(record));
}

void AbstractRewarded::HandleDisplayFailed(const RecordPtr& record) {
    NoteEndReport(record);
    if (!record->Showing) return;
    Events::OnRewardedFailedToDisplayEvent.Raise(record->AdData);
    // No grace wait here: an ad that failed to display is answered at once.
    FinishShow(record);
}

// ---- MaxRewarded ----

bool MaxRewarded::IsRewardedReadyToShow(RewardedAdData& record) {
    const std::string unit = record.AdData.AdID;
    return !unit.empty() && engine::platform::Platform::AdMediation().IsReady(AdKind::Rewarded, unit);
}

void MaxRewarded::LoadNetworkAd(RewardedAdData& record) {
    // The base call may switch the ad ID under the waterfall, so Load reads it afterwards.
    // Registering comes before Load so that its answer is heard.
    AbstractRewarded::LoadNetworkAd(record);
    RegisterEventHandlers();
    engine::platform::Platform::AdMediation().Load(AdKind::Rewarded, record.AdData.AdID);
}

void MaxRewarded::ShowNetworkAd(RewardedAdData& record) {
    // Showing must be true before the SDK can report on this ad, or the handlers would ignore the
    // reports.
    AbstractRewarded::ShowNetworkAd(record);
    engine::platform::Platform::AdMediation().Show(AdKind::Rewarded, record.AdData.AdID);
}

void MaxRewarded::RegisterEventHandlers() {
    if (isInitialized_) return;
    isInitialized_ = true;
    auto& sdk = engine::platform::Platform::AdMediation();
    engine::Handle<AbstractRewarded> self(this);
    // The records are built before the first load and never change after, so
    // the SDK thread reads this copy of the list without a lock.
    auto records = std::make_shared<const std::vector<RecordPtr>>(rewardedAds);
    // Records of one unit can share an ID; the first in list order then takes the report.
    auto find = [records](const std::string& unit) -> RecordPtr {
        for (auto& r : *records)
            if (r->AdData.AdID.Get() == unit) return r;
        return nullptr;
    };
    using Write = void (*)(RewardedAdData&, const AdEventArgs&);
    auto on = [&](AdEvent event, Write write, Work work) {
        subscriptions_.push_back(sdk.Subscribe(AdKind::Rewarded, event, [self, find, write, work](const AdEventArgs& a) {
            RecordPtr record = find(a.adUnitId);
            if (!record) return;  // an ad unit we hold no record for
            // The fields are written before the handler is posted, so the handler reads them
            // filled in. The reward event has no handler and is done after the write.
            if (write) write(*record, a);
            if (work) Post(self, std::move(record), work);
        }));
    };
    on(AdEvent::Loaded, [](RewardedAdData& r, const AdEventArgs& a) { formats::WriteLoadedInfo(r.AdData, a.info); },
       &MaxRewarded::HandleLoaded);
    on(AdEvent::LoadFailed, [](RewardedAdData& r, const AdEventArgs& a) { r.AdData.ErrorReason = a.error.message; },
       &MaxRewarded::HandleLoadFailed);
    on(AdEvent::Displayed, nullptr, &MaxRewarded::HandleDisplayed);
    on(AdEvent::Clicked, nullptr, &MaxRewarded::HandleClicked);
    on(AdEvent::RevenuePaid, [](RewardedAdData& r, const AdEventArgs& a) { formats::WritePaidInfo(r.AdData, a.info); },
       &MaxRewarded::HandlePaid);
    on(AdEvent::Hidden, nullptr, &MaxRewarded::HandleClosed);
    on(AdEvent::DisplayFailed, [](RewardedAdData& r, const AdEventArgs& a) { r.AdData.ErrorReason = a.error.message; },
       &MaxRewarded::HandleDisplayFailed);
    // The reward counts only for the ad on screen (a late report must not pay the next one).
    on(AdEvent::RewardReceived,
       [](RewardedAdData& r, const AdEventArgs&) {
           // Takes effect on the calling thread without a post, so the grace wait sees it at its
           // next check. If an ad was given up on and its record is shown again, AwaitingEnd keeps
           // the old ad's reward from paying for the new one.
           if (r.Showing && !r.AwaitingEnd) r.CanClaimReward = true;
       },
       nullptr);
}

void MaxRewarded::OnDestroy() {
    if (subscriptions_.empty()) return;
    auto& sdk = engine::platform::Platform::AdMediation();
    for (auto id : subscriptions_) sdk.Unsubscribe(id);
    subscriptions_.clear();
}

}  // namespace OrvanGames::OrvanAdsManager::API
