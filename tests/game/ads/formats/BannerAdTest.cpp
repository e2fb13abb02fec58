// The banner controller against the stepped ad SDK.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <thread>

#include "FormatsFixture.h"
#include "ads/formats/BannerAd.h"
#include "engine/core/Time.h"

namespace formats_test {
namespace {

using API::BannerPosition;
using API::BannerSize;
using Hub = API::OrvanAdsManagerCallbacks::Banner;

class Banner : public FormatsTest {
protected:
    // The SDK is installed before the component exists, and the host is pointed at the banner so
    // that tests can read the backdrop and change settings through it. Scenario changes must come
    // before this call, since StartSdk copies the scenario.
    API::MaxBanner* Start() {
        StartSdk();
        banner = Make<API::MaxBanner>("MaxBanner");
        Host().bannerAd = banner;
        return banner;
    }
    void Request(const std::string& placement = "101", BannerSize size = BannerSize::Adaptive,
                 BannerPosition position = BannerPosition::Bottom) {
        banner->ShowBanner(placement, false, size, position);
    }
    API::MaxBanner* banner = nullptr;
};

TEST_F(Banner, FirstRequestSubscribesCreatesAtBottomCentreThenShowsWithItsBackdrop) {
    Start();
    EventCount requested(Hub::OnBannerRequested);
    EventCount loaded(Hub::OnBannerLoadedEvent);
    // Dropping the calls made by Start means that the six subscriptions counted below come from
    // the first request, not from creating the component.
    sdk->ClearCalls();
    Request();
    EXPECT_TRUE(log.Contains("Same Banner Check ID : Failed"));
    EXPECT_TRUE(log.Contains("Load new Banner"));
    EXPECT_EQ(requested.n, 1);

    auto calls = Calls();
    const auto firstCreate = std::find(calls.begin(), calls.end(), std::string("CreateBanner(bh_banner_bottom, 7)"));
    ASSERT_NE(firstCreate, calls.end()) << "created at bottom centre";
    EXPECT_EQ(std::count_if(calls.begin(), firstCreate, [](auto& c) { return c.rfind("Subscribe(banner", 0) == 0; }), 6)
        << "all six banner events are heard before the first create";
    EXPECT_EQ(CountCalls("DestroyBanner"), 0) << "there is no earlier banner to destroy";
    // Comparing the whole tail also proves that no ShowBanner is sent at this point; the show has
    // to wait for the load.
    EXPECT_EQ(std::vector<std::string>(firstCreate + 1, calls.end()),
              (std::vector<std::string>{"SetBannerExtraParameter(bh_banner_bottom, adaptive_banner, True)",
                                        "SetBannerExtraParameter(bh_banner_bottom, mute_audio, true)"}));

    // One second covers the 0.5 s latency, while the 1000 s refresh keeps a second load from
    // raising the count.
    Run(1);
    EXPECT_EQ(loaded.n, 1);
    EXPECT_EQ(CountCalls("ShowBanner", kBannerUnit), 1);
    EXPECT_EQ(banner->bannerAdData.BannerStatus, API::AdStatus::Showed);
    EXPECT_TRUE(Host().IsBackdropOn());
    EXPECT_GT(banner->bannerAdData.BannerSizeInPixels.width, 0.f) << "the backdrop gets the banner's size";
    EXPECT_EQ(banner->bannerAdData.LoadRetryAttempts, 0);
}

// Each case makes the default request, optionally lets it load or hides it, then counts what a
// second request adds. Matching placement, size and position keep the banner; a changed size or
// position destroys and recreates it.
TEST_F(Banner, ASecondRequestReusesOrReloadsByTheReuseRule) {
    struct Case {
        const char* name;
        bool waitForLoad;  // the first banner has loaded before the second request
        bool hideFirst;
        std::function<void(API::MaxBanner&)> request;
        int newCreates;
        // Counted right after the request with no frame run, so a recreated banner expects 0 here:
        // its show comes after the load.
        int newShows;
        int newRequestedEvents;
        const char* logLine;
        const char* createCall;  // the new create, when one is expected
    };
    // The last case passes a different size and position with an empty placement, yet expects no
    // create and no requested event: the existing banner is simply shown again.
    const std::vector<Case> cases = {
        {"same request while loading", false, false,
         [](API::MaxBanner& b) { b.ShowBanner("101", false, BannerSize::Adaptive, BannerPosition::Bottom); }, 0, 0, 1,
         nullptr, nullptr},
        {"same request while shown", true, false,
         [](API::MaxBanner& b) { b.ShowBanner("101", false, BannerSize::Adaptive, BannerPosition::Bottom); }, 0, 0, 1,
         nullptr, nullptr},
        {"same request after hide", true, true,
         [](API::MaxBanner& b) { b.ShowBanner("101", false, BannerSize::Adaptive, BannerPosition::Bottom); }, 0, 1, 1,
         "Show Existing Banner", nullptr},
        {"top after bottom", true, false,
         [](API::MaxBanner& b) { b.ShowBanner("101", false, BannerSize::Adaptive, BannerPosition::Top); }, 1, 0, 1,
         "Same Banner Position : Failed", "CreateBanner(bh_banner_bottom, 1)"},
        {"center is top centre", true, false,
         [](API::MaxBanner& b) { b.ShowBanner("101", false, BannerSize::Adaptive, BannerPosition::Center); }, 1, 0, 1,
         "Same Banner Position : Failed", "CreateBanner(bh_banner_bottom, 1)"},
        {"size Banner", true, false,
         [](API::MaxBanner& b) { b.ShowBanner("101", false, BannerSize::Banner, BannerPosition::Bottom); }, 1, 0, 1,
         "Same Banner Size : Failed", "SetBannerExtraParameter(bh_banner_bottom, adaptive_banner, False)"},
        {"no placement with a banner: shown as it is", true, true,
         [](API::MaxBanner& b) { b.ShowBanner("", true, BannerSize::LeaderBoard, BannerPosition::TopLeft); }, 0, 1, 0,
         nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp has already prepared the first case; later ones need a new engine, SDK and hub so
        // that no banner or listener carries over.
        if (&c != &cases.front()) Restart();
        {
            std::lock_guard lock(log.mutex);
            log.lines.clear();
        }
        Start();
        Request();
        if (c.waitForLoad) Run(1);
        if (c.hideFirst) banner->HideBanner();
        // Created after the first request, so its event is not counted.
        EventCount requested(Hub::OnBannerRequested);
        sdk->ClearCalls();
        c.request(*banner);
        EXPECT_EQ(CountCalls("CreateBanner"), c.newCreates);
        EXPECT_EQ(CountCalls("ShowBanner"), c.newShows);
        EXPECT_EQ(requested.n, c.newRequestedEvents);
        if (c.logLine) {
            EXPECT_TRUE(log.Contains(c.logLine));
        }
        if (c.createCall) {
            auto calls = Calls();
            EXPECT_NE(std::find(calls.begin(), calls.end(), std::string(c.createCall)), calls.end());
            EXPECT_EQ(calls.front(), "DestroyBanner(bh_banner_bottom)") << "the previous banner goes first";
        }
        EXPECT_TRUE(banner->isBannerOpened);
    }
}

// The hide arrives before the 0.5 s load completes. The load event is still raised, but the status
// stops at Loaded instead of moving on to Showed.
TEST_F(Banner, HiddenWhileLoadingStaysHiddenAndTheLoadIsStillAnnounced) {
    Start();
    EventCount loaded(Hub::OnBannerLoadedEvent);
    Request();
    banner->HideBanner();
    Run(1);
    EXPECT_EQ(loaded.n, 1);
    EXPECT_EQ(CountCalls("ShowBanner"), 0);
    EXPECT_GE(CountCalls("HideBanner", kBannerUnit), 1);
    EXPECT_EQ(banner->bannerAdData.BannerStatus, API::AdStatus::Loaded);
    EXPECT_FALSE(Host().IsBackdropOn());
}

TEST_F(Banner, CallbacksAreHandledOnTheMainThreadAtTheDrain) {
    Start();
    std::thread::id where;
    int loaded = 0;
    Hub::OnBannerLoadedEvent.Add([&](const API::AdData&) {
        where = std::this_thread::get_id();
        ++loaded;
    });
    Request();
    // Advancing the SDK without stepping the engine separates delivery from handling, which Run
    // would do together in one frame.
    sdk->Advance(1);  // delivered on the SDK's thread, not yet handled
    EXPECT_EQ(loaded, 0);
    EXPECT_EQ(CountCalls("ShowBanner"), 0);
    // A single engine step drains the queued callback, and the show follows in that same step.
    engine->Step(0.05f);
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(where, std::this_thread::get_id());
    EXPECT_EQ(CountCalls("ShowBanner", kBannerUnit), 1);
}

// The wait doubles from 2 s and is capped at 15 s, so the fourth wait is 15 and not 16.
TEST_F(Banner, FailedLoadsRetryWithBackOffOnGameTime) {
    scenario.adUnits[kBannerUnit] = Unit(false, 0.1);
    Start();
    std::vector<double> failures;
    Hub::OnBannerLoadedFailedEvent.Add([&](const API::AdData&) { failures.push_back(engine::Time::GameTime()); });
    Request();
    // Six failures need about 0.1 + 2.1 + 4.1 + 8.1 + 15.1 + 15.1 = 44.6 s, which fits in 50; the
    // next would come near 60 s.
    Run(50);
    ASSERT_GE(failures.size(), 6u);
    const double expected[] = {2, 4, 8, 15, 15};
    // Each gap is the wait plus the 0.1 s the SDK takes to miss, and the tolerance allows about
    // two frames of 0.05 s.
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(failures[i + 1] - failures[i], expected[i] + 0.1, 0.11) << "retry " << i + 1;
    EXPECT_TRUE(log.Contains("Banner Ad Loaded 101 Failed. Retry after2.0Second"));
    // The one extra create allowed is a retry whose answer has not arrived yet.
    const int extra = CountCalls("CreateBanner") - static_cast<int>(failures.size());
    EXPECT_TRUE(extra == 0 || extra == 1) << "one create per failure, no chain of retries: " << extra;
}

TEST_F(Banner, RetriesWaitWhileTimeIsStoppedAndNeverRunWithReloadOff) {
    scenario.adUnits[kBannerUnit] = Unit(false, 0.1);
    Start();
    Request();
    // The miss arrives after 0.1 s, so the first 2 s retry is already pending when the pause
    // begins.
    Run(0.2);
    ASSERT_EQ(CountCalls("CreateBanner"), 1);
    {
        // The hold lasts until the end of this block. The SDK clock keeps running meanwhile, so
        // ten seconds would be ample for a retry timed on anything but game time.
        auto pause = engine::TimeScaleArbiter::HoldPause("test");
        Run(10);
        EXPECT_EQ(CountCalls("CreateBanner"), 1) << "the retry waits on game time";
    }
    // About 0.1 s of the wait had passed before the pause, so 2.1 s completes it. The second miss
    // then waits 4 s, which keeps the count at 2.
    Run(2.1);
    EXPECT_EQ(CountCalls("CreateBanner"), 2);

    Restart();
    scenario.adUnits[kBannerUnit] = Unit(false, 0.1);
    Start();
    // Set after Restart, which resets the host and would discard an earlier change.
    Host().banner.ReloadIfLoadedFail = false;
    Request();
    // Longer than the 15 s cap, so any scheduled retry would have shown up as a second create.
    Run(40);
    EXPECT_EQ(CountCalls("CreateBanner"), 1);
    EXPECT_FALSE(banner->IsRetryPending());
}

TEST_F(Banner, AStaleRetryDoesNotReplaceABannerThatLoadedSince) {
    Start();
    SetOnline(false);
    Request();
    Run(0.5);  // offline: the load fails, a retry waits 2 s
    ASSERT_TRUE(banner->IsRetryPending());
    SetOnline(true);
    // Top differs from the failed request's Bottom, which forces a new create instead of reuse.
    Request("101", BannerSize::Adaptive, BannerPosition::Top);
    Run(1);
    ASSERT_EQ(banner->bannerAdData.BannerStatus, API::AdStatus::Showed);
    const int creates = CountCalls("CreateBanner");
    // Passes the moment the old 2 s retry would have fired.
    Run(5);
    EXPECT_EQ(CountCalls("CreateBanner"), creates) << "the old retry was cancelled by the new load";
    // The one destroy belongs to the change to Top; a stale retry would have added another.
    EXPECT_EQ(CountCalls("DestroyBanner"), 1);
}

TEST_F(Banner, AClickWithoutPlacementNamesTheDefaultBannerPlacement) {
    Start();
    Request();
    Run(1);
    // Emptied after the load, so the click finds no placement and reports the default 100 instead
    // of the requested 101.
    banner->bannerAdData.AdData.PlacementID = std::string();
    std::string seen;
    Hub::OnBannerClickedEvent.Add([&](const API::AdData& d) { seen = d.PlacementID; });
    sdk->PressBanner(kBannerUnit);
    // The click is handled at a frame's drain, so frames must run before the listener sees it.
    Run(0.1);
    EXPECT_EQ(seen, "100");
}

}  // namespace
}  // namespace formats_test
