/*
 * Simulates an ad SDK: calls from the game are answered later by events whose timing and outcome
 * come from the scenario and a seeded random sequence. Each answer is an entry in timed_, ordered
 * by due time and run under mutex_; it updates unit, banner or showing state and collects
 * deliveries, which run once the lock is released, so handlers may call back in. In threaded mode
 * a worker thread runs entries as they fall due, while in stepped mode Advance moves a virtual
 * clock and delivers on a short-lived thread. Loads start after Initialize has taken effect, and a
 * full-screen ad must be loaded before each Show. The Press methods play the part of the player,
 * and Presentation gives a snapshot to draw.
 */
#include "engine/platform/DesktopAdMediation.h"

#include <algorithm>
#include <exception>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/platform/ServiceClock.h"

namespace engine::platform {

// State of one full-screen ad unit, kept in units_ by kind and id. At rest a unit is neither
// loading nor ready; a fill sets ready and Show clears it again.
struct DesktopAdMediation::Unit {
    bool loading = false;
    bool ready = false;
    // Raised by each load; the scheduled answer carries the value it started with and is dropped
    // if the two differ.
    std::uint64_t generation = 0;
    AdInfo info;
    // Text shown by Presentation, but CloseShowingLocked also compares it with "showing", so that
    // word must stay the same in both places.
    std::string state = "idle";
};

// State of one banner, from CreateBanner until DestroyBanner. Visibility and loading are
// independent: Presentation lists a banner as on screen when it is both visible and loaded.
struct DesktopAdMediation::BannerUnit {
    BannerAnchor anchor = BannerAnchor::BottomCenter;
    bool visible = false;
    bool autoRefresh = true;
    bool adaptive = true;
    bool loading = false;
    // Stays true when a later refresh fails, so the banner already on screen remains while state
    // tells of the failure.
    bool loaded = false;
    // The two generations cancel scheduled work without searching timed_: a callback whose number
    // no longer matches does nothing. One guards the load in flight, the other the pending
    // refresh.
    std::uint64_t loadGeneration = 0;
    std::uint64_t refreshGeneration = 0;
    std::map<std::string, std::string> extras;
    std::string state = "loading";
};

// The full-screen ad now on screen. At most one exists, held in showing_; a null showing_ means
// that Show may proceed.
struct DesktopAdMediation::Showing {
    // Lets timers set for this ad recognise it, so a late one cannot reward or close the ad that
    // follows.
    std::uint64_t id = 0;
    AdKind kind = AdKind::Interstitial;
    std::string adUnitId;
    AdInfo info;
    // In the seconds of NowLocked; start plus length is the earliest moment at which PressClose is
    // accepted.
    double start = 0;
    double length = 0;
    bool rewardGranted = false;
    // Its end goes unreported (the scenario's silentClose).
    bool silentEnd = false;
};

// One subscription, held by shared pointer so that Deliver can go on using it after Unsubscribe
// has taken it out of handlers_.
struct DesktopAdMediation::HandlerEntry {
    AdHandlerId id = 0;
    AdKind kind = AdKind::Banner;
    AdEvent event = AdEvent::Loaded;
    EventHandler handler;
    // Atomic because Deliver reads it without mutex_, possibly while another thread unsubscribes.
    std::atomic<bool> alive{true};
};

namespace {
constexpr std::size_t kLastEventsKept = 8;
// Set on the thread that is delivering a stepped Advance.
thread_local const DesktopAdMediation* t_delivering = nullptr;
// The same reward is sent for every rewarded ad, whatever its unit.
const AdReward kReward{"coins", 1};

std::string Anchor(BannerAnchor a) { return std::to_string(static_cast<int>(a)); }
}  // namespace

DesktopAdMediation::DesktopAdMediation(Options options)
    : options_(std::move(options)), rng_(options_.scenario.seed), start_(std::chrono::steady_clock::now()) {
    // No lock taken here: the maker (the platform registry) may hold its own
    // while constructing, and the SDK later calls `online` (which takes that
    // one) under this lock; locking both ways round would be a deadlock cycle.
    // The worker records its own id before it delivers anything.
    if (options_.mode == Mode::Threaded) worker_ = std::jthread([this](std::stop_token st) { WorkerLoop(st); });
}

// Must not run on the worker itself, since a thread cannot join itself. It waits for the
// deliveries in progress; entries still in timed_ are dropped without an answer. Stepped mode has
// no worker to stop.
DesktopAdMediation::~DesktopAdMediation() {
    if (worker_.joinable()) {
        worker_.request_stop();
        wake_.notify_all();
        worker_.join();
    }
}

// ---- clock, scheduling, delivery -------------------------------------------

double DesktopAdMediation::NowLocked() const {
    if (options_.mode == Mode::Stepped) return virtualNow_;
    // A fast run (--seconds N) steps frames quicker than the wall clock: there
    // the SDK's latencies, ad lengths and refreshes follow the frame loop's time,
    // as the other service stand-ins' do, so N seconds play like N seconds.
    if (ServiceClock::UsesLoopTime()) {
        if (loopStart_ < 0) loopStart_ = ServiceClock::Now() - WallSeconds();
        return loopStart_ + ServiceClock::Now();
    }
    return WallSeconds();
}

double DesktopAdMediation::WallSeconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

double DesktopAdMediation::Now() {
    std::lock_guard lock(mutex_);
    return NowLocked();
}

// Keeps the top 53 bits of a draw and divides by 2^53, which gives a value from 0 up to but not
// including 1. With min 0.3, max 1.2 and a unit value of 0.5 the result is 0.75. As 1 is never
// drawn, a fillRate of 1 always fills and a fillRate of 0 never does.
double DesktopAdMediation::DrawLocked(double min, double max) {
    // Built from the raw 64-bit draws, so a seed gives the same numbers on every standard library.
    const double unit = static_cast<double>(rng_() >> 11) * (1.0 / 9007199254740992.0);
    return min + (max - min) * unit;
}

// The key is the due time and then a rising sequence number, so entries due at the same moment run
// in the order they were scheduled. A negative delay counts as zero. The callback later runs with
// mutex_ held: it may use the Locked methods, but handler calls belong in its Deliveries.
void DesktopAdMediation::ScheduleLocked(double delay, std::function<void(Deliveries&)> fire) {
    const double due = NowLocked() + std::max(0.0, delay);
    timed_.emplace(std::make_pair(due, nextSeq_++), std::move(fire));
    // The worker may be asleep until a later entry, or with none at all, and has to look at the
    // queue again.
    wake_.notify_all();
}

// Builds the event, notes it for Presentation and queues its delivery. The note is made when the
// event fires, before any handler has seen it.
void DesktopAdMediation::EventLocked(Deliveries& out, AdKind kind, AdEvent event, const std::string& adUnitId,
                                     AdInfo info, AdError error, AdReward reward) {
    // Every event tells which unit and network it is about, failures included (no revenue then).
    if (info.adUnitId.empty() && !adUnitId.empty()) {
        info = InfoLocked(adUnitId, info.placement);
        info.revenue = 0;
    }
    AdEventArgs args{kind, event, adUnitId, std::move(info), std::move(error), std::move(reward)};
    std::string line = std::string(ToString(kind)) + " " + ToString(event) + " " + adUnitId;
    // Read through args, because the error parameter has already been moved from.
    if (!args.error.message.empty()) line += " (" + args.error.message + ")";
    NoteLocked(std::move(line));
    out.push_back([this, args = std::move(args)] { Deliver(args); });
}

// Fixes the given info and error now and sends the event later. An empty info is filled in by
// EventLocked when the event fires.
void DesktopAdMediation::ScheduleEventLocked(double delay, AdKind kind, AdEvent event, const std::string& adUnitId,
                                             AdInfo info, AdError error) {
    ScheduleLocked(delay, [this, kind, event, adUnitId, info = std::move(info), error = std::move(error)](Deliveries& out) {
        EventLocked(out, kind, event, adUnitId, info, error);
    });
}

// Copies the matching entries under the lock and calls them without it, so a handler may load,
// show or unsubscribe. Handlers run in subscription order, and one that throws is logged without
// stopping the rest.
void DesktopAdMediation::Deliver(const AdEventArgs& args) {
    std::vector<std::shared_ptr<HandlerEntry>> targets;
    {
        std::lock_guard lock(mutex_);
        for (const auto& h : handlers_)
            if (h->kind == args.kind && h->event == args.event) targets.push_back(h);
    }
    for (const auto& h : targets) {
        // An earlier handler of this same event may have unsubscribed this one after the copy was
        // made.
        if (!h->alive.load()) continue;
        try {
            h->handler(args);
        } catch (const std::exception& ex) {
            Log::Exception(std::string("Ad SDK: an event handler threw: ") + ex.what());
        } catch (...) {
            Log::Exception("Ad SDK: an event handler threw");
        }
    }
}

// Runs everything due up to the given time, including entries added on the way. From time 0 to 2,
// a handler called at 0.4 that starts a load with latency 0.3 gets its answer at 0.7, in the same
// run.
void DesktopAdMediation::RunDue(double until) {
    std::unique_lock lock(mutex_);
    while (!timed_.empty() && timed_.begin()->first.first <= until) {
        // The clock moves to each entry's own time first, so whatever its handlers schedule counts
        // from that moment and not from the end of the step.
        virtualNow_ = std::max(virtualNow_, timed_.begin()->first.first);
        // Taken out of the queue before the call, as the callback may itself add entries; the node
        // keeps the function alive while it runs.
        auto node = timed_.extract(timed_.begin());
        Deliveries out;
        node.mapped()(out);
        lock.unlock();
        for (auto& d : out) d();
        lock.lock();
    }
    // Time passes even when nothing was due, so a step over an empty queue still brings later
    // entries closer.
    virtualNow_ = std::max(virtualNow_, until);
}

// Moves the stepped clock and returns once everything due has been delivered. Delivery has a
// thread of its own, so handlers are called off the caller's thread, as they are in threaded mode.
void DesktopAdMediation::Advance(double seconds) {
    if (options_.mode != Mode::Stepped) {
        Log::Error("Ad SDK: Advance is for the stepped mode; the threaded SDK keeps its own time");
        return;
    }
    // The outer Advance holds advanceMutex_ while it waits for this thread, so a nested one would
    // block for ever.
    if (t_delivering == this) {
        Log::Error("Ad SDK: Advance from inside an event handler is refused; the Advance delivering it goes on");
        return;
    }
    // One step at a time: the end time is worked out from a clock that no other step is moving.
    std::lock_guard one(advanceMutex_);
    double until = 0;
    {
        std::lock_guard lock(mutex_);
        until = virtualNow_ + std::max(0.0, seconds);
    }
    std::thread delivery([this, until] {
        t_delivering = this;
        RunDue(until);
    });
    {
        std::lock_guard lock(mutex_);
        workerId_ = delivery.get_id();
    }
    delivery.join();
}

// Sleeps until the first entry is due, runs it under the lock and delivers unlocked. The queue is
// read afresh after each wait, since its first entry may have changed.
void DesktopAdMediation::WorkerLoop(std::stop_token st) {
    std::unique_lock lock(mutex_);
    workerId_ = std::this_thread::get_id();
    while (!st.stop_requested()) {
        if (timed_.empty()) {
            wake_.wait(lock, st, [this] { return !timed_.empty(); });
            continue;
        }
        const double due = timed_.begin()->first.first;
        if (due > NowLocked()) {
            // Due times count from start_, so adding them to it gives the wall-clock moment to
            // sleep until.
            auto at = start_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                   std::chrono::duration<double>(due));
            // On the loop's time the due moment has no wall-clock date: look again shortly.
            if (ServiceClock::UsesLoopTime()) at = std::chrono::steady_clock::now() + std::chrono::milliseconds(2);
            // Wakes early just for a stop or an earlier entry. While it sleeps towards 5.0, a new
            // entry due at 1.3 ends the wait, but one due at 6.0 does not.
            wake_.wait_until(lock, st, at, [this, due] { return !timed_.empty() && timed_.begin()->first.first < due; });
            continue;
        }
        auto node = timed_.extract(timed_.begin());
        Deliveries out;
        node.mapped()(out);
        lock.unlock();
        for (auto& d : out) d();
        lock.lock();
    }
}

std::thread::id DesktopAdMediation::SdkThreadId() {
    // The worker's id is fixed once it exists, even before it has run.
    if (options_.mode == Mode::Threaded) return worker_.get_id();
    std::lock_guard lock(mutex_);
    return workerId_;
}

// ---- recording --------------------------------------------------------------

void DesktopAdMediation::Record(std::string name, std::vector<std::string> args) {
    // Takes mutex_ itself, so the public methods call it before taking their own lock. The
    // caller's thread id is kept with each call.
    std::lock_guard lock(mutex_);
    // The record keeps the latest calls only: the game polls readiness every frame for hours.
    if (options_.callsKept == 0) return;
    calls_.push_back({std::move(name), std::move(args), std::this_thread::get_id()});
    while (calls_.size() > options_.callsKept) calls_.pop_front();
}

std::vector<AdCall> DesktopAdMediation::Calls() {
    std::lock_guard lock(mutex_);
    return {calls_.begin(), calls_.end()};
}

void DesktopAdMediation::ClearCalls() {
    std::lock_guard lock(mutex_);
    calls_.clear();
}

// ---- start-up, handlers, consent, debugger ----------------------------------

void DesktopAdMediation::SetUserId(const std::string& userId) {
    Record("SetUserId", {userId});
    std::lock_guard lock(mutex_);
    userId_ = userId;
}

void DesktopAdMediation::Initialize() {
    Record("Initialize", {});
    std::lock_guard lock(mutex_);
    // A second call changes nothing: one initialisation is scheduled, and the initialised handlers
    // are called for that one.
    if (initStarted_) return;
    initStarted_ = true;
    if (!options_.scenario.initDelay) {
        Log::Warning("Ad SDK: the scenario never finishes initialising");
        return;
    }
    ScheduleLocked(*options_.scenario.initDelay, [this](Deliveries& out) {
        // Set before the handlers go out, so a handler that starts a load at once is not refused
        // as uninitialised.
        initialized_ = true;
        const AdSdkConfiguration config{options_.scenario.gdprGeography ? ConsentGeography::Gdpr : ConsentGeography::Other};
        for (const auto& [id, handler] : initHandlers_)
            out.push_back([handler, config] { handler(config); });
    });
}

bool DesktopAdMediation::IsInitialized() {
    Record("IsInitialized", {});
    std::lock_guard lock(mutex_);
    return initialized_;
}

// The list is read once, when initialisation fires, so a handler has to be added before then to be
// called.
AdHandlerId DesktopAdMediation::AddInitializedHandler(InitializedHandler handler) {
    Record("AddInitializedHandler", {});
    std::lock_guard lock(mutex_);
    const AdHandlerId id = nextHandler_++;
    if (handler) initHandlers_.emplace_back(id, std::move(handler));
    return id;
}

AdSdkConfiguration DesktopAdMediation::Configuration() {
    Record("Configuration", {});
    std::lock_guard lock(mutex_);
    if (!initialized_) return {};
    return {options_.scenario.gdprGeography ? ConsentGeography::Gdpr : ConsentGeography::Other};
}

AdHandlerId DesktopAdMediation::Subscribe(AdKind kind, AdEvent event, EventHandler handler) {
    Record("Subscribe", {ToString(kind), ToString(event)});
    std::lock_guard lock(mutex_);
    // Ids come from one counter shared with the initialised handlers, so Unsubscribe can take
    // either kind. An empty handler gets an id too, but nothing is stored for it.
    const AdHandlerId id = nextHandler_++;
    if (!handler) return id;
    auto e = std::make_shared<HandlerEntry>();
    e->id = id;
    e->kind = kind;
    e->event = event;
    e->handler = std::move(handler);
    handlers_.push_back(std::move(e));
    return id;
}

void DesktopAdMediation::Unsubscribe(AdHandlerId id) {
    Record("Unsubscribe", {std::to_string(id)});
    std::lock_guard lock(mutex_);
    std::erase_if(handlers_, [id](const std::shared_ptr<HandlerEntry>& e) {
        if (e->id != id) return false;
        // Stops a Deliver that has already copied this entry but not yet reached it. A handler
        // that is already running is not waited for.
        e->alive.store(false);
        return true;
    });
    std::erase_if(initHandlers_, [id](const auto& e) { return e.first == id; });
}

// Everything is decided when the delay ends, not at the call, so initialisation finishing
// meanwhile counts. With autoClose the handler is answered at once; otherwise the form stays open
// until PressConsentChoice.
void DesktopAdMediation::ShowConsentFlowForExistingUser(ConsentFormHandler onDone) {
    Record("ShowConsentFlowForExistingUser", {});
    std::lock_guard lock(mutex_);
    // The form opens after the delay; with a window it then waits for the player's choice.
    ScheduleLocked(options_.scenario.consentFormDelay, [this, onDone = std::move(onDone)](Deliveries& out) {
        std::optional<AdError> error;
        if (!initialized_) error = AdError{kAdErrorNotInitialized, "The SDK is not initialised"};
        else if (options_.scenario.consentFormError) error = AdError{-1, *options_.scenario.consentFormError};
        else if (consentForm_) error = AdError{kAdErrorAlreadyShowing, "The consent form is already showing"};
        if (!error && !options_.autoClose) {
            // The handler is kept behind a pointer so that an open form with an empty handler
            // still differs from no form at all.
            consentForm_ = std::make_unique<ConsentFormHandler>(onDone);
            NoteLocked("consent form open");
            return;
        }
        NoteLocked(error ? "consent form failed: " + error->message : "consent form shown");
        if (onDone) out.push_back([onDone, error] { onDone(error); });
    });
}

// Returns false when no form is open. The form closes from the queue, so its handler runs on the
// SDK thread and not in the player's input code.
bool DesktopAdMediation::PressConsentChoice(bool accept) {
    std::lock_guard lock(mutex_);
    if (!consentForm_) return false;
    consentAccepted_ = accept;
    ScheduleLocked(0, [this, accept](Deliveries& out) {
        // Two quick presses can both be accepted before the form closes; the second then finds
        // nothing left to close.
        if (!consentForm_) return;
        ConsentFormHandler done = std::move(*consentForm_);
        consentForm_.reset();
        NoteLocked(accept ? "consent form closed: accepted" : "consent form closed: declined");
        if (done) out.push_back([done] { done(std::nullopt); });
    });
    return true;
}

void DesktopAdMediation::NoteLocked(std::string line) {
    lastEvents_.push_back(std::move(line));
    while (lastEvents_.size() > kLastEventsKept) lastEvents_.pop_front();
}

void DesktopAdMediation::ShowMediationDebugger() {
    Record("ShowMediationDebugger", {});
    std::lock_guard lock(mutex_);
    debuggerShown_ = true;
}

// An ad reads this when it is shown: one already on screen keeps the closing timer it has, or
// stays without one. A consent form reads it when its delay ends.
void DesktopAdMediation::SetAutoClose(bool autoClose) {
    std::lock_guard lock(mutex_);
    options_.autoClose = autoClose;
}

void DesktopAdMediation::HideMediationDebugger() {
    std::lock_guard lock(mutex_);
    debuggerShown_ = false;
}

// ---- full-screen formats ----------------------------------------------------

AdInfo DesktopAdMediation::InfoLocked(const std::string& adUnitId, const std::string& placement) {
    const AdUnitBehaviour& b = options_.scenario.ForUnit(adUnitId);
    return AdInfo{adUnitId, b.network, b.revenue, b.precision, placement};
}

// Answers through the queue, never inside the call. The checks run in order: a ready ad reports
// Loaded again even when offline, and without a new draw, while a load in flight is left to answer
// for both.
void DesktopAdMediation::Load(AdKind kind, const std::string& adUnitId) {
    Record("Load", {ToString(kind), adUnitId});
    // Asked before taking mutex_, so the callback's own locks are not nested inside it here.
    // Without a callback the device counts as online.
    const bool online = !options_.online || options_.online();
    std::lock_guard lock(mutex_);
    if (kind == AdKind::Banner) {
        Log::Error("Ad SDK: banners load through CreateBanner and LoadBanner, not Load");
        return;
    }
    if (adUnitId.empty()) {
        ScheduleEventLocked(0, kind, AdEvent::LoadFailed, adUnitId, {}, {kAdErrorInvalidAdUnit, "Invalid ad unit id"});
        return;
    }
    if (!initialized_) {
        ScheduleEventLocked(0, kind, AdEvent::LoadFailed, adUnitId, {},
                            {kAdErrorNotInitialized, "The SDK is not initialised"});
        return;
    }
    // Creates the unit on its first accepted request, after which Presentation lists it.
    Unit& u = units_[{kind, adUnitId}];
    if (u.ready) {
        ScheduleEventLocked(0, kind, AdEvent::Loaded, adUnitId, u.info);
        return;
    }
    if (u.loading) return;  // the load in flight answers
    if (!online) {
        u.state = "offline";
        ScheduleEventLocked(0, kind, AdEvent::LoadFailed, adUnitId, {}, {kAdErrorNoConnection, "No internet connection"});
        return;
    }
    StartLoadLocked(kind, adUnitId);
}

// Draws the outcome now and applies it after the latency. The caller makes sure that the unit is
// neither ready nor loading.
void DesktopAdMediation::StartLoadLocked(AdKind kind, const std::string& adUnitId) {
    const AdUnitBehaviour& b = options_.scenario.ForUnit(adUnitId);
    Unit& u = units_[{kind, adUnitId}];
    u.loading = true;
    u.state = "loading";
    const std::uint64_t generation = ++u.generation;
    // All three draws are made whatever the outcome, so changing a fill rate does not shift the
    // random numbers of later loads.
    const double latency = DrawLocked(b.latencyMin, b.latencyMax);
    const double fill = DrawLocked(0, 1);
    const double miss = DrawLocked(0, b.noFillWeight + b.networkErrorWeight + b.silentWeight);
    enum { Fill, NoFill, NetworkError, Silent } outcome = Fill;
    // With a fillRate of 0.9, a draw of 0.95 misses. Weights 6, 3 and 1 then split 0 to 10: below
    // 6 is no fill, 7.2 is a network error, and 9 or more is silence.
    if (fill >= b.fillRate) {
        outcome = miss < b.noFillWeight ? NoFill : miss < b.noFillWeight + b.networkErrorWeight ? NetworkError : Silent;
    }
    ScheduleLocked(latency, [this, kind, adUnitId, generation, outcome](Deliveries& out) {
        Unit& unit = units_[{kind, adUnitId}];
        if (unit.generation != generation) return;
        // Cleared for a silent outcome too, so a Load made after the latency starts a fresh
        // attempt; one made before it is swallowed.
        unit.loading = false;
        switch (outcome) {
            case Fill:
                unit.ready = true;  // ready before the loaded event goes out
                unit.info = InfoLocked(adUnitId, "");
                unit.state = "ready";
                EventLocked(out, kind, AdEvent::Loaded, adUnitId, unit.info);
                break;
            case NoFill:
                unit.state = "no fill";
                EventLocked(out, kind, AdEvent::LoadFailed, adUnitId, {}, {kAdErrorNoFill, "No Fill"});
                break;
            case NetworkError:
                unit.state = "network error";
                EventLocked(out, kind, AdEvent::LoadFailed, adUnitId, {}, {kAdErrorNetwork, "Network error"});
                break;
            case Silent:
                unit.state = "no answer";  // the SDK never calls back for this load
                break;
        }
    });
}

bool DesktopAdMediation::IsReady(AdKind kind, const std::string& adUnitId) {
    Record("IsReady", {ToString(kind), adUnitId});
    std::lock_guard lock(mutex_);
    // Looks up without inserting, so polling an unknown id does not add a unit to the list.
    auto it = units_.find({kind, adUnitId});
    return it != units_.end() && it->second.ready;
}

// Refusals are reported as DisplayFailed and leave the unit as it was: an ad that is ready but
// blocked by another one on screen stays ready.
void DesktopAdMediation::Show(AdKind kind, const std::string& adUnitId, const std::string& placement,
                              const std::string& customData) {
    Record("Show", {ToString(kind), adUnitId, placement, customData});
    std::lock_guard lock(mutex_);
    if (kind == AdKind::Banner) {
        Log::Error("Ad SDK: banners show through ShowBanner, not Show");
        return;
    }
    AdInfo info = InfoLocked(adUnitId, placement);
    auto it = units_.find({kind, adUnitId});
    if (showing_) {
        ScheduleEventLocked(0, kind, AdEvent::DisplayFailed, adUnitId, info,
                            {kAdErrorAlreadyShowing, "Another ad is already showing"});
        return;
    }
    if (it == units_.end() || !it->second.ready) {
        ScheduleEventLocked(0, kind, AdEvent::DisplayFailed, adUnitId, info, {kAdErrorNotReady, "The ad is not ready"});
        return;
    }
    Unit& u = it->second;
    u.ready = false;  // a show consumes the loaded ad
    u.state = "showing";
    const AdUnitBehaviour& b = options_.scenario.ForUnit(adUnitId);
    showing_ = std::make_unique<Showing>();
    showing_->id = nextSeq_++;
    showing_->kind = kind;
    showing_->adUnitId = adUnitId;
    showing_->info = info;
    showing_->start = NowLocked();
    showing_->length = b.adLength;
    // Drawn only when asked for, so the scenarios without it keep their sequences.
    if (b.silentClose > 0) showing_->silentEnd = DrawLocked(0, 1) < b.silentClose;
    const std::uint64_t id = showing_->id;
    // Queued in this order on purpose: with equal delays the sequence number keeps Displayed ahead
    // of RevenuePaid.
    ScheduleEventLocked(0, kind, AdEvent::Displayed, adUnitId, info);
    ScheduleEventLocked(0, kind, AdEvent::RevenuePaid, adUnitId, info);
    if (kind == AdKind::Rewarded && b.rewardTiming == RewardTiming::BeforeHidden) {
        // Queued before the automatic close of the same length, so the reward comes first and
        // Hidden second.
        ScheduleLocked(b.adLength, [this, id](Deliveries& out) {
            if (!showing_ || showing_->id != id || showing_->rewardGranted) return;
            showing_->rewardGranted = true;
            EventLocked(out, AdKind::Rewarded, AdEvent::RewardReceived, showing_->adUnitId, showing_->info, {}, kReward);
        });
    }
    if (options_.autoClose) {
        ScheduleLocked(b.adLength, [this, id](Deliveries& out) {
            if (showing_ && showing_->id == id) CloseShowingLocked(out);
        });
    }
}

// Ends the current ad; showing_ must be set, which both callers check. It is emptied first, so a
// Hidden handler can show the next ad straight away.
void DesktopAdMediation::CloseShowingLocked(Deliveries& out) {
    std::unique_ptr<Showing> s = std::move(showing_);
    auto it = units_.find({s->kind, s->adUnitId});
    // A load may have started while the ad was on screen; its "loading" or "ready" must not be
    // overwritten.
    if (it != units_.end() && it->second.state == "showing") it->second.state = "idle";
    const AdUnitBehaviour& b = options_.scenario.ForUnit(s->adUnitId);
    if (s->silentEnd) {
        NoteLocked(std::string(ToString(s->kind)) + " closed without a report " + s->adUnitId);
        return;
    }
    // PressClose can get in just ahead of the reward timer, whose due time is taken slightly later
    // than start. The reward is then sent here, still before Hidden.
    if (s->kind == AdKind::Rewarded && b.rewardTiming == RewardTiming::BeforeHidden && !s->rewardGranted)
        EventLocked(out, s->kind, AdEvent::RewardReceived, s->adUnitId, s->info, {}, kReward);
    EventLocked(out, s->kind, AdEvent::Hidden, s->adUnitId, s->info);
    if (s->kind == AdKind::Rewarded && b.rewardTiming == RewardTiming::AfterHidden) {
        // Copies the unit and info, as the Showing is gone by then. An ad of 5 seconds with a
        // reward delay of 0.5, closed on time, reports Hidden at 5 and the reward at 5.5.
        ScheduleLocked(b.rewardDelay, [this, unit = s->adUnitId, info = s->info](Deliveries& o) {
            EventLocked(o, AdKind::Rewarded, AdEvent::RewardReceived, unit, info, {}, kReward);
        });
    }
}

bool DesktopAdMediation::PressClose() {
    std::lock_guard lock(mutex_);
    // The ad must have played in full: started at 10 with length 5, it refuses a press at 14.9 and
    // accepts one from 15 on.
    if (!showing_ || NowLocked() < showing_->start + showing_->length) return false;
    const std::uint64_t id = showing_->id;
    ScheduleLocked(0, [this, id](Deliveries& out) {
        // A second press before the close has run finds the ad gone, or another id, and does
        // nothing.
        if (showing_ && showing_->id == id) CloseShowingLocked(out);
    });
    return true;
}

void DesktopAdMediation::PressAd() {
    std::lock_guard lock(mutex_);
    if (showing_) ScheduleEventLocked(0, showing_->kind, AdEvent::Clicked, showing_->adUnitId, showing_->info);
}

// ---- banners ----------------------------------------------------------------

void DesktopAdMediation::CreateBanner(const std::string& adUnitId, BannerAnchor anchor) {
    Record("CreateBanner", {adUnitId, Anchor(anchor)});
    std::lock_guard lock(mutex_);
    if (adUnitId.empty()) {
        ScheduleEventLocked(0, AdKind::Banner, AdEvent::LoadFailed, adUnitId, {},
                            {kAdErrorInvalidAdUnit, "Invalid ad unit id"});
        return;
    }
    BannerUnit& b = banners_[adUnitId];
    b = BannerUnit{};
    b.anchor = anchor;
    StartBannerLoadLocked(adUnitId);
}

void DesktopAdMediation::StartBannerLoadLocked(const std::string& adUnitId) {
    BannerUnit& b = banners_[adUnitId];
    // Numbers come from the shared sequence rather than a counter in the banner: after a destroy
    // and a create under the same id, such a counter would repeat and let an old answer through.
    const std::uint64_t generation = b.loadGeneration = nextSeq_++;
    b.refreshGeneration = nextSeq_++;  // a pending refresh gives way to this load
    b.loading = true;
    const AdUnitBehaviour& beh = options_.scenario.ForUnit(adUnitId);
    // Drawn even when the load is about to fail for being offline or uninitialised, so each banner
    // load uses up the same three random numbers.
    double latency = DrawLocked(beh.latencyMin, beh.latencyMax);
    const double fill = DrawLocked(0, 1);
    const double miss = DrawLocked(0, beh.noFillWeight + beh.networkErrorWeight + beh.silentWeight);
    AdError error;
    bool silent = false;
    if (!initialized_) {
        error = {kAdErrorNotInitialized, "The SDK is not initialised"};
        latency = 0;
    } else if (options_.online && !options_.online()) {
        error = {kAdErrorNoConnection, "No internet connection"};
        latency = 0;
    } else if (fill >= beh.fillRate) {
        if (miss < beh.noFillWeight) error = {kAdErrorNoFill, "No Fill"};
        else if (miss < beh.noFillWeight + beh.networkErrorWeight) error = {kAdErrorNetwork, "Network error"};
        else silent = true;
    }
    ScheduleLocked(latency, [this, adUnitId, generation, error, silent](Deliveries& out) {
        auto it = banners_.find(adUnitId);
        // The banner was destroyed, or a newer load has replaced this one; the older load then
        // ends without an event.
        if (it == banners_.end() || it->second.loadGeneration != generation) return;
        BannerUnit& banner = it->second;
        banner.loading = false;
        if (silent) {
            banner.state = "no answer";
        } else if (error.code != 0) {
            banner.state = error.message;
            EventLocked(out, AdKind::Banner, AdEvent::LoadFailed, adUnitId, {}, error);
        } else {
            banner.loaded = true;
            banner.state = "loaded";
            const AdInfo info = InfoLocked(adUnitId, "");
            EventLocked(out, AdKind::Banner, AdEvent::Loaded, adUnitId, info);
            EventLocked(out, AdKind::Banner, AdEvent::RevenuePaid, adUnitId, info);
        }
        // Follows failures and silence as well, so a banner created before initialisation tries
        // again after one refresh period.
        if (banner.autoRefresh) ScheduleBannerRefreshLocked(adUnitId);
    });
}

// The period counts from the end of a load: one finished at 1 with a period of 15 starts the next
// at 16. A period of zero or less means no refresh. A new call replaces the pending refresh.
void DesktopAdMediation::ScheduleBannerRefreshLocked(const std::string& adUnitId) {
    BannerUnit& b = banners_[adUnitId];
    const double period = options_.scenario.ForUnit(adUnitId).bannerRefresh;
    if (period <= 0) return;
    const std::uint64_t generation = b.refreshGeneration = nextSeq_++;
    ScheduleLocked(period, [this, adUnitId, generation](Deliveries&) {
        auto it = banners_.find(adUnitId);
        if (it == banners_.end() || it->second.refreshGeneration != generation || !it->second.autoRefresh) return;
        StartBannerLoadLocked(adUnitId);
    });
}

void DesktopAdMediation::DestroyBanner(const std::string& adUnitId) {
    Record("DestroyBanner", {adUnitId});
    std::lock_guard lock(mutex_);
    banners_.erase(adUnitId);  // pending loads and refreshes find it gone
}

void DesktopAdMediation::ShowBanner(const std::string& adUnitId) {
    Record("ShowBanner", {adUnitId});
    std::lock_guard lock(mutex_);
    if (auto it = banners_.find(adUnitId); it != banners_.end()) it->second.visible = true;
}

void DesktopAdMediation::HideBanner(const std::string& adUnitId) {
    Record("HideBanner", {adUnitId});
    std::lock_guard lock(mutex_);
    if (auto it = banners_.find(adUnitId); it != banners_.end()) it->second.visible = false;
}

void DesktopAdMediation::LoadBanner(const std::string& adUnitId) {
    Record("LoadBanner", {adUnitId});
    std::lock_guard lock(mutex_);
    // Replaces any load in flight, whose own answer is then never sent; an id without a banner is
    // ignored.
    if (banners_.count(adUnitId)) StartBannerLoadLocked(adUnitId);
}

void DesktopAdMediation::StartBannerAutoRefresh(const std::string& adUnitId) {
    Record("StartBannerAutoRefresh", {adUnitId});
    std::lock_guard lock(mutex_);
    auto it = banners_.find(adUnitId);
    if (it == banners_.end() || it->second.autoRefresh) return;
    it->second.autoRefresh = true;
    // A load in flight schedules the refresh itself when it ends, as it finds autoRefresh set.
    if (!it->second.loading) ScheduleBannerRefreshLocked(adUnitId);
}

void DesktopAdMediation::StopBannerAutoRefresh(const std::string& adUnitId) {
    Record("StopBannerAutoRefresh", {adUnitId});
    std::lock_guard lock(mutex_);
    auto it = banners_.find(adUnitId);
    if (it == banners_.end()) return;
    it->second.autoRefresh = false;
    // Drops the pending refresh. A load already in flight still completes, but schedules no
    // further one.
    it->second.refreshGeneration = nextSeq_++;
}

void DesktopAdMediation::SetBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                                 const std::string& value) {
    Record("SetBannerExtraParameter", {adUnitId, key, value});
    std::lock_guard lock(mutex_);
    auto it = banners_.find(adUnitId);
    if (it == banners_.end()) return;
    it->second.extras[key] = value;
    // Any other value turns the full-width layout off, and the next layout query already shows the
    // change.
    if (key == "adaptive_banner") it->second.adaptive = value == "True" || value == "true";
}

// Pixels from the top left corner, y downwards. At density 1.5 a banner that is not adaptive is
// 480 by 75; on a 1080 by 1920 screen BottomCenter puts it at x 300, y 1845. The centred columns
// keep the x worked out before the switch.
BannerLayout DesktopAdMediation::LayoutLocked(const BannerUnit& b) const {
    const float d = options_.scenario.density;
    const float w = b.adaptive ? options_.screenWidth : std::min(options_.screenWidth, 320.f * d);
    const float h = 50.f * d;
    const float sw = options_.screenWidth, sh = options_.screenHeight;
    float x = (sw - w) / 2, y = 0;
    switch (b.anchor) {
        case BannerAnchor::TopLeft: x = 0; y = 0; break;
        case BannerAnchor::TopCenter: y = 0; break;
        case BannerAnchor::TopRight: x = sw - w; y = 0; break;
        case BannerAnchor::Centered: y = (sh - h) / 2; break;
        case BannerAnchor::CenterLeft: x = 0; y = (sh - h) / 2; break;
        case BannerAnchor::CenterRight: x = sw - w; y = (sh - h) / 2; break;
        case BannerAnchor::BottomLeft: x = 0; y = sh - h; break;
        case BannerAnchor::BottomCenter: y = sh - h; break;
        case BannerAnchor::BottomRight: x = sw - w; y = sh - h; break;
    }
    return {x, y, w, h};
}

// A banner that is hidden or not yet loaded has a layout too; an unknown id gives a default one.
BannerLayout DesktopAdMediation::GetBannerLayout(const std::string& adUnitId) {
    Record("GetBannerLayout", {adUnitId});
    std::lock_guard lock(mutex_);
    auto it = banners_.find(adUnitId);
    return it == banners_.end() ? BannerLayout{} : LayoutLocked(it->second);
}

float DesktopAdMediation::ScreenDensity() {
    Record("ScreenDensity", {});
    return options_.scenario.density;
}

// Needs a loaded banner but does not ask whether it is visible. Collapsed follows a second after
// Expanded and is sent even if the banner has been destroyed by then.
void DesktopAdMediation::PressBanner(const std::string& adUnitId) {
    std::lock_guard lock(mutex_);
    auto it = banners_.find(adUnitId);
    if (it == banners_.end() || !it->second.loaded) return;
    const AdInfo info = InfoLocked(adUnitId, "");
    ScheduleEventLocked(0, AdKind::Banner, AdEvent::Clicked, adUnitId, info);
    ScheduleEventLocked(0, AdKind::Banner, AdEvent::Expanded, adUnitId, info);
    ScheduleEventLocked(1.0, AdKind::Banner, AdEvent::Collapsed, adUnitId, info);
}

// ---- what is on screen ------------------------------------------------------

AdPresentation DesktopAdMediation::Presentation() {
    std::lock_guard lock(mutex_);
    AdPresentation p;
    p.screenWidth = options_.screenWidth;
    p.screenHeight = options_.screenHeight;
    if (showing_) {
        // Goes below zero while a finished ad waits for PressClose, hence the clamp to zero
        // further down.
        const double remaining = showing_->start + showing_->length - NowLocked();
        p.fullScreen = AdPresentation::FullScreen{showing_->kind, showing_->adUnitId, showing_->info.placement,
                                                  showing_->info.networkName, showing_->length,
                                                  std::max(0.0, remaining)};
    }
    for (const auto& [id, b] : banners_) {
        if (b.visible && b.loaded)
            p.banners.push_back({id, options_.scenario.ForUnit(id).network, LayoutLocked(b)});
        // Every banner appears in this list, including those hidden or not loaded that the list of
        // drawn banners leaves out.
        p.units.push_back({AdKind::Banner, id, std::string(b.visible ? "shown, " : "hidden, ") + b.state});
    }
    for (const auto& [key, u] : units_) p.units.push_back({key.first, key.second, u.state});
    p.debuggerShown = debuggerShown_;
    p.consentFormShown = consentForm_ != nullptr;
    p.lastEvents.assign(lastEvents_.begin(), lastEvents_.end());
    return p;
}

}  // namespace engine::platform
