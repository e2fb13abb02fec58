/*
 * Runs the load, show, end and reload cycle of the app-open ad around one current record held in a
 * shared slot. SDK callbacks write ad fields into that record as they arrive and post a handler to
 * the main thread, which changes status, timers and retry count. A close, a failed display, the
 * safety bound and a return to the app all end a show through EndShownAd, which answers the
 * waiting continuations, installs a fresh record and may load again. The network subclass runs the
 * base bookkeeping first and then calls the mediation SDK.
 */
#include "ads/formats/OpenAd.h"

#include "ads/config/AdsConfigWraper.h"
#include "ads/dispatch/ThreadDispatcher.h"
#include "ads/facade/OrvanAdsManagerCallbacks.h"
#include "ads/formats/AdFormatHost.h"
#include "ads/network/NetworkFactory.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"

namespace OrvanGames::OrvanAdsManager::API {

using engine::Log;
using engine::platform::AdEvent;
using engine::platform::AdEventArgs;
using engine::platform::AdKind;
using Events = OrvanAdsManagerCallbacks::OpenAd;

namespace {
// Used when a request names no placement; a fresh record starts with it too.
const std::string kDefaultPlacement = "400";
}

AbstractOpenAd::OpenAdData::OpenAdData() { AdData.PlacementID = kDefaultPlacement; }

AbstractOpenAd::AbstractOpenAd() : slot_(std::make_shared<formats::RecordSlot<OpenAdData>>()) {
    // Record() dereferences the slot unchecked, so a record must be in place before any other
    // method runs.
    slot_->Set(std::make_shared<OpenAdData>());
}

void AbstractOpenAd::Awake() {
    // Any full-screen ad restarts the pause before the next resume ad.
    auto restart = [this](const AdData&) { openAdCountTime = 0; };
    // Each token is kept with its event so that OnDestroy can remove it. The handler captures a
    // raw this, so it must not outlive the component.
    for (auto* event : {&OrvanAdsManagerCallbacks::Interstitial::OnInterstitialDisplayedEvent,
                        &OrvanAdsManagerCallbacks::Interstitial::OnInterstitialClosedEvent,
                        &OrvanAdsManagerCallbacks::Rewarded::OnRewardedDisplayedEvent,
                        &OrvanAdsManagerCallbacks::Rewarded::OnRewardedClosedEvent})
        pacing_.emplace_back(event, event->Add(restart));
}

void AbstractOpenAd::OnDestroy() {
    for (auto& [event, token] : pacing_) event->Remove(token);
    pacing_.clear();
}

void AbstractOpenAd::Update() { openAdCountTime += engine::Time::DeltaTime(); }

// Installs a new record instead of clearing the old one: Post compares pointers, so events still
// queued for the old record can be told apart. The retry count and the continuation list start
// empty again.
void AbstractOpenAd::ResetOpenAdData() { slot_->Set(std::make_shared<OpenAdData>()); }

void AbstractOpenAd::PreloadOpenAd() {
    // LoadOpenAd replaces this default ID if the placement lookup gives another non-empty one.
    Record().AdData.AdID = NetworkFactory::GetOpenAdID().value_or("");
    LoadOpenAd("");
}

// With the waterfall on, the retry count picks the ID and the placement is ignored: after two
// failures the lookup is made for attempt 2. An invalid result falls back to the network's default
// ID, and with none the string is empty.
std::string AbstractOpenAd::GetOpenAdID(const std::string& placementID) {
    std::optional<std::string> id = AdsConfigWraper::IsUsingWaterfall()
                                        ? AdsConfigWraper::GetWaterfallID(AdFormat::OpenAd, Record().LoadedRetryAttempts)
                                        : NetworkFactory::GetNetWorkAdID(placementID);
    if (!AdsConfigWraper::IsIDValid(id)) id = NetworkFactory::GetOpenAdID();
    return id.value_or("");
}

float AbstractOpenAd::GetReloadTimeInterval(int retryAttempt) {
    return AdsConfigWraper::GetReloadTimeInterval(retryAttempt, AdFormat::OpenAd);
}

bool AbstractOpenAd::IsOpenAdReadyToShow() {
    auto& rec = Record();
    // The network check reports an empty ID as not ready, so a record that has none yet gets the
    // default first.
    if (rec.AdData.AdID.Get().empty()) rec.AdData.AdID = NetworkFactory::GetOpenAdID().value_or("");
    return IsOpenAdFromNetworkReady();
}

// Starts a load only from NotLoaded. A pending retry also leaves that status, so a new request
// goes through and LoadNetworkOpenAd cancels the timer.
void AbstractOpenAd::LoadOpenAd(const std::string& placementID) {
    const std::string placement = placementID.empty() ? kDefaultPlacement : placementID;
    Log::Info("Request Load OpenAd " + placement);
    auto& rec = Record();
    rec.AdData.PlacementID = placement;
    const std::string id = GetOpenAdID(placement);
    // The held status belongs to the old unit. If the record was loaded for one ID and the request
    // resolves to another, it must return to NotLoaded or the check below would refuse the load.
    if (!id.empty() && id != rec.AdData.AdID.Get()) {
        rec.AdData.AdID = id;
        rec.Status = AdStatus::NotLoaded;
    }
    // An ad the SDK let go of is not loaded any more, whatever the record says.
    if (rec.Status == AdStatus::Loaded && !IsOpenAdFromNetworkReady()) rec.Status = AdStatus::NotLoaded;
    if (rec.Status != AdStatus::NotLoaded) {
        Log::Warning("OpenAd_" + placement + "_Is_Already_In_Load_Process");
        return;
    }
    if (AdFormatHost::Get().CanConnectToInternet()) {
        LoadNetworkOpenAd();
    } else {
        // Being offline takes the same posted path as an SDK failure, so the failure event, the
        // retry count and the reload delay work alike.
        rec.AdData.ErrorReason = std::string(AdData::kNoInternetReason);
        Post(engine::Handle<AbstractOpenAd>(this), slot_->Get(), &AbstractOpenAd::HandleLoadFailed);
    }
}

void AbstractOpenAd::ShowOpenAd(const std::string& placementID, std::function<void()> onAdClosed) {
    const std::string placement = placementID.empty() ? kDefaultPlacement : placementID;
    Log::Info("Request Show OpenAd " + placement);
    auto& rec = Record();
    rec.AdData.PlacementID = placement;
    // Queued before any status check, so each path below finds it: an ad on screen answers it at
    // its end, a new show does the same, and with nothing ready RunContinuations answers it before
    // this method returns.
    if (onAdClosed) rec.OnAdClosedCallback.push_back(std::move(onAdClosed));
    if (rec.Status == AdStatus::Showed) return;  // runs when the ad on screen closes
    if (IsOpenAdReadyToShow()) {
        auto& host = AdFormatHost::Get();
        // The banner's return is itself a continuation, queued behind the caller's, so it comes
        // back however the show ends.
        if (host.IsBannerOn()) {
            host.HideBanner();
            rec.OnAdClosedCallback.push_back([] {
                AdFormatHost::Get().ShowBanner("", false, BannerSize::Adaptive, BannerPosition::Bottom);
            });
        }
        ShowNetworkOpenAd();
    } else {
        RunContinuations();
    }
    // Also raised when no ad was ready, but not when the request merely joined an ad already on
    // screen.
    Events::OnOpenAdRequested.Raise();
}

void AbstractOpenAd::RunContinuations() {
    // The list is moved out before the loop, so a continuation that queues another one cannot
    // disturb the iteration.
    auto callbacks = std::move(Record().OnAdClosedCallback);
    Record().OnAdClosedCallback.clear();
    for (auto& cb : callbacks)
        if (cb) cb();
}

void AbstractOpenAd::OnApplicationPause(bool paused) {
    if (paused) return;
    Log::Info(std::string("OnApplication Paused ") + "False");
    // Back in the app with an ad still counted as on screen: the SDK lost its end.
    if (Record().Status == AdStatus::Showed && Record().Displayed) {
        Log::Warning("Open Ad released: app resumed");
        // This also zeroes openAdCountTime, so with a positive TimeIntervalBetweenAds the rest of
        // this call shows no resume ad.
        EndShownAd();
    }
    auto& host = AdFormatHost::Get();
    auto& setting = host.OpenAdSetting();
    if (!host.IsInitialized() || host.IsShowingInterstitial() || host.IsShowingRewarded() || !host.CanShowAds() ||
        !host.CheckCanShowAdFromRemoteConfig(setting.PlacementIdSplashResume) || !setting.ShowAdResume)
        return;
    // The count is spent before the pacing check and only by resumes that passed the conditions
    // above. With a count of 2, the next two such resumes show nothing, however much time has
    // passed.
    if (setting.IgnoreShowAdResumeCount > 0) {
        setting.IgnoreShowAdResumeCount -= 1;
        Log::Info("Ignore_Open_Ad/ Block Left: " + std::to_string(setting.IgnoreShowAdResumeCount));
        return;
    }
    Log::Info("Prepare To Show Ad Resume");
    if (openAdCountTime < setting.TimeIntervalBetweenAds) return;
    std::string placement = setting.PlacementIdSplashResume;
    // ShowOpenAd would turn an empty placement into the default one, so a resume without a
    // configured placement gets its own label.
    if (placement.empty()) {
        Record().AdData.AdID = NetworkFactory::GetOpenAdID().value_or("");
        placement = "NotSet";
    }
    std::function<void()> continuation;
    // The overlay goes up only when an ad is ready, paired with the continuation that takes it
    // down. Otherwise the continuation stays empty and ShowOpenAd does not queue it.
    if (IsOpenAdReadyToShow()) {
        host.ToggleLoading(true);
        continuation = [] { AdFormatHost::Get().ToggleLoading(false); };
    }
    ShowOpenAd(placement, std::move(continuation));
}

void AbstractOpenAd::LoadNetworkOpenAd() {
    StopRoutine(retry_);
    retry_ = {};
    auto& rec = Record();
    rec.Status = AdStatus::IsLoading;
    rec.AdData.RequestTime = AdData::Clock::now();
    // Provisional, counted from the request; HandleLoaded restarts the four hours. A request at
    // 10:00 that loads at 10:01 ends with 14:01.
    rec.AdData.ExpiredTime = AdData::Clock::now() + std::chrono::hours(4);
    Log::Info("Start Load Open Ad " + rec.AdData.PlacementID.Get());
    // The load always uses the app-open placement "401", whatever the request named.
    rec.AdData.AdID = GetOpenAdID("401");
}

void AbstractOpenAd::ShowNetworkOpenAd() {
    auto& rec = Record();
    // Set before the subclass calls the SDK, because the display and end handlers ignore reports
    // unless the status is Showed.
    rec.Status = AdStatus::Showed;
    openAdCountTime = 0;
    Log::Info("Start Show Open Ad " + rec.AdData.PlacementID.Get());
    StopRoutine(safety_);
    // Covers an ad that never reports its display; HandleDisplayed starts the bound afresh.
    safety_ = StartRoutine(Co_SafetyBound(formats::kShownAdSafetyBound));
}

engine::Routine AbstractOpenAd::Co_RetryLoad(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    // Cleared first because LoadNetworkOpenAd stops retry_, which would otherwise be this running
    // routine.
    retry_ = {};
    if (Record().Status == AdStatus::NotLoaded) LoadNetworkOpenAd();
}

engine::Routine AbstractOpenAd::Co_SafetyBound(float seconds) {
    co_await engine::WaitForSecondsRealtime(seconds);
    // Cleared so that EndShownAd does not stop the routine it is being called from.
    safety_ = {};
    Log::Warning("Open Ad released: no close reported");
    EndShownAd();
}

// The order matters: the continuations live on the record, so they run before it is replaced, and
// the replacement comes before the load because LoadOpenAd refuses a record still marked Showed.
void AbstractOpenAd::EndShownAd() {
    StopRoutine(safety_);
    safety_ = {};
    openAdCountTime = 0;
    RunContinuations();
    ResetOpenAdData();
    // Record() is the fresh one by now, so this reloads with the default placement, not the one
    // just shown.
    if (AdFormatHost::Get().OpenAdSetting().ReloadAfterShow) LoadOpenAd(Record().AdData.PlacementID);
}

// The component is looked up only once the work runs on the main thread; if it is gone by then,
// the event is dropped.
void AbstractOpenAd::Post(engine::Handle<AbstractOpenAd> self, std::shared_ptr<OpenAdData> record, Work work) {
    ThreadDispatcher::ExecuteOnMainThread([self, record = std::move(record), work] {
        AbstractOpenAd* ad = self.Get();
        if (!ad) return;
        if (ad->slot_->Get() != record) {
            // The SDK answers a unit's load once, whoever asked: a fresh record
            // loading the same unit takes the answer (else it would wait for ever).
            const bool loadAnswer = work == &AbstractOpenAd::HandleLoaded || work == &AbstractOpenAd::HandleLoadFailed;
            auto& now = ad->Record();
            if (!loadAnswer || now.Status != AdStatus::IsLoading || now.AdData.AdID.Get() != record->AdData.AdID.Get())
                return;  // about a record given up since
            // The callback wrote the ad info into the record current at that moment. If that was
            // replaced before this ran, the info has to be carried over.
            if (work == &AbstractOpenAd::HandleLoaded) formats::CopyLoadedInfo(now.AdData, record->AdData);
        }
        (ad->*work)();
    });
}

void AbstractOpenAd::HandleLoaded() {
    auto& rec = Record();
    // Raised before the status and load time are updated, so a listener that reads the record sees
    // the state before them.
    Events::OnOpenAdLoadedEvent.Raise(rec.AdData);
    StopRoutine(retry_);
    retry_ = {};
    rec.Status = AdStatus::Loaded;
    // The next failure counts as attempt 1 again.
    rec.LoadedRetryAttempts = 0;
    rec.AdData.LoadTime = formats::MillisecondsSince(rec.AdData);
    rec.AdData.ExpiredTime = AdData::Clock::now() + std::chrono::hours(4);
    Log::Warning("Open Ad Loaded " + rec.AdData.PlacementID.Get() + " Successed_Load_Time_" +
                 formats::MillisecondsText(rec.AdData.LoadTime));
}

void AbstractOpenAd::HandleLoadFailed() {
    auto& rec = Record();
    Events::OnOpenAdLoadedFailedEvent.Raise(rec.AdData);
    rec.Status = AdStatus::NotLoaded;
    // Without automatic reload the record simply rests at NotLoaded until another request loads
    // it.
    if (!AdFormatHost::Get().OpenAdSetting().ReloadIfLoadedFail) {
        rec.LoadedRetryAttempts = 0;
        Log::Warning("Open Ad Loaded " + rec.AdData.PlacementID.Get() + " Failed. Top Loading Ads");
        return;
    }
    // Raised before the delay is looked up, so the first failure asks for the interval of attempt
    // 1; the waterfall lookup of the retry reads the same count.
    rec.LoadedRetryAttempts += 1;
    const float t = GetReloadTimeInterval(rec.LoadedRetryAttempts);
    StopRoutine(retry_);
    retry_ = StartRoutine(Co_RetryLoad(t));
    Log::Warning("Open Ad Loaded " + rec.AdData.PlacementID.Get() + " Failed. Retry after" + formats::OneDecimal(t) +
                 "Second");
}

void AbstractOpenAd::HandleDisplayed() {
    if (Record().Status != AdStatus::Showed) return;  // the end of an ad given up on, not ours now
    // From now on a return to the app counts as a lost close in OnApplicationPause.
    Record().Displayed = true;
    Events::OnOpenAdDisplayedEvent.Raise(Record().AdData);
    // From display on, the bound counts from here.
    StopRoutine(safety_);
    safety_ = StartRoutine(Co_SafetyBound(formats::kShownAdSafetyBound));
}

void AbstractOpenAd::HandleClicked() { Events::OnOpenAdClickedEvent.Raise(Record().AdData); }

void AbstractOpenAd::HandleClosed() {
    if (Record().Status != AdStatus::Showed) return;  // the end of an ad given up on, not ours now
    Events::OnOpenAdClosedEvent.Raise(Record().AdData);
    EndShownAd();
}

void AbstractOpenAd::HandleDisplayFailed() {
    if (Record().Status != AdStatus::Showed) return;  // the end of an ad given up on, not ours now
    Events::OnOpenAdFailedToDisplayEvent.Raise(Record().AdData);
    EndShownAd();
}

// ---- MaxOpenAd ----

bool MaxOpenAd::IsOpenAdFromNetworkReady() {
    const std::string unit = Record().AdData.AdID;
    return !unit.empty() && engine::platform::Platform::AdMediation().IsReady(AdKind::AppOpen, unit);
}

void MaxOpenAd::LoadNetworkOpenAd() {
    // The base call comes first because it settles the ad ID passed to Load. The handlers are
    // registered before the SDK call so that the first answer is heard.
    AbstractOpenAd::LoadNetworkOpenAd();
    RegisterEventHandlers();
    engine::platform::Platform::AdMediation().Load(AdKind::AppOpen, Record().AdData.AdID);
}

void MaxOpenAd::ShowNetworkOpenAd() {
    // The base call marks the record Showed before the SDK can report anything about this show.
    AbstractOpenAd::ShowNetworkOpenAd();
    engine::platform::Platform::AdMediation().Show(AdKind::AppOpen, Record().AdData.AdID);
}

void MaxOpenAd::RegisterEventHandlers() {
    // Every load comes through here; a second set of subscriptions would handle each event twice.
    if (isInitialized_) return;
    isInitialized_ = true;
    auto& sdk = engine::platform::Platform::AdMediation();
    engine::Handle<AbstractOpenAd> self(this);
    auto slot = slot_;
    using Write = void (*)(AdData&, const AdEventArgs&);
    // Ties an SDK event to an optional field write, done at once on the calling thread, and a
    // handler posted to the main thread. The callback holds the slot itself, so it reaches the
    // current record without touching the component.
    auto on = [&](AdEvent event, Write write, Work work) {
        subscriptions_.push_back(sdk.Subscribe(AdKind::AppOpen, event, [self, slot, write, work](const AdEventArgs& a) {
            auto record = slot->Get();
            if (write) write(record->AdData, a);
            Post(self, std::move(record), work);
        }));
    };
    on(AdEvent::Loaded, [](AdData& d, const AdEventArgs& a) { formats::WriteLoadedInfo(d, a.info); },
       &MaxOpenAd::HandleLoaded);
    on(AdEvent::LoadFailed,
       [](AdData& d, const AdEventArgs& a) {
           d.ErrorReason = a.error.message;
           Log::Info("OPEN LOAD FAIL");
       },
       &MaxOpenAd::HandleLoadFailed);
    on(AdEvent::Displayed, nullptr, &MaxOpenAd::HandleDisplayed);
    on(AdEvent::DisplayFailed, [](AdData& d, const AdEventArgs& a) { d.ErrorReason = a.error.message; },
       &MaxOpenAd::HandleDisplayFailed);
    on(AdEvent::Clicked, nullptr, &MaxOpenAd::HandleClicked);
    on(AdEvent::Hidden, nullptr, &MaxOpenAd::HandleClosed);
    // Revenue is announced on the SDK's thread, as it arrives.
    subscriptions_.push_back(sdk.Subscribe(AdKind::AppOpen, AdEvent::RevenuePaid, [slot](const AdEventArgs& a) {
        auto record = slot->Get();
        formats::WritePaidInfo(record->AdData, a.info);
        Events::OnOpenAdPaidEvent.Raise(record->AdData);
    }));
}

void MaxOpenAd::OnDestroy() {
    // Called before the early return, so the pacing handlers are removed even if no load ever
    // subscribed to the SDK.
    AbstractOpenAd::OnDestroy();
    if (subscriptions_.empty()) return;
    auto& sdk = engine::platform::Platform::AdMediation();
    for (auto id : subscriptions_) sdk.Unsubscribe(id);
    subscriptions_.clear();
}

}  // namespace OrvanGames::OrvanAdsManager::API
