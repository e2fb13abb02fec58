/*
 * Takes interstitials from load to close around one current record, which is swapped for a fresh
 * one when an ad ends. A show request moves to the main thread, passes the cooldown check, waits
 * for an ad if none is ready and then shows it; a close, a display failure, a timeout or an app
 * resume ends it. SDK handlers write ad fields into the record they find and post the remaining
 * work along with that record, so answers about a replaced record can be told apart. An accepted
 * caller's continuation travels on the record and runs through TriggerOnAdClosedEvent, while a
 * refused caller is answered directly.
 */
#include "ads/formats/InterstitialAd.h"

#include "ads/config/AdsConfigWraper.h"
#include "ads/config/AdsRemoteConfigManager.h"
#include "ads/dispatch/ThreadDispatcher.h"
#include "ads/facade/OrvanAdsManagerCallbacks.h"
#include "ads/formats/AdFormatHost.h"
#include "ads/network/NetworkFactory.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"

namespace OrvanGames::OrvanAdsManager::API {

using engine::Log;
using engine::platform::AdEvent;
using engine::platform::AdEventArgs;
using engine::platform::AdKind;
using Events = OrvanAdsManagerCallbacks::Interstitial;

namespace {
const std::string kDefaultPlacement = "300";
}

// The slot gets a record at once, because the SDK handlers write through its pointer without a
// null check.
AbstractInterstitial::AbstractInterstitial() : slot_(std::make_shared<formats::RecordSlot<InterstitialAdData>>()) {
    slot_->Set(std::make_shared<InterstitialAdData>());
}

// Swaps the record instead of clearing it: posted work may still hold the old one, and Post
// recognises outdated work by comparing pointers.
void AbstractInterstitial::ResetInterstitialAdData() { slot_->Set(std::make_shared<InterstitialAdData>()); }

void AbstractInterstitial::PreloadInterstitial() {
    ResetInterstitialAdData();
    LoadInterstitial("");
}

// In waterfall mode the retry count picks the unit and the placement has no effect. An ID that
// IsIDValid rejects falls back to NetworkFactory's interstitial ID, then to an empty string.
std::string AbstractInterstitial::GetInterAdID(const std::string& placementID) {
    std::optional<std::string> id =
        AdsConfigWraper::IsUsingWaterfall()
            ? AdsConfigWraper::GetWaterfallID(AdFormat::Interstitial, Record().LoadRetryAttempts)
            : NetworkFactory::GetNetWorkAdID(placementID);
    if (!AdsConfigWraper::IsIDValid(id)) id = NetworkFactory::GetInterstitialID();
    return id.value_or("");
}

float AbstractInterstitial::GetReloadTimeInterval(int retryAttempt) {
    return AdsConfigWraper::GetReloadTimeInterval(retryAttempt, AdFormat::Interstitial);
}

bool AbstractInterstitial::HasEnoughTimePassedSinceLastInter() {
    // The counter runs upward from the last reset: with a limit of 30, a value of 29.9 refuses and
    // 30 allows.
    return interShownTimeCD >= static_cast<float>(AdsRemoteConfigManager::TIME_BETWEEN_INTER_SEC);
}

// Not a pure query: a record without an ad unit gets one here, so that the network check has a
// unit to ask about. A unit already set is kept, whatever placement is passed.
bool AbstractInterstitial::IsInterstitialReadyToShow(const std::string& placementID) {
    auto& rec = Record();
    if (rec.AdData.AdID.Get().empty()) {
        auto id = placementID.empty() ? NetworkFactory::GetInterstitialID() : NetworkFactory::GetNetWorkAdID(placementID);
        rec.AdData.AdID = id.value_or("");
    }
    return IsInterstitialFromNetworkReady();
}

// Unscaled time keeps the cooldown running while the game's time scale is zero.
void AbstractInterstitial::Update() { interShownTimeCD += engine::Time::UnscaledDeltaTime(); }

// Starts a load unless the record is already loading, loaded or on screen, so repeated calls do
// not start a second load for the same unit.
void AbstractInterstitial::LoadInterstitial(const std::string& placementID) {
    const std::string placement = placementID.empty() ? kDefaultPlacement : placementID;
    Log::Info("Request_Load_Interstitial_" + placement);
    auto& rec = Record();
    rec.AdData.PlacementID = placement;
    const std::string id = GetInterAdID(placement);
    // An empty ID leaves the record's unit as it is. A different unit resets the status, which
    // described the ad of the old one.
    if (!id.empty() && id != rec.AdData.AdID.Get()) {
        rec.AdData.AdID = id;
        rec.Status = AdStatus::NotLoaded;
    }
    // An ad the SDK let go of (expired, taken) is not loaded any more, whatever the record says.
    if (rec.Status == AdStatus::Loaded && !IsInterstitialFromNetworkReady()) rec.Status = AdStatus::NotLoaded;
    if (rec.Status != AdStatus::NotLoaded) {
        Log::Info("InterstitialAd_" + placement + "_Is_Already_In_Load_Process");
        return;
    }
    if (AdFormatHost::Get().CanConnectToInternet()) {
        LoadNetworkInterstitial();
    } else {
        // Being offline goes through the same handler as a failure from the SDK, so the failed
        // event and the retry rule apply here too. The reason is written first because that event
        // carries the record.
        rec.AdData.ErrorReason = std::string(AdData::kNoInternetReason);
        Post(engine::Handle<AbstractInterstitial>(this), slot_->Get(), &AbstractInterstitial::HandleLoadFailed);
    }
}

void AbstractInterstitial::ShowInterstitial(const std::string& placementID, std::function<void()> onAdClosed,
                                            float minLoadingTime) {
    // The controller may be destroyed before the posted work runs, so the work holds a handle and
    // not a plain pointer.
    engine::Handle<AbstractInterstitial> self(this);
    ThreadDispatcher::ExecuteOnMainThread([self, placementID, onAdClosed = std::move(onAdClosed), minLoadingTime] {
        if (auto* inter = self.Get())
            inter->DoShowRequest(placementID, onAdClosed, minLoadingTime);
        else if (onAdClosed)
            onAdClosed();  // the controller is gone: the caller is still answered
    });
}

void AbstractInterstitial::DoShowRequest(const std::string& placementID, std::function<void()> onAdClosed,
                                         float minLoadingTime) {
    const std::string placement = placementID.empty() ? kDefaultPlacement : placementID;
    Log::Info("Request_Show_Interstitial_" + placement);
    // A refused request is answered at once, so the game goes on as if an ad had closed.
    if (isShowingInter || !HasEnoughTimePassedSinceLastInter()) {
        Log::Info("Inter_Is_Canceled. Reason: IsShowingInter: " + formats::BoolText(isShowingInter) +
                  "/TimeBWInter: " + std::to_string(interShownTimeCD) + "/" +
                  std::to_string(AdsRemoteConfigManager::TIME_BETWEEN_INTER_SEC));
        if (onAdClosed) onAdClosed();
        return;
    }
    auto& rec = Record();
    if (rec.Status == AdStatus::Showed) {
        // An ad is still on screen: its own continuation stays with it; this one is answered now.
        if (onAdClosed) onAdClosed();
        return;
    }
    // Set before the routine starts, so that further requests are refused while this one waits or
    // shows. It is cleared when the wait fails or the ad's end has been handled.
    isShowingInter = true;
    rec.AdData.PlacementID = placement;
    // Stored before the routine starts, because the routine may give up and take the continuation
    // from the record.
    rec.OnAdClosedCallBack = std::move(onAdClosed);
    StartRoutine(Co_WaitToShowInterstitial(placement, minLoadingTime));
    Events::OnInterstitialRequested.Raise();
}

engine::Routine AbstractInterstitial::Co_WaitToShowInterstitial(std::string placementID, float minLoadingTime) {
    auto& host = AdFormatHost::Get();
    // The empty placement matters only if the record has no unit yet; otherwise the unit already
    // set is asked about.
    const bool ready = IsInterstitialReadyToShow("");
    // With neither a connection nor a ready ad the overlay stays off, since the request ends
    // further down without waiting.
    if (host.CanConnectToInternet() || ready) host.ToggleLoading(true);
    if (ready) {
        if (minLoadingTime > 0) co_await engine::WaitForSecondsRealtime(minLoadingTime);
        ShowNetworkInterstitial();
        co_return;
    }
    // If a load is already under way this starts nothing, and the loop below waits for that load's
    // result.
    LoadInterstitial(placementID);
    if (!AdFormatHost::Get().CanConnectToInternet()) {
        isShowingInter = false;
        TriggerOnAdClosedEvent(nullptr);
        co_return;
    }
    // The setting chooses between the configured time-out and a wait of only half a second.
    remainingWait_ = AdFormatHost::Get().InterstitialSetting().WaitForLoadingAdIfNotReady
                         ? static_cast<float>(AdsRemoteConfigManager::AD_LOAD_TIME_OUT)
                         : 0.5f;
    // The minimum runs down together with the wait, so loading time counts toward it: with a
    // minimum of 2 seconds and an ad ready after 20 steps of 0.05, 1 second is left to wait.
    minimumWait_ = minLoadingTime;
    Log::Info("Interstitial_is_not_Ready, Wait Loading For " + std::to_string(remainingWait_) + "Seconds");
    while (remainingWait_ >= 0 && !IsInterstitialReadyToShow("")) {
        co_await engine::WaitForSecondsRealtime(0.05f);
        remainingWait_ -= 0.05f;
        minimumWait_ -= 0.05f;
    }
    // Asked again because the loop also ends on time-out, and an ad that arrived in the last step
    // can still be shown.
    if (IsInterstitialReadyToShow("")) {
        if (minimumWait_ > 0) co_await engine::WaitForSecondsRealtime(minimumWait_);
        ShowNetworkInterstitial();
        co_return;
    }
    // The wait is over but the load is not cancelled, so its ad can serve a later request.
    isShowingInter = false;
    TriggerOnAdClosedEvent(nullptr);
}

// Answers the caller on the main thread: the overlay goes down, the continuation runs, then
// onCompleted does the controller's own follow-up.
void AbstractInterstitial::TriggerOnAdClosedEvent(std::function<void()> onCompleted) {
    engine::Handle<AbstractInterstitial> self(this);
    // Taken now and not inside the posted work, because the controller may swap records in between
    // and the continuation sits on this one.
    auto record = slot_->Get();
    ThreadDispatcher::ExecuteOnMainThread([self, record, onCompleted = std::move(onCompleted)] {
        AdFormatHost::Get().ToggleLoading(false);
        // Taken off the record before it runs: a continuation runs once, whoever ends the request.
        auto callback = std::move(record->OnAdClosedCallBack);
        // A moved-from std::function has an unspecified value, so it is emptied explicitly.
        record->OnAdClosedCallBack = nullptr;
        if (callback) callback();
        // The continuation runs even if the controller is gone, but onCompleted uses the
        // controller, so the handle is checked after the continuation has returned.
        if (onCompleted && self.Get()) onCompleted();
    });
}

// Starts two timers for a new show, replacing those of an earlier one. The first only answers the
// caller if no display report comes; the second, at 60 seconds, gives up the ad itself.
void AbstractInterstitial::TryAutoTriggerOnAdClosed() {
    StopRoutine(autoTrigger_);
    autoTrigger_ = StartRoutine(Co_AutoTriggerOnAdClosed(autoTriggerOnAdClosedTimeOut));
    StopRoutine(safety_);
    safety_ = StartRoutine(Co_SafetyBound(formats::kShownAdSafetyBound));
}

void AbstractInterstitial::StopShowTimers() {
    StopRoutine(autoTrigger_);
    autoTrigger_ = {};
    StopRoutine(safety_);
    safety_ = {};
}

engine::Routine AbstractInterstitial::Co_AutoTriggerOnAdClosed(float seconds) {
    co_await engine::WaitForSecondsRealtime(seconds);
    autoTrigger_ = {};
    // No display report in time: the caller goes on; the record waits for the SDK's end.
    TriggerOnAdClosedEvent(nullptr);
}

engine::Routine AbstractInterstitial::Co_SafetyBound(float seconds) {
    co_await engine::WaitForSecondsRealtime(seconds);
    // Cleared first, because ReleaseStuckAd stops safety_, which would otherwise be this running
    // routine.
    safety_ = {};
    ReleaseStuckAd("no close reported");
}

void AbstractInterstitial::ReleaseStuckAd(const char* why) {
    Log::Warning(std::string("Interstitial_") + Record().AdData.PlacementID.Get() + " released: " + why);
    StopShowTimers();
    // Comes before the reset below, because it picks up the current record, and the stuck ad's
    // record is the one that may still hold the continuation.
    TriggerOnAdClosedEvent([this] {
        interShownTimeCD = 0;
        LoadInterstitial("");
        isShowingInter = false;
    });
    // A late report about the given-up ad finds a fresh record and is dropped.
    ResetInterstitialAdData();
}

void AbstractInterstitial::OnApplicationPause(bool paused) {
    // Back in the app with an ad still counted as on screen: the SDK lost its end.
    if (!paused && Record().Status == AdStatus::Showed && Record().Displayed) ReleaseStuckAd("app resumed");
}

void AbstractInterstitial::LoadNetworkInterstitial() {
    // This load takes the place of a waiting retry, which would otherwise start later on its own.
    StopRoutine(retry_);
    retry_ = {};
    auto& rec = Record();
    rec.AdData.RequestTime = AdData::Clock::now();
    rec.Status = AdStatus::IsLoading;
    // Looked up again because a retry enters here directly, and in waterfall mode the raised
    // attempt count can select another unit.
    rec.AdData.AdID = GetInterAdID(rec.AdData.PlacementID);
    Log::Warning("Start Load Inter with ID: " + rec.AdData.AdID.Get());
}

void AbstractInterstitial::ShowNetworkInterstitial() {
    interShownTimeCD = 0;
    // Set before the override calls the SDK, because the display, close and display-failure
    // handlers ignore reports unless the status is Showed.
    Record().Status = AdStatus::Showed;
    TryAutoTriggerOnAdClosed();
}

engine::Routine AbstractInterstitial::Co_RetryLoad(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    retry_ = {};
    // The record may have changed during the wait; one that is loading, loaded or on screen needs
    // no retry.
    if (Record().Status == AdStatus::NotLoaded) LoadNetworkInterstitial();
}

// Runs a handler on the main thread for the record its event was about. Work for a replaced record
// is dropped, except for a load answer that the current record is waiting for.
void AbstractInterstitial::Post(engine::Handle<AbstractInterstitial> self, std::shared_ptr<InterstitialAdData> record,
                                Work work) {
    ThreadDispatcher::ExecuteOnMainThread([self, record = std::move(record), work] {
        AbstractInterstitial* inter = self.Get();
        if (!inter) return;
        if (inter->slot_->Get() != record) {
            // The SDK answers a unit's load once, whoever asked: a fresh record
            // loading the same unit takes the answer (else it would wait for ever).
            const bool loadAnswer = work == &AbstractInterstitial::HandleLoaded || work == &AbstractInterstitial::HandleLoadFailed;
            auto& now = inter->Record();
            // If unit A was loading when the record was swapped and the fresh record is loading A
            // as well, the answer passes; if the fresh record holds unit B or is not loading, it
            // is dropped.
            if (!loadAnswer || now.Status != AdStatus::IsLoading || now.AdData.AdID.Get() != record->AdData.AdID.Get())
                return;  // about a record given up since
            // The SDK thread wrote the ad's fields into the old record, while the handler reads
            // the current one.
            if (work == &AbstractInterstitial::HandleLoaded) formats::CopyLoadedInfo(now.AdData, record->AdData);
        }
        (inter->*work)();
    });
}

void AbstractInterstitial::HandleLoaded() {
    auto& rec = Record();
    Events::OnInterstitialLoadedEvent.Raise(rec.AdData);
    StopRoutine(retry_);
    retry_ = {};
    rec.Status = AdStatus::Loaded;
    rec.LoadRetryAttempts = 0;
    // The record notes an expiry one hour after the ad's arrival.
    rec.AdData.ExpiredTime = AdData::Clock::now() + std::chrono::hours(1);
    rec.AdData.LoadTime = formats::MillisecondsSince(rec.AdData);
    Log::Warning("Interstitial_Ad_Loaded_" + rec.AdData.PlacementID.Get() + "_Successed_Load_Time_" +
                 formats::MillisecondsText(rec.AdData.LoadTime));
}

void AbstractInterstitial::HandleLoadFailed() {
    auto& rec = Record();
    Events::OnInterstitialLoadedFailedEvent.Raise(rec.AdData);
    // Co_RetryLoad loads only from this status, so it has to be set for the retry to take effect.
    rec.Status = AdStatus::NotLoaded;
    auto& host = AdFormatHost::Get();
    if (!host.InterstitialSetting().ReloadIfLoadedFail) {
        // Without automatic reloads the count starts over, so a later load asks the waterfall for
        // attempt 0.
        rec.LoadRetryAttempts = 0;
        return;
    }
    // Raised before the lookup, so the first failure waits the interval of attempt 1. The count
    // also selects the waterfall unit for the retry.
    rec.LoadRetryAttempts += 1;
    const float t = GetReloadTimeInterval(rec.LoadRetryAttempts);
    StopRoutine(retry_);
    retry_ = StartRoutine(Co_RetryLoad(t));
    if (host.LogAdInfoDebug())
        Log::Warning("InterstitialAD_" + rec.AdData.PlacementID.Get() + "_Loaded_ Failed. Retry_after_" +
                     formats::OneDecimal(t) + "_Second");
}

void AbstractInterstitial::HandleDisplayed() {
    if (Record().Status != AdStatus::Showed) return;  // the end of an ad given up on, not ours now
    auto& rec = Record();
    // Lets OnApplicationPause tell an ad that is on screen from one that was only requested.
    rec.Displayed = true;
    Events::OnInterstitialDisplayedEvent.Raise(rec.AdData);
    // The ad is up: no more short fallback (the game would resume behind it), only the long bound.
    StopRoutine(autoTrigger_);
    autoTrigger_ = {};
    // The 60 seconds start over at the display report, so the time the SDK took to bring the ad up
    // is not counted.
    StopRoutine(safety_);
    safety_ = StartRoutine(Co_SafetyBound(formats::kShownAdSafetyBound));
}

void AbstractInterstitial::HandleClicked() {
    auto& rec = Record();
    if (AdFormatHost::Get().LogAdInfoDebug()) Log::Warning("On_Interstitial_Ad_Clicked" + rec.AdData.PlacementID.Get());
    Events::OnInterstitialClickedEvent.Raise(rec.AdData);
}

void AbstractInterstitial::HandlePaid() { Events::OnInterstitialPaidEvent.Raise(Record().AdData); }

// Handles the normal end of an ad: the timers stop first so they cannot end it a second time, then
// the caller is answered and the next ad prepared.
void AbstractInterstitial::HandleClosed() {
    if (Record().Status != AdStatus::Showed) return;  // the end of an ad given up on, not ours now
    Events::OnInterstitialClosedEvent.Raise(Record().AdData);
    StopShowTimers();
    TriggerOnAdClosedEvent([this] {
        ResetInterstitialAdData();
        // The cooldown starts over at the close, so the ad's own time on screen does not use it
        // up.
        interShownTimeCD = 0;
        if (AdFormatHost::Get().InterstitialSetting().ReloadAfterShow) LoadInterstitial("");
        // Cleared last, so a show request handled before this point is still refused and answered
        // without an ad.
        isShowingInter = false;
    });
}

void AbstractInterstitial::HandleDisplayFailed() {
    if (Record().Status != AdStatus::Showed) return;  // the end of an ad given up on, not ours now
    Events::OnInterstitialFailedToDisplayEvent.Raise(Record().AdData);
    StopShowTimers();
    // Unlike after a close, the reload does not depend on ReloadAfterShow, and the cooldown keeps
    // counting from the attempted show.
    TriggerOnAdClosedEvent([this] {
        ResetInterstitialAdData();
        LoadInterstitial(Record().AdData.PlacementID);
        isShowingInter = false;
    });
}

// ---- MaxInterstitial ----

bool MaxInterstitial::IsInterstitialFromNetworkReady() {
    const std::string unit = Record().AdData.AdID;
    // A record without a unit counts as not ready, and the SDK is not asked.
    return !unit.empty() && engine::platform::Platform::AdMediation().IsReady(AdKind::Interstitial, unit);
}

void MaxInterstitial::LoadNetworkInterstitial() {
    AbstractInterstitial::LoadNetworkInterstitial();
    // Placed between the base step, which sets the unit, and the SDK's load, whose answer needs
    // the handlers in place.
    RegisterEventHandlers();
    engine::platform::Platform::AdMediation().Load(AdKind::Interstitial, Record().AdData.AdID);
}

void MaxInterstitial::ShowNetworkInterstitial() {
    // The status and both timers are set before the SDK is called, so its reports meet a record
    // already marked as shown.
    AbstractInterstitial::ShowNetworkInterstitial();
    engine::platform::Platform::AdMediation().Show(AdKind::Interstitial, Record().AdData.AdID);
}

void MaxInterstitial::RegisterEventHandlers() {
    // Runs once per controller; a second round of subscriptions would handle each event twice.
    if (isInitialized_) return;
    isInitialized_ = true;
    auto& sdk = engine::platform::Platform::AdMediation();
    engine::Handle<AbstractInterstitial> self(this);
    auto slot = slot_;
    using Write = void (*)(AdData&, const AdEventArgs&);
    // For each event, write stores what the event carries and runs on the SDK's thread, while work
    // runs later on the main thread. A null write means that nothing is stored.
    auto on = [&](AdEvent event, Write write, Work work) {
        subscriptions_.push_back(sdk.Subscribe(AdKind::Interstitial, event, [self, slot, write, work](const AdEventArgs& a) {
            // SDK thread: the record's ad fields here, everything else on the main thread.
            auto record = slot->Get();
            // The record was fetched once, so this write and the posted work concern the same one
            // even if the main thread swaps it in between.
            if (write) write(record->AdData, a);
            Post(self, std::move(record), work);
        }));
    };
    on(AdEvent::Loaded, [](AdData& d, const AdEventArgs& a) { formats::WriteLoadedInfo(d, a.info); },
       &MaxInterstitial::HandleLoaded);
    on(AdEvent::LoadFailed, [](AdData& d, const AdEventArgs& a) { d.ErrorReason = a.error.message; },
       &MaxInterstitial::HandleLoadFailed);
    on(AdEvent::Displayed, nullptr, &MaxInterstitial::HandleDisplayed);
    on(AdEvent::Clicked, nullptr, &MaxInterstitial::HandleClicked);
    on(AdEvent::Hidden, nullptr, &MaxInterstitial::HandleClosed);
    on(AdEvent::DisplayFailed, [](AdData& d, const AdEventArgs& a) { d.ErrorReason = a.error.message; },
       &MaxInterstitial::HandleDisplayFailed);
    on(AdEvent::RevenuePaid, [](AdData& d, const AdEventArgs& a) { formats::WritePaidInfo(d, a.info); },
       &MaxInterstitial::HandlePaid);
}

void MaxInterstitial::OnDestroy() {
    // The list is empty if no load ever registered handlers, and again after a first call.
    if (subscriptions_.empty()) return;
    auto& sdk = engine::platform::Platform::AdMediation();
    for (auto id : subscriptions_) sdk.Unsubscribe(id);
    subscriptions_.clear();
}

}  // namespace OrvanGames::OrvanAdsManager::API
