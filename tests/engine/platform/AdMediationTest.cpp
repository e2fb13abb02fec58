// The desktop ad SDK's contract, in stepped mode: what the ad layer relies on.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/AdScenario.h"
#include "engine/platform/DesktopAdMediation.h"
#include "engine/platform/Platform.h"

namespace engine::platform {
namespace {

// One delivered event, flattened into its own copy of the strings, so a test can look at it after
// the callback's arguments are gone.
struct Seen {
    AdKind kind;
    AdEvent event;
    std::string unit;
    std::string error;
    // Taken inside the handler, so it names the thread that ran the delivery, not the one that
    // called Load or Show.
    std::thread::id thread;
};

// A stepped SDK, initialised, recording every event of every format.
class AdSdk {
public:
    // The recorder subscribes before Initialize so that no event can come before it. The clock
    // then moves by exactly initDelay, so a test starts with an initialised SDK whose time stands
    // at 0.1.
    explicit AdSdk(AdUnitBehaviour unit = {}, bool online = true, std::uint64_t seed = 3) : online_(online) {
        DesktopAdMediation::Options o;
        o.mode = DesktopAdMediation::Mode::Stepped;
        o.scenario.seed = seed;
        o.scenario.initDelay = 0.1;
        o.scenario.defaults = unit;
        // Asks the flag afresh at each check, so SetOnline changes the answer for an SDK that is
        // already running.
        o.online = [this] { return online_.load(); };
        sdk = std::make_unique<DesktopAdMediation>(std::move(o));
        // Casts the numbers 0 to 3 and 0 to 9 to the enums, 40 subscriptions in all. An enumerator
        // with a value past these bounds would go unrecorded, and the tests that expect silence
        // would not notice it.
        for (int k = 0; k <= 3; ++k)
            for (int e = 0; e <= 9; ++e)
                sdk->Subscribe(static_cast<AdKind>(k), static_cast<AdEvent>(e), [this](const AdEventArgs& a) {
                    // Handlers run on the SDK's thread while the test thread drains the list, so
                    // both sides take this lock.
                    std::lock_guard lock(mutex_);
                    seen_.push_back({a.kind, a.event, a.adUnitId, a.error.message, std::this_thread::get_id()});
                });
        sdk->Initialize();
        sdk->Advance(0.1);
    }
    // Copies and clears under one lock, so an event arriving meanwhile lands either in this result
    // or in the next one, and in neither case is lost or seen twice.
    std::vector<Seen> Take() {
        std::lock_guard lock(mutex_);
        auto out = seen_;
        seen_.clear();
        return out;
    }
    // Drains through Take, so a second call reports just what came after the first.
    std::vector<AdEvent> Events() {
        std::vector<AdEvent> out;
        for (const auto& s : Take()) out.push_back(s.event);
        return out;
    }
    void SetOnline(bool on) { online_ = on; }

    std::unique_ptr<DesktopAdMediation> sdk;

private:
    // Atomic because the test thread may flip it while the SDK reads it from a thread of its own.
    std::atomic<bool> online_;
    std::mutex mutex_;
    std::vector<Seen> seen_;
};

// Builds a unit with fixed timing: equal latency bounds make a load answer exactly 0.5 after the
// call, and a shown ad lasts 3. The weights matter when the fill roll misses: Unit(1, 1, 0, 0)
// fills each time despite its no-fill weight, while Unit(0, 1, 0, 0) gives "No Fill" each time.
AdUnitBehaviour Unit(double fill, double noFill, double networkError, double silent) {
    AdUnitBehaviour b;
    b.fillRate = fill;
    b.noFillWeight = noFill;
    b.networkErrorWeight = networkError;
    b.silentWeight = silent;
    b.latencyMin = 0.5;
    b.latencyMax = 0.5;
    b.adLength = 3;
    return b;
}

// The formats that go through Load and Show. Banners are left out because they are made with
// CreateBanner and refresh themselves.
const AdKind kFullScreen[] = {AdKind::Interstitial, AdKind::AppOpen, AdKind::Rewarded};

// Steps to just short of the latency (0.4 of 0.5), then onto it. An answer given inside Load, or
// too early, is caught by the empty checks, and a late one by the comparison of events.
TEST(AdMediationStepped, LoadOutcomesGiveTheirCallbacksAfterTheLatencyAndNeverInsideTheCall) {
    struct Case {
        const char* name;
        AdUnitBehaviour unit;
        std::vector<AdEvent> events;
        std::string error;
        bool ready;
    };
    const Case cases[] = {
        {"fill", Unit(1, 1, 0, 0), {AdEvent::Loaded}, "", true},
        {"no fill", Unit(0, 1, 0, 0), {AdEvent::LoadFailed}, "No Fill", false},
        {"network error", Unit(0, 0, 1, 0), {AdEvent::LoadFailed}, "Network error", false},
        {"silent", Unit(0, 0, 0, 1), {}, "", false},
    };
    for (const Case& c : cases) {
        for (AdKind kind : kFullScreen) {
            SCOPED_TRACE(std::string(c.name) + " " + ToString(kind));
            AdSdk t(c.unit);
            // Throws away anything recorded while the SDK was set up, so the checks below see this
            // load alone.
            t.Take();
            t.sdk->Load(kind, "unit-a");
            EXPECT_TRUE(t.Take().empty()) << "nothing inside the call";
            t.sdk->Advance(0.4);
            EXPECT_TRUE(t.Take().empty()) << "nothing before the latency";
            t.sdk->Advance(0.1);
            // Read straight after Advance with no waiting: these tests rely on Advance returning
            // once the events that fell due have been delivered.
            auto seen = t.Take();
            std::vector<AdEvent> events;
            for (const auto& s : seen) events.push_back(s.event);
            EXPECT_EQ(events, c.events);
            // The silent case has no event to inspect. There the empty list and the false IsReady
            // below are the whole result.
            if (!seen.empty()) {
                EXPECT_EQ(seen[0].error, c.error);
                EXPECT_EQ(seen[0].kind, kind);
                EXPECT_EQ(seen[0].unit, "unit-a");
                EXPECT_NE(seen[0].thread, std::this_thread::get_id()) << "delivered from the SDK's thread";
            }
            EXPECT_EQ(t.sdk->IsReady(kind, "unit-a"), c.ready);
        }
    }
}

TEST(AdMediationStepped, ShowRunsDisplayedRevenueThenExactlyOneHiddenAndConsumesReadiness) {
    for (AdKind kind : kFullScreen) {
        SCOPED_TRACE(ToString(kind));
        AdUnitBehaviour u = Unit(1, 1, 0, 0);
        u.rewardTiming = RewardTiming::BeforeHidden;
        AdSdk t(u);
        bool readyAtLoaded = false;
        // Asks for readiness from inside the delivery, because a check made after Advance could
        // not tell whether the unit became ready before or after its event.
        t.sdk->Subscribe(kind, AdEvent::Loaded, [&](const AdEventArgs&) { readyAtLoaded = t.sdk->IsReady(kind, "u"); });
        t.sdk->Load(kind, "u");
        t.sdk->Advance(0.5);
        EXPECT_TRUE(readyAtLoaded) << "ready before the loaded event";
        t.Take();
        // The ad must be used up by the call itself, although its reports wait for the next
        // Advance. Otherwise a second Show in between would find the unit still ready.
        t.sdk->Show(kind, "u", "300");
        EXPECT_FALSE(t.sdk->IsReady(kind, "u")) << "a show consumes readiness";
        EXPECT_TRUE(t.Take().empty());
        // A step of zero moves no time but delivers what is already due, here the two reports of
        // the show.
        t.sdk->Advance(0);
        EXPECT_EQ(t.Events(), (std::vector<AdEvent>{AdEvent::Displayed, AdEvent::RevenuePaid}));
        t.sdk->Advance(3);
        std::vector<AdEvent> end{AdEvent::Hidden};
        // Just the rewarded format earns a reward, and with BeforeHidden it must come ahead of
        // Hidden in the same step.
        if (kind == AdKind::Rewarded) end.insert(end.begin(), AdEvent::RewardReceived);
        EXPECT_EQ(t.Events(), end);
        t.sdk->Advance(60);
        EXPECT_TRUE(t.Take().empty()) << "one show, one end";
        // No Load came in between, so this show has nothing to use and must fail.
        t.sdk->Show(kind, "u");
        t.sdk->Advance(0);
        auto again = t.Take();
        ASSERT_EQ(again.size(), 1u);
        EXPECT_EQ(again[0].event, AdEvent::DisplayFailed) << "a consumed ad cannot be shown twice";
    }
}

// A silent close: the ad goes away at its end, yet no Hidden (nor an after-
// hidden reward) is ever sent; the SDK is free for the next ad.
TEST(AdMediationStepped, ASilentCloseEndsTheAdWithoutAnyReport) {
    // Never is left out, as it has no reward to tell apart. The two timings differ here: a reward
    // due before the close is still sent, while one tied to Hidden is lost along with it.
    for (RewardTiming timing : {RewardTiming::BeforeHidden, RewardTiming::AfterHidden}) {
        AdUnitBehaviour u = Unit(1, 1, 0, 0);
        u.silentClose = 1;
        u.rewardTiming = timing;
        AdSdk t(u);
        t.sdk->Load(AdKind::Rewarded, "u");
        t.sdk->Advance(0.5);
        // Loaded before the rewarded ad is shown, so that at the end nothing but an occupied
        // screen could stop the interstitial.
        t.sdk->Load(AdKind::Interstitial, "i");
        t.sdk->Advance(0.5);
        t.Take();
        t.sdk->Show(AdKind::Rewarded, "u");
        t.sdk->Advance(0);
        EXPECT_EQ(t.Events(), (std::vector<AdEvent>{AdEvent::Displayed, AdEvent::RevenuePaid}));
        // Far past the ad length of 3, so a Hidden or a reward that was merely late would show up
        // too.
        t.sdk->Advance(60);
        std::vector<AdEvent> rest = t.Events();
        std::vector<AdEvent> expected;
        if (timing == RewardTiming::BeforeHidden) expected.push_back(AdEvent::RewardReceived);  // earned while on screen
        EXPECT_EQ(rest, expected);
        t.sdk->Show(AdKind::Interstitial, "i");
        t.sdk->Advance(0);
        EXPECT_EQ(t.Events(), (std::vector<AdEvent>{AdEvent::Displayed, AdEvent::RevenuePaid}))
            << "the silently closed ad no longer holds the screen";
    }
}

// A show with no ad behind it must still answer, with one event and some error text. A caller
// waiting for the end of the show would otherwise wait for ever. The wording of the text is left
// open.
TEST(AdMediationStepped, ShowOfANotReadyUnitGivesDisplayFailed) {
    for (AdKind kind : kFullScreen) {
        AdSdk t(Unit(1, 1, 0, 0));
        t.Take();
        t.sdk->Show(kind, "never-loaded");
        EXPECT_TRUE(t.Take().empty());
        t.sdk->Advance(0);
        auto seen = t.Take();
        ASSERT_EQ(seen.size(), 1u) << ToString(kind);
        EXPECT_EQ(seen[0].event, AdEvent::DisplayFailed);
        EXPECT_FALSE(seen[0].error.empty());
    }
}

// With length 3 and reward delay 0.5, a show at time 0 ends at 3 and the AfterHidden reward comes
// at 3.5. The second step also proves that the other two timings send nothing further.
TEST(AdMediationStepped, RewardTimingFollowsTheScenario) {
    struct Case {
        RewardTiming timing;
        std::vector<AdEvent> atEnd;
        std::vector<AdEvent> afterDelay;
    };
    const Case cases[] = {{RewardTiming::BeforeHidden, {AdEvent::RewardReceived, AdEvent::Hidden}, {}},
                          {RewardTiming::AfterHidden, {AdEvent::Hidden}, {AdEvent::RewardReceived}},
                          {RewardTiming::Never, {AdEvent::Hidden}, {}}};
    for (const Case& c : cases) {
        AdUnitBehaviour u = Unit(1, 1, 0, 0);
        u.rewardTiming = c.timing;
        u.rewardDelay = 0.5;
        AdSdk t(u);
        t.sdk->Load(AdKind::Rewarded, "r");
        t.sdk->Advance(0.5);
        t.sdk->Show(AdKind::Rewarded, "r");
        t.sdk->Advance(0);
        t.Take();
        t.sdk->Advance(3);
        EXPECT_EQ(t.Events(), c.atEnd);
        t.sdk->Advance(0.5);
        EXPECT_EQ(t.Events(), c.afterDelay);
    }
}

TEST(AdMediationStepped, OfflineLoadsFailWithNoConnection) {
    AdSdk t(Unit(1, 1, 0, 0), /*online=*/false);
    t.Take();
    for (AdKind kind : kFullScreen) t.sdk->Load(kind, "u");
    t.sdk->CreateBanner("b", BannerAnchor::BottomCenter);
    // Zero time is enough: an offline load fails at once and does not wait out the 0.5 latency
    // that an online one takes.
    t.sdk->Advance(0);
    auto seen = t.Take();
    // Three full-screen loads and one banner, one failure each.
    ASSERT_EQ(seen.size(), 4u);
    for (const auto& s : seen) {
        EXPECT_EQ(s.event, AdEvent::LoadFailed);
        EXPECT_EQ(s.error, "No internet connection");
    }
    // The same SDK recovers, so the connection is asked about again for later loads and not
    // remembered from the first.
    t.SetOnline(true);
    t.sdk->Load(AdKind::Interstitial, "u");
    t.sdk->Advance(0.5);
    EXPECT_EQ(t.Events(), std::vector<AdEvent>{AdEvent::Loaded}) << "back online, loads fill again";
}

// Runs a chain driven by handlers alone: Loaded shows the ad, and Hidden loads the next. A round
// takes 0.5 + 3 = 3.5, so three rounds end at 10.5, well within the single step of 30. If the SDK
// held a plain lock while calling handlers, the calls back into it would hang here.
TEST(AdMediationStepped, AHandlerThatCallsBackIntoTheSdkDoesNotDeadlock) {
    AdSdk t(Unit(1, 1, 0, 0));
    int loads = 0;
    t.sdk->Subscribe(AdKind::Interstitial, AdEvent::Loaded, [&](const AdEventArgs& a) {
        ++loads;
        EXPECT_TRUE(t.sdk->IsReady(AdKind::Interstitial, a.adUnitId));
        t.sdk->Show(AdKind::Interstitial, a.adUnitId);  // from inside delivery
    });
    t.sdk->Subscribe(AdKind::Interstitial, AdEvent::Hidden, [&](const AdEventArgs& a) {
        // The count stands at 3 by the third Hidden, so no fourth load is asked for and the chain
        // stops by itself.
        if (loads < 3) t.sdk->Load(AdKind::Interstitial, a.adUnitId);
    });
    t.sdk->Load(AdKind::Interstitial, "chain");
    t.sdk->Advance(30);
    EXPECT_EQ(loads, 3);
}

// Latencies of 0.1 to 2.0 against steps of 0.25 make loads of the four units overlap, so the order
// of answers depends on the seed as well as their outcomes. The silent weight is 0, since a load
// without an answer would leave nothing in the log.
TEST(AdMediationStepped, TheSameSeedGivesTheSameSequenceTwice) {
    auto run = [](std::uint64_t seed) {
        AdUnitBehaviour u = Unit(0.5, 1, 1, 0);
        u.latencyMin = 0.1;
        u.latencyMax = 2.0;
        AdSdk t(u, true, seed);
        std::vector<std::string> log;
        for (int i = 0; i < 20; ++i) {
            t.sdk->Load(AdKind::Interstitial, "u" + std::to_string(i % 4));
            t.sdk->Advance(0.25);
            // The time is read after the step, so each entry is stamped with the end of the
            // quarter-second step in which it came.
            for (const auto& s : t.Take())
                log.push_back(std::string(ToString(s.event)) + s.unit + s.error + "@" + std::to_string(t.sdk->Now()));
        }
        return log;
    };
    // The third run guards the comparison: a generator that ignored its seed would pass the
    // equality check but fail this one.
    const auto a = run(11), b = run(11), c = run(12);
    EXPECT_FALSE(a.empty());
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

// A refresh is a new load, so each cycle takes 10 for the period plus 0.5 for the latency, and the
// next period counts from the answer. That is why the loop finds nothing after 10 and both events
// after 10.5.
TEST(AdMediationStepped, BannerRefreshRaisesLoadedAndRevenueEachPeriodUntilDestroyed) {
    AdUnitBehaviour u = Unit(1, 1, 0, 0);
    u.bannerRefresh = 10;
    AdSdk t(u);
    t.Take();
    t.sdk->CreateBanner("b", BannerAnchor::BottomCenter);
    t.sdk->Advance(0.5);
    EXPECT_EQ(t.Events(), (std::vector<AdEvent>{AdEvent::Loaded, AdEvent::RevenuePaid}));
    for (int period = 0; period < 3; ++period) {
        t.sdk->Advance(10);
        EXPECT_TRUE(t.Take().empty()) << "the refresh load takes its latency";
        t.sdk->Advance(0.5);
        EXPECT_EQ(t.Events(), (std::vector<AdEvent>{AdEvent::Loaded, AdEvent::RevenuePaid})) << period;
    }
    t.sdk->StopBannerAutoRefresh("b");
    // Long enough for two full cycles of 10.5 had the refresh stayed on.
    t.sdk->Advance(30);
    EXPECT_TRUE(t.Take().empty()) << "auto-refresh off";
    t.sdk->StartBannerAutoRefresh("b");
    // Restarting begins a whole new period: one cycle later there is exactly one pair of events,
    // with nothing caught up from the time it was off.
    t.sdk->Advance(10.5);
    EXPECT_EQ(t.Events().size(), 2u);
    t.sdk->DestroyBanner("b");
    t.sdk->Advance(100);
    EXPECT_TRUE(t.Take().empty()) << "nothing after destroy";
}

// The expected numbers use a screen of 540 by 960 with y counted down from the top, and banner
// sizes that scale with density. At a density of 1.5 the adaptive bottom banner would be 540 wide
// and 75 high at y 885, and the fixed top-right one 480 wide at x 60.
TEST(AdMediationStepped, BannerLayoutFollowsAnchorAndAdaptiveFlag) {
    AdSdk t;
    const float d = t.sdk->ScreenDensity();
    t.sdk->CreateBanner("b", BannerAnchor::BottomCenter);
    BannerLayout l = t.sdk->GetBannerLayout("b");
    EXPECT_FLOAT_EQ(l.width, 540.f);
    EXPECT_FLOAT_EQ(l.height, 50.f * d);
    EXPECT_FLOAT_EQ(l.y, 960.f - 50.f * d);
    t.sdk->SetBannerExtraParameter("b", "adaptive_banner", "False");
    t.sdk->CreateBanner("t", BannerAnchor::TopRight);
    t.sdk->SetBannerExtraParameter("t", "adaptive_banner", "False");
    l = t.sdk->GetBannerLayout("t");
    EXPECT_FLOAT_EQ(l.width, 320.f * d);
    EXPECT_FLOAT_EQ(l.x, 540.f - 320.f * d);
    EXPECT_FLOAT_EQ(l.y, 0.f);
    // An unknown unit gives an empty layout and no failure, so callers can ask before a banner
    // exists.
    EXPECT_FLOAT_EQ(t.sdk->GetBannerLayout("missing").width, 0.f);
}

TEST(AdMediationStepped, InitialisationReportsGeographyAndCallsAreRecordedWithTheirThread) {
    DesktopAdMediation::Options o;
    o.mode = DesktopAdMediation::Mode::Stepped;
    o.scenario.initDelay = 1.0;
    o.scenario.gdprGeography = true;
    DesktopAdMediation sdk(std::move(o));
    std::atomic<int> told{0};
    sdk.AddInitializedHandler([&](const AdSdkConfiguration& c) {
        EXPECT_EQ(c.consentGeography, ConsentGeography::Gdpr);
        ++told;
    });
    sdk.SetUserId("USER_ID");
    sdk.Initialize();
    // A second Initialize must neither restart the delay nor tell the handlers twice; the count of
    // 1 below checks the latter.
    sdk.Initialize();
    // The geography stays Unknown until initialisation is done, even though the scenario has
    // already fixed it.
    EXPECT_EQ(sdk.Configuration().consentGeography, ConsentGeography::Unknown);
    sdk.Advance(0.9);
    EXPECT_FALSE(sdk.IsInitialized());
    sdk.Advance(0.1);
    EXPECT_TRUE(sdk.IsInitialized());
    EXPECT_EQ(told.load(), 1);
    EXPECT_EQ(sdk.Configuration().consentGeography, ConsentGeography::Gdpr);

    std::thread other([&] { sdk.Load(AdKind::Rewarded, "r1"); });
    // Taken before join, because a joined std::thread gives back the empty id.
    const auto otherId = other.get_id();
    other.join();
    const auto calls = sdk.Calls();
    ASSERT_GE(calls.size(), 4u);
    // Entry 1, because AddInitializedHandler was called first and takes entry 0.
    EXPECT_EQ(calls[1].name, "SetUserId");
    EXPECT_EQ(calls[1].args, std::vector<std::string>{"USER_ID"});
    EXPECT_EQ(calls.back().name, "Load");
    EXPECT_EQ(calls.back().args, (std::vector<std::string>{"rewarded", "r1"}));
    EXPECT_EQ(calls.back().thread, otherId);
}

TEST(AdMediationStepped, TheCallRecordKeepsOnlyTheLatestCallsItIsToldTo) {
    // The game polls readiness every frame for hours: its record must stay at its bound.
    struct Case {
        std::size_t kept;
        int calls;
    };
    // The pairs cover a record that keeps nothing, one that keeps a single call, fewer calls than
    // the bound (10 of 64, 300 of 20000) and many more than it (1000 of 64).
    for (const Case c : {Case{0, 50}, Case{1, 50}, Case{64, 10}, Case{64, 1000}, Case{20000, 300}}) {
        DesktopAdMediation::Options o;
        o.mode = DesktopAdMediation::Mode::Stepped;
        o.callsKept = c.kept;
        DesktopAdMediation sdk(std::move(o));
        for (int i = 0; i < c.calls; ++i) sdk.IsReady(AdKind::Interstitial, "unit" + std::to_string(i));
        const auto calls = sdk.Calls();
        const std::size_t expected = std::min<std::size_t>(c.kept, static_cast<std::size_t>(c.calls));
        ASSERT_EQ(calls.size(), expected) << "kept " << c.kept << ", calls " << c.calls;
        // Entries run from oldest to newest. With 64 kept of 1000 calls, entry 0 must be unit936
        // and entry 63 unit999; with 10 calls and room for 64, entry 0 is unit0.
        for (std::size_t i = 0; i < calls.size(); ++i)
            ASSERT_EQ(calls[i].args.back(), "unit" + std::to_string(c.calls - static_cast<int>(expected) + static_cast<int>(i)))
                << "kept " << c.kept << ", entry " << i;
    }
}

// Installing null makes the platform fall back to its own desktop SDK, which the cast confirms. It
// is done again at the end so that later tests start from the same state.
TEST(AdMediationThreaded, ThePlatformsOwnSdkKeepsAShortRecord) {
    Platform::InstallAdMediation(nullptr);
    auto* sdk = dynamic_cast<DesktopAdMediation*>(&Platform::AdMediation());
    ASSERT_NE(sdk, nullptr);
    // Must outnumber kGameCallsKept for the size check to mean anything; if that bound is raised
    // past 1000, raise this too.
    for (int i = 0; i < 1000; ++i) sdk->IsReady(AdKind::Rewarded, "r");
    EXPECT_EQ(sdk->Calls().size(), DesktopAdMediation::kGameCallsKept);
    Platform::InstallAdMediation(nullptr);
}

// The callback's optional error is empty on success and filled on failure. The count is checked
// right after the call, to rule out an answer from inside it, and again long after the 0.5 delay,
// to rule out a second one.
TEST(AdMediationStepped, ConsentFormAnswersOnceWithTheScenariosResult) {
    for (bool fails : {false, true}) {
        DesktopAdMediation::Options o;
        o.mode = DesktopAdMediation::Mode::Stepped;
        o.scenario.initDelay = 0;
        o.scenario.consentFormDelay = 0.5;
        if (fails) o.scenario.consentFormError = "form unavailable";
        DesktopAdMediation sdk(std::move(o));
        sdk.Initialize();
        sdk.Advance(0);
        int answers = 0;
        std::optional<AdError> got;
        sdk.ShowConsentFlowForExistingUser([&](const std::optional<AdError>& e) {
            ++answers;
            got = e;
        });
        EXPECT_EQ(answers, 0);
        sdk.Advance(10);
        EXPECT_EQ(answers, 1);
        EXPECT_EQ(got.has_value(), fails);
        if (fails) {
            EXPECT_EQ(got->message, "form unavailable");
        }
    }
}

// Four callers load, show and rebuild banners while this thread steps the clock and the handlers
// call back in. The rule checked is that Displayed and Hidden balance. This needs silentClose left
// at its default of 0, since a silent close sends no Hidden.
TEST(AdMediationStepped, CallsFromManyThreadsWhileEventsAreDeliveredKeepTheContract) {
    AdUnitBehaviour u = Unit(0.7, 1, 1, 0);
    u.latencyMin = 0.05;
    u.latencyMax = 0.3;
    u.adLength = 0.5;
    u.bannerRefresh = 0.5;
    AdSdk t(u);
    std::atomic<int> shows{0}, ends{0};
    for (AdKind kind : kFullScreen) {
        t.sdk->Subscribe(kind, AdEvent::Displayed, [&](const AdEventArgs&) { ++shows; });
        t.sdk->Subscribe(kind, AdEvent::Hidden, [&](const AdEventArgs&) { ++ends; });
        // A handler that calls back in, as the ad layer's do.
        t.sdk->Subscribe(kind, AdEvent::LoadFailed, [&t, kind](const AdEventArgs& a) { t.sdk->Load(kind, a.adUnitId); });
    }
    std::atomic<bool> stop{false};
    std::vector<std::thread> callers;
    for (int c = 0; c < 4; ++c) {
        callers.emplace_back([&, c] {
            const std::string unit = "unit-" + std::to_string(c);
            // Callers 0 and 3 share a format but not a unit, so they compete for the screen while
            // no other caller uses up the ad that IsReady just reported.
            const AdKind kind = kFullScreen[c % 3];
            // Bounded: a caller that spins for as long as the deliveries run can
            // starve them of the lock on a loaded machine.
            for (int i = 0; i < 3000 && !stop; ++i) {
                t.sdk->Load(kind, unit);
                if (t.sdk->IsReady(kind, unit)) t.sdk->Show(kind, unit);
                t.sdk->CreateBanner(unit, BannerAnchor::TopCenter);
                t.sdk->GetBannerLayout(unit);
                t.sdk->DestroyBanner(unit);
                std::this_thread::yield();
            }
        });
    }
    // 200 steps of 0.05 make 10 of simulated time, room for many loads of at most 0.3 and ads of
    // 0.5.
    for (int step = 0; step < 200; ++step) t.sdk->Advance(0.05);
    stop = true;
    // The callers must be finished before the last Advance; a later Show could put up an ad whose
    // end is never stepped to, and the counts would differ.
    for (auto& th : callers) th.join();
    t.sdk->Advance(10);  // every ad still on screen ends
    // Without this, a run in which nothing was ever shown would pass the next check as 0 equals 0.
    EXPECT_GT(shows.load(), 0);
    EXPECT_EQ(ends.load(), shows.load()) << "every displayed ad ends exactly once";
}

// Leaves the mode at its default, where the SDK runs on real time without Advance, so the delays
// are cut to almost nothing and the test waits on a condition variable.
TEST(AdMediationThreaded, DeliversFromItsOwnThread) {
    DesktopAdMediation::Options o;
    o.scenario.initDelay = 0;
    o.scenario.defaults = Unit(1, 1, 0, 0);
    o.scenario.defaults.latencyMin = o.scenario.defaults.latencyMax = 0.01;
    DesktopAdMediation sdk(std::move(o));
    std::mutex m;
    std::condition_variable cv;
    std::thread::id where;
    bool done = false;
    // Loads from the initialised handler, so the request is not made before the SDK is ready for
    // it. Both handlers are in place before Initialize starts the chain.
    sdk.AddInitializedHandler([&](const AdSdkConfiguration&) { sdk.Load(AdKind::Interstitial, "t"); });
    sdk.Subscribe(AdKind::Interstitial, AdEvent::Loaded, [&](const AdEventArgs&) {
        std::lock_guard lock(m);
        where = std::this_thread::get_id();
        done = true;
        cv.notify_all();
    });
    sdk.Initialize();
    std::unique_lock lock(m);
    // The predicate covers an event that arrives before the wait begins. The 30 seconds are a
    // ceiling for a loaded machine, not a delay.
    ASSERT_TRUE(cv.wait_for(lock, std::chrono::seconds(30), [&] { return done; }));
    EXPECT_EQ(where, sdk.SdkThreadId());
    EXPECT_NE(where, std::this_thread::get_id());
}

// The platform registry makes the SDK under its lock, and the SDK asks
// `online` (which takes the registry's lock) under its own: the constructor
// must not take the SDK's lock, or the two locks are taken both ways round
// (ThreadSanitizer's build reports the cycle).
TEST(AdMediationThreaded, MadeUnderTheMakersLockWhoseOnlineCheckTakesIt) {
    // Stands in for the registry's lock. Being recursive, it lets a thread that already holds it
    // ask `online` without blocking on itself.
    std::recursive_mutex registry;
    std::unique_ptr<DesktopAdMediation> sdk;
    std::atomic<int> asked{0};
    {
        // Held for the whole construction, which gives the order registry then SDK. The `online`
        // check takes them the other way round, SDK then registry.
        std::lock_guard lock(registry);
        DesktopAdMediation::Options o;
        o.scenario.initDelay = 0;
        o.scenario.defaults = Unit(1, 1, 0, 0);
        o.scenario.defaults.latencyMin = o.scenario.defaults.latencyMax = 0.01;
        o.online = [&] {
            std::lock_guard inner(registry);
            ++asked;
            return true;
        };
        sdk = std::make_unique<DesktopAdMediation>(std::move(o));
    }
    std::mutex m;
    std::condition_variable cv;
    bool loaded = false;
    sdk->Subscribe(AdKind::Banner, AdEvent::Loaded, [&](const AdEventArgs&) {
        std::lock_guard lock(m);
        loaded = true;
        cv.notify_all();
    });
    sdk->AddInitializedHandler([&](const AdSdkConfiguration&) { sdk->CreateBanner("b", BannerAnchor::BottomCenter); });
    sdk->Initialize();
    std::unique_lock lock(m);
    ASSERT_TRUE(cv.wait_for(lock, std::chrono::seconds(30), [&] { return loaded; }));
    // Proves that the check really ran and took the registry's lock; otherwise the test would pass
    // without trying the second order.
    EXPECT_GT(asked.load(), 0);
    EXPECT_NE(sdk->SdkThreadId(), std::thread::id());
}

// One file mixes good, bad and odd values. Five are faults: an unknown geography, a fill rate of
// 2, an unknown timing, a latency range whose first number exceeds its second, and a silentClose
// of 1.5. The null delay and the negative revenue are accepted, so the exact count of 5 also
// proves that they raise no error.
TEST(AdScenarioFile, BadFieldsAreNamedAndKeepTheirDefaults) {
    std::vector<std::string> errors;
    const AdScenario s = AdScenario::Parse(
        R"({"seed": 5, "initDelay": null, "consentGeography": "mars",
            "defaults": {"fillRate": 2, "adLength": 7, "reward": {"timing": "later"}},
            "adUnits": {"x": {"loadLatency": [2, 1], "revenue": -1, "silentClose": 1.5}, "y": {"silentClose": 0.25}}})",
        "scenario.json", &errors);
    EXPECT_EQ(s.seed, 5u);
    EXPECT_FALSE(s.initDelay.has_value()) << "null: never initialises";
    EXPECT_FALSE(s.gdprGeography);
    EXPECT_DOUBLE_EQ(s.defaults.fillRate, AdUnitBehaviour{}.fillRate);
    // A bad field beside it does not spoil a good one: 7 is kept although fillRate in the same
    // object was refused.
    EXPECT_DOUBLE_EQ(s.defaults.adLength, 7);
    EXPECT_DOUBLE_EQ(s.ForUnit("x").revenue, -1) << "a negative revenue plays an SDK error value";
    EXPECT_DOUBLE_EQ(s.ForUnit("x").latencyMin, AdUnitBehaviour{}.latencyMin);
    EXPECT_DOUBLE_EQ(s.ForUnit("x").adLength, 7) << "units start from the defaults";
    EXPECT_DOUBLE_EQ(s.ForUnit("x").silentClose, 0);
    EXPECT_DOUBLE_EQ(s.ForUnit("y").silentClose, 0.25);
    ASSERT_EQ(errors.size(), 5u);
    for (const char* field : {"consentGeography", "defaults.fillRate", "defaults.reward.timing", "adUnits.x.loadLatency",
                              "adUnits.x.silentClose"}) {
        bool named = false;
        // Each message must start with the file's name and hold the dotted path of the field, so
        // that whoever edits the scenario can find the place.
        for (const auto& e : errors) named = named || (e.find(field) != std::string::npos && e.find("scenario.json") == 0);
        EXPECT_TRUE(named) << field;
    }
    // Emptied so that the count below belongs to the second parse alone.
    errors.clear();
    // Text that is not JSON at all gives a single error for the whole file and throws nothing.
    AdScenario::Parse("not json", "broken.json", &errors);
    EXPECT_EQ(errors.size(), 1u);
}

}  // namespace
}  // namespace engine::platform
