#pragma once
// The ad-mediation SDK on the desktop: a real little ad server in-process.
// Loads take a latency from the scenario and fill, miss (no fill, network
// error) or never answer (silent) by its odds, drawn from a seeded generator;
// a shown full-screen ad is on screen for its length, pays its revenue and,
// for rewarded ads, grants the reward by the scenario's timing; a banner
// reloads every refresh period while it exists. Without a network route
// (the `online` option) loads fail with kAdErrorNoConnection.
//
// Delivery: Threaded runs one SDK thread that delivers on the wall clock (the
// game); Stepped keeps a virtual clock that only Advance moves, delivering
// what is due on a separate thread that Advance joins, so tests see real
// cross-thread delivery, deterministically.
//
// With `autoClose` (headless) a shown ad closes itself after its length and
// the consent form answers as soon as it opened; otherwise the player closes
// the ad with PressClose once the count-down ran out, and the form with
// PressConsentChoice (the placeholder view does both). Every call is recorded with its
// arguments and thread.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/AdMediation.h"
#include "engine/platform/AdScenario.h"

namespace engine::platform {

/// One SDK call as recorded.
struct AdCall {
    std::string name;
    std::vector<std::string> args;
    std::thread::id thread;
};

/// What the SDK has on screen, for the placeholder view.
struct AdPresentation {
    struct FullScreen {
        AdKind kind = AdKind::Interstitial;
        std::string adUnitId;
        std::string placement;
        std::string network;
        double length = 0;
        /// Seconds until the close button works.
        double remaining = 0;
    };
    struct Banner {
        std::string adUnitId;
        std::string network;
        BannerLayout layout;
    };
    struct UnitLine {
        AdKind kind = AdKind::Interstitial;
        std::string adUnitId;
        std::string state;
    };
    std::optional<FullScreen> fullScreen;
    std::vector<Banner> banners;
    bool debuggerShown = false;
    /// The consent form is open and waits for the player's choice.
    bool consentFormShown = false;
    std::vector<UnitLine> units;
    std::vector<std::string> lastEvents;
    float screenWidth = 0, screenHeight = 0;
};

class DesktopAdMediation final : public IAdMediation {
public:
    enum class Mode { Threaded, Stepped };
    struct Options {
        Mode mode = Mode::Threaded;
        AdScenario scenario;
        /// Whether the device has a network route (empty: always).
        std::function<bool()> online;
        bool autoClose = true;
        float screenWidth = 540, screenHeight = 960;
        /// How many of the latest calls Calls() keeps. Tests read long records;
        /// the game's own SDK keeps a short one (it polls readiness for hours).
        std::size_t callsKept = 20000;
    };
    /// The record the platform's own SDK (the game's) keeps.
    static constexpr std::size_t kGameCallsKept = 64;

    explicit DesktopAdMediation(Options options);
    ~DesktopAdMediation() override;
    DesktopAdMediation(const DesktopAdMediation&) = delete;
    DesktopAdMediation& operator=(const DesktopAdMediation&) = delete;

    void SetUserId(const std::string& userId) override;
    void Initialize() override;
    bool IsInitialized() override;
    AdHandlerId AddInitializedHandler(InitializedHandler handler) override;
    AdSdkConfiguration Configuration() override;
    AdHandlerId Subscribe(AdKind kind, AdEvent event, EventHandler handler) override;
    void Unsubscribe(AdHandlerId id) override;
    void ShowConsentFlowForExistingUser(ConsentFormHandler onDone) override;
    void ShowMediationDebugger() override;
    void CreateBanner(const std::string& adUnitId, BannerAnchor anchor) override;
    void DestroyBanner(const std::string& adUnitId) override;
    void ShowBanner(const std::string& adUnitId) override;
    void HideBanner(const std::string& adUnitId) override;
    void LoadBanner(const std::string& adUnitId) override;
    void StartBannerAutoRefresh(const std::string& adUnitId) override;
    void StopBannerAutoRefresh(const std::string& adUnitId) override;
    void SetBannerExtraParameter(const std::string& adUnitId, const std::string& key, const std::string& value) override;
    BannerLayout GetBannerLayout(const std::string& adUnitId) override;
    float ScreenDensity() override;
    void Load(AdKind kind, const std::string& adUnitId) override;
    bool IsReady(AdKind kind, const std::string& adUnitId) override;
    void Show(AdKind kind, const std::string& adUnitId, const std::string& placement = "",
              const std::string& customData = "") override;

    // Stepped mode: moves the virtual clock and delivers what fell due, on a
    // separate thread, before returning. Refused (logged) in threaded mode.
    void Advance(double seconds);
    /// The SDK's clock: virtual seconds (stepped) or seconds since start (threaded).
    double Now();

    // The player, through the placeholder view.
    /// Closes the full-screen ad when its count-down has run out; true when it closed.
    bool PressClose();
    /// A tap on the full-screen ad (a click).
    void PressAd();
    /// A tap on a banner: a click, the landing page opening and, a second later, closing.
    void PressBanner(const std::string& adUnitId);
    void HideMediationDebugger();
    /// Closes the open consent form with the player's choice; false when none is open.
    bool PressConsentChoice(bool accept);
    /// Whether ads shown from now on close by themselves after their length.
    void SetAutoClose(bool autoClose);

    AdPresentation Presentation();
    /// The latest calls (up to Options::callsKept), oldest first.
    std::vector<AdCall> Calls();
    void ClearCalls();
    /// Threaded mode: the id of the SDK thread (tests check where handlers ran).
    std::thread::id SdkThreadId();

private:
    struct Unit;
    struct BannerUnit;
    struct Showing;
    struct HandlerEntry;
    using Deliveries = std::vector<std::function<void()>>;

    void Record(std::string name, std::vector<std::string> args);
    void NoteLocked(std::string line);
    // Everything below with "Locked" runs with mutex_ held.
    void ScheduleLocked(double delay, std::function<void(Deliveries&)> fire);
    void EventLocked(Deliveries& out, AdKind kind, AdEvent event, const std::string& adUnitId, AdInfo info,
                     AdError error = {}, AdReward reward = {});
    void ScheduleEventLocked(double delay, AdKind kind, AdEvent event, const std::string& adUnitId, AdInfo info,
                             AdError error = {});
    AdInfo InfoLocked(const std::string& adUnitId, const std::string& placement);
    double NowLocked() const;
    double WallSeconds() const;
    double DrawLocked(double min, double max);
    void StartLoadLocked(AdKind kind, const std::string& adUnitId);
    void StartBannerLoadLocked(const std::string& adUnitId);
    void ScheduleBannerRefreshLocked(const std::string& adUnitId);
    void CloseShowingLocked(Deliveries& out);
    BannerLayout LayoutLocked(const BannerUnit& banner) const;
    void Deliver(const AdEventArgs& args);
    void RunDue(double until);
    void WorkerLoop(std::stop_token st);

    Options options_;
    std::mutex mutex_;
    std::condition_variable_any wake_;
    std::mt19937_64 rng_;
    std::uint64_t nextSeq_ = 1;
    std::uint64_t nextHandler_ = 1;
    double virtualNow_ = 0;
    std::chrono::steady_clock::time_point start_;
    // A fast run's loop time when the threaded SDK first read it (see NowLocked).
    mutable double loopStart_ = -1;
    // Due time and order of scheduling -> what happens then (run with mutex_ held).
    std::map<std::pair<double, std::uint64_t>, std::function<void(Deliveries&)>> timed_;
    std::vector<std::shared_ptr<HandlerEntry>> handlers_;
    std::vector<std::pair<AdHandlerId, InitializedHandler>> initHandlers_;
    std::map<std::pair<AdKind, std::string>, Unit> units_;
    std::map<std::string, BannerUnit> banners_;
    std::unique_ptr<Showing> showing_;
    std::deque<std::string> lastEvents_;
    std::deque<AdCall> calls_;
    std::string userId_;
    bool initStarted_ = false;
    bool initialized_ = false;
    bool debuggerShown_ = false;
    std::unique_ptr<ConsentFormHandler> consentForm_;  // open, waiting for the player
    std::optional<bool> consentAccepted_;
    std::mutex advanceMutex_;  // one Advance at a time
    std::jthread worker_;
    std::thread::id workerId_;
};

}  // namespace engine::platform
