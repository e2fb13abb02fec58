/*
 * Puts recording controllers beneath the real facade, so a test can compare the calls it
 * forwarded, as text and in order. SetUp clears the log and the static state, then registers the
 * facade's template, whose `authored` hook has to be set before the facade is first requested.
 * From there a test takes one of two ways: Ready() plants a network and the finished flags
 * directly, while WithNetwork() leaves the work to Initialize, which finds the network through
 * `networkSource`. The facade, its callbacks and the log outlive a single test, so the statics are
 * reset on both sides of it.
 */
#pragma once
// The facade over a network manager of recording format controllers: every
// call that reaches a controller is written to `calls`, and each controller's
// readiness and close answers are set by the test. On top of the services'
// fixture (save store, analytics, attribution and remote-configuration doubles).
#include <functional>
#include <string>
#include <vector>

#include "ads/facade/AdLoadingOverlay.h"
#include "ads/facade/OrvanAdsManager.h"
#include "ads/facade/OrvanAdsManagerCallbacks.h"
#include "ads/formats/AdFormatHost.h"
#include "ads/network/AbstractNetworkAdsManager.h"
#include "ads/tracking/HandleOrvanAdsManagerTrackingEvent.h"
#include "engine/core/GameObject.h"
#include "engine/platform/DesktopAdMediation.h"
#include "engine/platform/Platform.h"
#include "game/ads/AdsConfigFixture.h"

namespace facadetest {

using namespace OrvanGames::OrvanAdsManager::API;
using OrvanGames::OrvanAdsManager::Tracking::HandleOrvanAdsManagerTrackingEvent;

// A static inside an inline function is one object for the whole program, so the test files that
// include this header share a single log. Clear it before counting.
inline std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}
// Compares the whole text, arguments included: "ShowBanner(101,plain)" does not count a
// collapsible banner for the same placement.
inline int Count(const std::string& call) {
    int n = 0;
    for (auto& c : Calls()) n += c == call;
    return n;
}

class RecBanner final : public BannerAdComponent {
public:
    // Tests may set this directly to pretend a banner is up without leaving a call in the log.
    bool opened = false;
    void ShowBanner(const std::string& p, bool collapsible, BannerSize, BannerPosition) override {
        // Size and position are not recorded. An empty placement leaves nothing before the comma,
        // which gives "ShowBanner(,plain)".
        Calls().push_back("ShowBanner(" + p + "," + (collapsible ? "collapsible" : "plain") + ")");
        opened = true;
    }
    void HideBanner() override {
        Calls().push_back("HideBanner");
        opened = false;
    }
    bool IsBannerOpened() const override { return opened; }
    void ToggleAutoRefreshBanner(bool) override { Calls().push_back("ToggleAutoRefreshBanner"); }
    void ManualRefreshBanner() override { Calls().push_back("ManualRefreshBanner"); }
};

/// Shared shape of the full-screen fakes: ready after a load when `fills`, and
/// the close answered at once when `closes`.
struct FullScreenBehaviour {
    bool ready = false;
    bool fills = true;
    bool closes = true;
};

class RecOpenAd final : public OpenAdComponent {
public:
    FullScreenBehaviour b;
    void PreloadOpenAd() override {
        Calls().push_back("PreloadOpenAd");
        // A load can only add readiness: with `fills` off, an ad that is already ready stays
        // ready.
        b.ready = b.ready || b.fills;
    }
    void LoadOpenAd(const std::string& p) override {
        Calls().push_back("LoadOpenAd(" + p + ")");
        b.ready = b.ready || b.fills;
    }
    void ShowOpenAd(const std::string& p, std::function<void()> onClosed) override {
        Calls().push_back("ShowOpenAd(" + p + ")");
        // Readiness is cleared before the callback, so code that runs on close already finds the
        // ad used up.
        b.ready = false;
        // With `closes` off the callback is dropped rather than kept, so a test cannot deliver the
        // close later.
        if (b.closes && onClosed) onClosed();
    }
    bool IsOpenAdReadyToShow() override { return b.ready; }
    // Stays false even while a close is being withheld, so the facade gets no hint from here that
    // an ad is on screen.
    bool IsShowingOpenAd() const override { return false; }
};

class RecInterstitial final : public InterstitialAdComponent {
public:
    FullScreenBehaviour b;
    void ResetInterstitialAdData() override {}
    void LoadInterstitial(const std::string& p) override {
        Calls().push_back("LoadInterstitial(" + p + ")");
        b.ready = b.ready || b.fills;
    }
    void ShowInterstitial(const std::string& p, std::function<void()> onClosed, float) override {
        Calls().push_back("ShowInterstitial(" + p + ")");
        b.ready = false;
        if (b.closes && onClosed) onClosed();
    }
    bool IsInterstitialReadyToShow(const std::string&) override { return b.ready; }
    // The fake never holds an interstitial back for time, so a false seen through the facade comes
    // from the facade's own guard.
    bool HasEnoughTimePassedSinceLastInter() override { return true; }
    void ResetTimeBetweenInterCountDown() override { Calls().push_back("ResetTimeBetweenInterCountDown"); }
    bool IsShowingInter() const override { return false; }
};

class RecRewarded final : public RewardedAdComponent {
public:
    FullScreenBehaviour b;
    void PreloadRewardedAds() override {
        Calls().push_back("PreloadRewardedAds");
        b.ready = b.ready || b.fills;
    }
    // Unlike the interstitial fake, this load leaves readiness alone; only the preload or the test
    // itself sets it.
    void LoadReward(const std::string& p) override { Calls().push_back("LoadReward(" + p + ")"); }
    void ShowRewarded(const std::string& p, std::function<void(bool)> cb, float) override {
        Calls().push_back("ShowRewarded(" + p + ")");
        // The reward is granted at once, whatever `closes` says. A false reaching the test
        // therefore came from the facade's refusal.
        if (cb) cb(true);
    }
    bool IsRewardedReadyToShow(const std::string&) override { return b.ready; }
    bool IsShowingRewarded() const override { return false; }
};

class RecNetwork final : public AbstractNetworkAdsManager {
public:
    bool initAtOnce = true;
    void Initialize() override {
        Calls().push_back("Initialize");
        // The facade waits for this flag. With `initAtOnce` off nothing here ever sets it, which
        // is how the time-out is tested.
        if (initAtOnce) InitCompleted = true;
    }
    void OpenDebuggerMenu() override { Calls().push_back("OpenDebuggerMenu"); }
};

class FacadeTest : public adstest::AdsConfigTest {
protected:
    void SetUp() override {
        AdsConfigTest::SetUp();
        Calls().clear();
        Reset();
        engine::Resources::RegisterTemplate(OrvanAdsManager::resourcePath, [this](engine::GameObject& root) {
            auto* f = root.AddComponent<OrvanAdsManager>();
            // `authored` is read when a facade is built, not when the template is registered, so a
            // test body can still set it after SetUp.
            if (authored) authored(*f);
        });
        RegisterAdsFacadeTemplates();  // the overlay and the backdrop (the facade's own stays the test's)
        ThreadDispatcher::Install();
        InstallSdk(1.f);
    }
    /// A stepped ad SDK (no thread of its own) with the given screen density.
    void InstallSdk(float density) {
        engine::platform::DesktopAdMediation::Options o;
        o.mode = engine::platform::DesktopAdMediation::Mode::Stepped;
        o.scenario.density = density;
        engine::platform::Platform::InstallAdMediation(std::make_shared<engine::platform::DesktopAdMediation>(std::move(o)));
    }
    void TearDown() override {
        // The engine goes down before the statics are reset, so nothing its shutdown still does
        // can mark the fresh state.
        engine.reset();
        Reset();
        AdsConfigTest::TearDown();
    }
    static void Reset() {
        OrvanAdsManager::ResetForTests();
        HandleOrvanAdsManagerTrackingEvent::ResetForTests();
        OrvanAdsManagerCallbacks::ClearAll();
        AdFormatHost::ResetForTests();
    }

    /// The network of recording controllers.
    RecNetwork* MakeNetwork() {
        auto* go = engine::GameObject::Create("RecNetwork");
        net = go->AddComponent<RecNetwork>();
        // The controllers sit on the same object as the network, so destroying that object removes
        // them all. The fixture's pointers are then stale until the next MakeNetwork().
        net->adComponents.bannerAd = banner = go->AddComponent<RecBanner>();
        net->adComponents.openAd = openAd = go->AddComponent<RecOpenAd>();
        net->adComponents.interstitialAd = inter = go->AddComponent<RecInterstitial>();
        net->adComponents.rewardedAd = rewarded = go->AddComponent<RecRewarded>();
        return net;
    }
    /// A facade already past start-up over the recording network (no routine run).
    OrvanAdsManager* Ready() {
        // A repeated call within a test gets the same facade with a new network. The two flags are
        // put back, but designer settings changed earlier stay changed.
        f = OrvanAdsManager::Instance();
        f->activeAdsManager = MakeNetwork();
        f->isInitialized = true;
        f->isAdRemoved = false;
        return f;
    }
    /// A facade whose start-up takes the recording network.
    OrvanAdsManager* WithNetwork() {
        f = OrvanAdsManager::Instance();
        MakeNetwork();
        // The source captures a copy of the pointer, so it goes on naming this network even if
        // `net` is later replaced.
        RecNetwork* n = net;
        f->networkSource = [n] { return n; };
        return f;
    }
    static void DisablePlacement(const std::string& placement) {
        RemoteConfigAdData d;
        // std::stoi throws on text that does not start with a number, so pass numeric ids only.
        d.placementID = std::stoi(placement);
        d.show = false;
        AdsRemoteConfigManager::configData[placement] = d;
    }

    // Also runs for a further copy made from the same template, not just for the first facade.
    std::function<void(OrvanAdsManager&)> authored;
    OrvanAdsManager* f = nullptr;
    RecNetwork* net = nullptr;
    RecBanner* banner = nullptr;
    RecOpenAd* openAd = nullptr;
    RecInterstitial* inter = nullptr;
    RecRewarded* rewarded = nullptr;
};

}  // namespace facadetest
