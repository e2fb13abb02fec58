// The app-open ad controller against the stepped ad SDK.
#include <gtest/gtest.h>

#include <functional>

#include "FormatsFixture.h"
#include "ads/formats/BannerAd.h"
#include "ads/formats/InterstitialAd.h"
#include "ads/formats/OpenAd.h"
#include "ads/formats/RewardedAd.h"
#include "engine/core/Time.h"

namespace formats_test {
namespace {

using Hub = API::OrvanAdsManagerCallbacks::OpenAd;

// Resumes are simulated by a pause and unpause sent through the engine, while direct requests go
// to ShowOpenAd. Both need Start first, since `openAd` is null before it. Tests that expect a
// resume to show an ad normally begin with StartReady, which leaves an ad loaded and the first
// pause behind.
class OpenAd : public FormatsTest {
protected:
    API::MaxOpenAd* Start() {
        StartSdk();
        openAd = Make<API::MaxOpenAd>("MaxOpenAd");
        return openAd;
    }
    /// Preloaded and past the first pause between ads.
    void StartReady() {
        Start();
        openAd->PreloadOpenAd();
        // Six seconds cover both the load and the 5 s pause that follows the start.
        Run(6);
        // A failed ASSERT leaves this helper but not the calling test, which carries on with its
        // next line.
        ASSERT_EQ(openAd->Record().Status, API::AdStatus::Loaded);
        // Clearing the record of calls removes the preload, so later counts begin at zero and a
        // load seen afterwards is a reload.
        sdk->ClearCalls();
    }
    // No frame runs between the two notifications, so whatever the controller does on a resume can
    // be checked right after this returns.
    void Resume() {
        engine->SendApplicationPause(true);
        engine->SendApplicationPause(false);
    }
    API::MaxOpenAd* openAd = nullptr;
};

TEST_F(OpenAd, AResumeShowsNothingWhileAnyGuardHoldsItBack) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
    };
    // Each entry breaks one condition in a setup that would otherwise show an ad. The changes are
    // wrapped in functions because they have to be applied after Restart and StartReady, to the
    // host that the case will use.
    const Case cases[] = {
        {"an interstitial is being served",
         [this] {
             auto* inter = Make<API::MaxInterstitial>("MaxInterstitial");
             // Setting the flag by hand imitates a request being served without running a real ad,
             // which would also touch the pause between ads.
             inter->isShowingInter = true;
             Host().interstitialAd = inter;
         }},
        {"a rewarded ad is being served",
         [this] {
             auto* rewarded = Make<API::MaxRewarded>("MaxRewarded");
             rewarded->isShowingRewarded = true;
             Host().rewardedAd = rewarded;
         }},
        {"ads removed", [this] { Host().canShowAds = false; }},
        {"resume placement off remotely",
         [] {
             API::RemoteConfigAdData entry;
             entry.placementID = 402;
             entry.show = false;
             API::AdsRemoteConfigManager::configData["402"] = entry;
         }},
        {"resume ads switched off", [this] { Host().openAd.ShowAdResume = false; }},
        {"ad layer not initialised", [this] { Host().initialized = false; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (&c != &cases[0]) Restart();
        StartReady();
        c.arrange();
        EventCount requested(Hub::OnOpenAdRequested);
        Resume();
        Run(0.5);
        // The missing log line shows that the guard stops the resume before the preparation step.
        // A resume held back by pacing does log it and then shows nothing.
        EXPECT_FALSE(log.Contains("Prepare To Show Ad Resume"));
        EXPECT_EQ(CountCalls("Show"), 0);
        EXPECT_EQ(requested.n, 0);
        EXPECT_FALSE(Host().IsLoadingOn());
    }
}

TEST_F(OpenAd, IgnoreCountSkipsOneResumeThenTheNextShows) {
    StartReady();
    // The first resume uses up the count, from 1 to 0, and the second finds nothing left to skip.
    // The skipped resume does not start a new pause either, or the second one 0.2 s later would be
    // held back.
    Host().openAd.IgnoreShowAdResumeCount = 1;
    Resume();
    Run(0.2);
    EXPECT_TRUE(log.Contains("Ignore_Open_Ad/ Block Left: 0"));
    EXPECT_FALSE(log.Contains("Prepare To Show Ad Resume"));
    EXPECT_EQ(CountCalls("Show"), 0);
    Resume();
    Run(0.2);
    EXPECT_EQ(CountCalls("Show", "app_open"), 1);
}

TEST_F(OpenAd, ResumeAdsArePacedFromStartAndFromEveryFullScreenAd) {
    Start();
    openAd->PreloadOpenAd();
    Run(2);
    Resume();
    Run(0.2);
    EXPECT_TRUE(log.Contains("Prepare To Show Ad Resume"));
    EXPECT_EQ(CountCalls("Show"), 0) << "within 5 s of start";

    // By now more than 7 s have passed since the start, so the pause from the start is over and
    // the one tested next can come from the interstitial's close alone.
    Run(5);
    // Raising the hub event by hand is enough, because the pacing listens to the event and needs
    // no interstitial controller.
    API::OrvanAdsManagerCallbacks::Interstitial::OnInterstitialClosedEvent.Raise(API::AdData(API::AdFormat::Interstitial));
    Run(2);
    Resume();
    Run(0.2);
    EXPECT_EQ(CountCalls("Show"), 0) << "within 5 s of an interstitial's close";

    // The earlier 2.2 s plus these 4 s make 6.2 s since the interstitial closed, which clears the
    // 5 s pause.
    Run(4);
    Resume();
    Run(0.2);
    EXPECT_EQ(CountCalls("Show", "app_open"), 1);
    // The ad closes about 1.2 s before this run ends, so the following resume falls inside the new
    // pause and the count stays at 1.
    Run(6);  // the app-open ad itself (5 s) closes
    Resume();
    Run(0.2);
    EXPECT_EQ(CountCalls("Show", "app_open"), 1) << "within 5 s of the app-open ad's close";
}

TEST_F(OpenAd, AResumeAdHidesTheBannerBehindTheOverlayAndBringsItBackAtTheClose) {
    StartReady();
    auto* banner = Make<API::MaxBanner>("MaxBanner");
    Host().bannerAd = banner;
    banner->ShowBanner("101", false, API::BannerSize::Adaptive, API::BannerPosition::Bottom);
    Run(1);
    ASSERT_TRUE(banner->IsBannerOpened());
    EventCount closed(Hub::OnOpenAdClosedEvent);

    Resume();
    // No frame has run since the resume: overlay, banner, show call and time stop all take effect
    // within the notification itself.
    EXPECT_TRUE(Host().IsLoadingOn());
    EXPECT_FALSE(banner->IsBannerOpened());
    EXPECT_EQ(CountCalls("Show", "app_open"), 1);
    EXPECT_EQ(engine::TimeScaleArbiter::Current(), 0.f);

    Run(6);
    EXPECT_EQ(closed.n, 1);
    EXPECT_FALSE(Host().IsLoadingOn());
    EXPECT_EQ(engine::TimeScaleArbiter::Current(), 1.f);
    EXPECT_TRUE(banner->IsBannerOpened());
    EXPECT_EQ(openAd->Record().AdData.PlacementID.Get(), "400") << "a fresh record";
    EXPECT_EQ(CountCalls("Load", "app_open"), 1) << "and a new load";
}

TEST_F(OpenAd, EveryContinuationRunsExactlyOnce) {
    scenario.adUnits[kOpenUnit] = Unit(true, 0.3, 3);
    Start();
    int a = 0, b = 0, c = 0, d = 0;
    // Nothing is loaded, so the continuation runs inside the call, before any frame. A stale one
    // kept from this request would raise `a` to 2 on the next call.
    openAd->ShowOpenAd("401", [&] { ++a; });  // nothing ready
    openAd->ShowOpenAd("401", [&] { ++b; });
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1) << "the first continuation does not run a second time";

    openAd->PreloadOpenAd();
    Run(1);
    // This request comes about a second after the start and still shows, since `c` stays 0 while
    // the ad is up; the 5 s pause applies to resumes and not to direct requests.
    openAd->ShowOpenAd("401", [&] { ++c; });
    Run(1);
    openAd->ShowOpenAd("401", [&] { ++d; });  // while the ad is up: waits for its close
    EXPECT_EQ(c + d, 0);
    // The ad lasts 3 s and has been up for 1 s, so its close falls within this run and answers
    // both waiting requests.
    Run(3);
    EXPECT_EQ(c, 1);
    EXPECT_EQ(d, 1);
    Run(10);
    EXPECT_EQ(a + b + c + d, 4);
}

TEST_F(OpenAd, AnOfflineLoadFailsAndRetriesOnGameTimeWithoutAnSdkLoad) {
    Start();
    SetOnline(false);
    std::string reason;
    Hub::OnOpenAdLoadedFailedEvent.Add([&](const API::AdData& data) { reason = data.ErrorReason; });
    openAd->LoadOpenAd("");
    Run(0.1);
    EXPECT_EQ(reason, "Cant Connect To Internet");
    EXPECT_TRUE(openAd->IsRetryPending());
    SetOnline(true);
    // With the 0.1 s above this reaches 1.9 s, just short of the 2 s retry delay. The next 0.3 s
    // cross it, and the retry then finds the connection restored.
    Run(1.8);
    EXPECT_EQ(CountCalls("Load", "app_open"), 0);
    Run(0.3);
    EXPECT_EQ(CountCalls("Load", "app_open"), 1);

    Restart();
    scenario.adUnits[kOpenUnit] = Unit(false, 0.1);
    Start();
    Host().openAd.ReloadIfLoadedFail = false;
    openAd->LoadOpenAd("");
    // Ten seconds would hold several retries at that pace, so a single load and an attempt count
    // of 0 show that none was scheduled.
    Run(10);
    EXPECT_TRUE(log.Contains("Open Ad Loaded 400 Failed. Top Loading Ads"));
    EXPECT_EQ(openAd->Record().LoadedRetryAttempts, 0);
    EXPECT_EQ(CountCalls("Load", "app_open"), 1);
}

TEST_F(OpenAd, AnAdWhoseEndIsNeverReportedIsReleasedAtTheNextResume) {
    StartReady();
    sdk->SetAutoClose(false);
    Resume();
    Run(1);
    ASSERT_TRUE(Host().IsLoadingOn());
    ASSERT_TRUE(openAd->IsShowingOpenAd());
    // The second resume is the release signal here, so 0.1 s is enough and no long safety bound
    // has to run out.
    Resume();  // the player is back: the ad is gone whatever the SDK says
    Run(0.1);
    EXPECT_FALSE(openAd->IsShowingOpenAd());
    EXPECT_FALSE(Host().IsLoadingOn());
    EXPECT_EQ(engine::TimeScaleArbiter::Current(), 1.f);
}

}  // namespace
}  // namespace formats_test
