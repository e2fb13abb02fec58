// The interstitial controller against the stepped ad SDK.
#include <gtest/gtest.h>

#include <optional>

#include "FormatsFixture.h"
#include "ads/formats/InterstitialAd.h"
#include "engine/core/Time.h"

namespace formats_test {
namespace {

using Hub = API::OrvanAdsManagerCallbacks::Interstitial;

// Drives one interstitial controller through a scripted SDK. A test writes the ad unit's behaviour
// into `scenario`, calls Start, then issues requests and steps frames, and judges the result by
// `continued`, by the hub events and by the calls the SDK received. `inter` is null until Start
// has run, so Show and the preload calls have to come after it.
class Interstitial : public FormatsTest {
protected:
    // The SDK is started before the controller is made, and the controller is then stored in the
    // host, where other code of the ad layer looks it up.
    API::MaxInterstitial* Start() {
        StartSdk();
        inter = Make<API::MaxInterstitial>("MaxInterstitial");
        Host().interstitialAd = inter;
        return inter;
    }
    /// A show request whose continuation counts its runs.
    void Show(const std::string& placement = "301", float minLoadingTime = 0) {
        inter->ShowInterstitial(placement, [this] { ++continued; }, minLoadingTime);
    }
    /// Real seconds from now until `done` holds (frames of 0.05 s), none within `limit`.
    template <typename F>
    std::optional<double> TimeUntil(F done, double limit) {
        // A frame is stepped before `done` is tested, so a condition that already holds is
        // reported one frame late, and each result is rounded up to the next 0.05 s. The limit is
        // checked ahead of each frame, so a run can overshoot it by one.
        const double start = engine::Time::RealtimeSinceStartup();
        while (engine::Time::RealtimeSinceStartup() - start < limit) {
            Frame();
            if (done()) return engine::Time::RealtimeSinceStartup() - start;
        }
        return std::nullopt;
    }
    API::MaxInterstitial* inter = nullptr;
    int continued = 0;
};

TEST_F(Interstitial, TheCoolDownHoldsBackRequestsAfterAnAdAndAfterAPaidReward) {
    scenario.adUnits[kInterUnit] = Unit(true, 0.3, 2);
    Start();
    inter->PreloadInterstitial();
    // Longer than the 0.3 s load latency, so the ad is ready and the request below shows it
    // without waiting for a load.
    Run(0.5);
    EventCount requested(Hub::OnInterstitialRequested);

    Show();
    Run(3);  // shown, closed after 2 s
    ASSERT_EQ(continued, 1) << "the first request passes (the clock starts at 999)";
    ASSERT_EQ(requested.n, 1);
    ASSERT_FALSE(inter->IsShowingInter());

    // The ad closed about 1 s before the last run ended, so this puts the next request roughly 11
    // s after the close: past a pause of 8 s, but short of the 20 s used further down.
    Run(10);
    API::AdsRemoteConfigManager::TIME_BETWEEN_INTER_SEC = 8;  // the remote value is read when used
    Show();
    Run(3);
    EXPECT_EQ(requested.n, 2) << "accepted 10 s after the close with a remote pause of 8 s";
    API::AdsRemoteConfigManager::TIME_BETWEEN_INTER_SEC = 20;
    ASSERT_EQ(continued, 2);

    Run(10);
    Show();
    Frame();
    EXPECT_EQ(continued, 3) << "refused 10 s after the close, its continuation at once";
    EXPECT_EQ(requested.n, 2);
    // The False in the message tells the two refusal reasons apart: no ad was being served, so the
    // cool-down alone turned the request down.
    EXPECT_TRUE(log.Contains("Inter_Is_Canceled. Reason: IsShowingInter: False/TimeBWInter: "));
    EXPECT_FALSE(Host().IsLoadingOn()) << "a refusal leaves the overlay alone";

    // The refusal must not restart the clock. Counted from the last close it now stands near 21 s
    // and passes the 20 s pause; counted from the refusal it would be about 10 s and be refused
    // again.
    Run(10);
    Show();
    Run(3);
    EXPECT_EQ(requested.n, 3) << "accepted 20 s after the close";
    EXPECT_EQ(continued, 4);

    // About 26 s after the last close the 20 s pause is over, so without the reset on the next
    // line the request would be accepted. That makes the refusal below the work of the reset.
    Run(25);
    inter->ResetTimeBetweenInterCountDown();  // what a rewarded ad that paid does
    Show();
    Frame();
    EXPECT_EQ(requested.n, 3) << "refused right after a paid reward";
    EXPECT_EQ(continued, 5);
}

TEST_F(Interstitial, TheAdShowsAfterTheOverlayMinimumOrWhenItLoadsAndGivesUpAfterTheTimeOut) {
    struct Case {
        const char* name;
        bool preloaded;
        double latency;
        std::optional<double> showAt;  // none: never shown, continuation at about 7 s
    };
    // With a minimum overlay time of 0.5 s, the show comes at the later of that minimum and the
    // load: a load at 0.2 s still waits until 0.5, while one at 2.0 s shows at 2.0. A latency of
    // 100 s lies far beyond the 7 s time-out.
    const Case cases[] = {
        {"ready", true, 0.3, 0.5},
        {"loads at 0.2 s", false, 0.2, 0.5},
        {"loads at 2 s", false, 2.0, 2.0},
        {"never loads", false, 100, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // `c` is a reference into the array, so comparing addresses finds the first case, which
        // runs on the fresh fixture. `continued` is not cleared between cases; it is still 0 for
        // the last one because the earlier cases end while their 3 s ad is up.
        if (&c != &cases[0]) Restart();
        scenario.adUnits[kInterUnit] = Unit(true, c.latency, 3);
        Start();
        if (c.preloaded) {
            inter->PreloadInterstitial();
            Run(0.5);
        }
        EventCount closed(Hub::OnInterstitialClosedEvent);
        Show("301", 0.5f);
        // The limit of 10 s outlasts the 7 s load time-out, so in the case without a show the
        // request has been answered by the time this returns.
        const auto shown = TimeUntil([&] { return CountCalls("Show") > 0; }, 10);
        if (c.showAt) {
            ASSERT_TRUE(shown);
            // The tolerance is two frames of 0.05 s plus a little for rounding.
            EXPECT_NEAR(*shown, *c.showAt, 0.11);
            EXPECT_TRUE(Host().IsLoadingOn());
            EXPECT_EQ(continued, 0);
        } else {
            EXPECT_FALSE(shown);
            EXPECT_EQ(continued, 1);
            EXPECT_FALSE(Host().IsLoadingOn());
            EXPECT_FALSE(inter->IsShowingInter());
            EXPECT_EQ(closed.n, 0);
        }
    }
}

TEST_F(Interstitial, NeverLoadedGivesUpAtTheLoadTimeOut) {
    // The load neither succeeds nor fails within the test, so no SDK callback can end the wait and
    // the answer has to come from the time-out itself.
    scenario.adUnits[kInterUnit] = Unit(true, 100);
    Start();
    Show("301", 0.5f);
    const auto answered = TimeUntil([&] { return continued > 0; }, 10);
    ASSERT_TRUE(answered);
    EXPECT_NEAR(*answered, 7.0, 0.2);
    EXPECT_TRUE(log.Contains("Interstitial_is_not_Ready, Wait Loading For "));
}

TEST_F(Interstitial, OfflineAnswersAtOnceWithoutTheOverlay) {
    Start();
    // The connection drops after Start, so the SDK has been started normally and the request alone
    // meets the offline state.
    SetOnline(false);
    int overlayOn = 0;
    // Adding the bool counts switch-ons; an event that turns the overlay off adds 0 and would go
    // unnoticed here, as intended.
    API::OrvanAdsManagerCallbacks::Common::OnToggleLoading.Add([&](bool on) { overlayOn += on; });
    std::string reason;
    Hub::OnInterstitialLoadedFailedEvent.Add([&](const API::AdData& d) { reason = d.ErrorReason; });
    Show();
    Run(0.2);
    EXPECT_EQ(continued, 1);
    EXPECT_EQ(overlayOn, 0);
    EXPECT_EQ(reason, "Cant Connect To Internet");
    EXPECT_FALSE(inter->IsShowingInter()) << "the next request is not refused as busy";
    EXPECT_EQ(CountCalls("Load"), 0) << "no SDK load while offline";
}

TEST_F(Interstitial, TheContinuationRunsOnceAtTheCloseNotWhileALongAdIsUp) {
    scenario.adUnits[kInterUnit] = Unit(true, 0.3, 10);
    Start();
    inter->PreloadInterstitial();
    Run(0.5);
    Show();
    // Halfway through the 10 s ad. The next run brings the total to 11 s, just past the automatic
    // close.
    Run(5);
    EXPECT_EQ(continued, 0) << "the game does not resume behind the ad";
    EXPECT_TRUE(Host().IsLoadingOn());
    EXPECT_EQ(engine::TimeScaleArbiter::Current(), 0.f);
    Run(6);
    EXPECT_EQ(continued, 1);
    EXPECT_FALSE(Host().IsLoadingOn());
    EXPECT_EQ(engine::TimeScaleArbiter::Current(), 1.f);
    EXPECT_FALSE(inter->IsShowingInter());
    // A long idle stretch exposes a leftover timer that would run the continuation again, and
    // gives the 0.3 s reload time to finish.
    Run(30);
    EXPECT_EQ(continued, 1);
    EXPECT_EQ(inter->Record().Status, API::AdStatus::Loaded) << "reloaded after the show";
}

TEST_F(Interstitial, ADisplayFailureAnswersOnceReloadsAndKeepsTheCoolDown) {
    scenario.adUnits[kInterUnit] = Unit(true, 0.3, 3);
    Start();
    inter->PreloadInterstitial();
    sdk->Load(AdKind::AppOpen, kOpenUnit);
    Run(0.5);
    sdk->Show(AdKind::AppOpen, kOpenUnit);  // the screen is taken: the interstitial's show fails
    // Switching off the reload after a show proves that the reload after a display failure does
    // not depend on that setting.
    Host().interstitial.ReloadAfterShow = false;
    EventCount failed(Hub::OnInterstitialFailedToDisplayEvent);
    Show();
    Run(0.5);
    EXPECT_EQ(failed.n, 1);
    EXPECT_EQ(continued, 1);
    EXPECT_FALSE(inter->IsShowingInter());
    EXPECT_FALSE(Host().IsLoadingOn());
    EXPECT_GT(inter->interShownTimeCD, 0.3f) << "the failure does not restart the cool-down";
    // One load is the preload and the other follows the failure. The format filter keeps the
    // app-open load above out of the count.
    EXPECT_EQ(CountCalls("Load", "interstitial"), 2) << "reloaded even with ReloadAfterShow off";
    // Ten seconds go past the 7 s load time-out, so a wait that survived the failure would show up
    // as a second run.
    Run(10);
    EXPECT_EQ(continued, 1);
}

TEST_F(Interstitial, AnAdWhoseEndIsNeverReportedIsReleasedAfterTheSafetyBound) {
    scenario.adUnits[kInterUnit] = Unit(true, 0.3, 2);
    Start();
    sdk->SetAutoClose(false);  // nobody presses close
    inter->PreloadInterstitial();
    Run(0.5);
    Show();
    // The two runs bracket the safety bound: the request is still open at 30 s and has been
    // released by 61 s.
    Run(30);
    EXPECT_EQ(continued, 0);
    Run(31);
    EXPECT_EQ(continued, 1);
    EXPECT_FALSE(Host().IsLoadingOn());
    EXPECT_EQ(engine::TimeScaleArbiter::Current(), 1.f);
    EXPECT_FALSE(inter->IsShowingInter());
    sdk->PressClose();  // the late end finds the request answered
    Run(1);
    EXPECT_EQ(continued, 1);
    EXPECT_EQ(inter->Record().Status, API::AdStatus::Loaded) << "the late end is not taken for the next ad's";

    Run(20);
    // Automatic closing is needed again before the next show, so that the 2 s ad ends by itself
    // within the 4 s run.
    sdk->SetAutoClose(true);
    Show();
    Run(4);
    EXPECT_EQ(continued, 2) << "the next ad shows and closes as usual";
}

TEST_F(Interstitial, RepeatedNoFillKeepsOneLoadInFlightWithBackOff) {
    scenario.adUnits[kInterUnit] = Unit(false, 0.1);
    Start();
    EventCount failed(Hub::OnInterstitialLoadedFailedEvent);
    inter->PreloadInterstitial();
    int maxInFlight = 0;
    for (int second = 0; second < 120; ++second) {
        if (second % 3 == 0) Show();
        // Twenty frames of 0.05 s make one second, so the loop covers 120 s and issues 40
        // requests, one every third second.
        for (int f = 0; f < 20; ++f) {
            Frame();
            // Loads started minus failures reported gives the loads still open. Sampling after
            // each frame catches an overlap that a total at the end would hide.
            maxInFlight = std::max(maxInFlight, CountCalls("Load", "interstitial") - failed.n);
        }
    }
    EXPECT_LE(maxInFlight, 1);
    EXPECT_LT(CountCalls("Load", "interstitial"), 20) << "back-off, not a load per request";
    // The last request came at second 117, so the loop's final 3 s plus these 8 s carry it past
    // its 7 s time-out.
    Run(8);
    EXPECT_FALSE(Host().IsLoadingOn()) << "every request gave up in the end";
}

TEST_F(Interstitial, ALoadedRecordWhoseAdTheSdkDroppedLoadsAgain) {
    Start();
    inter->LoadInterstitial("301");
    // Short enough that the first load is still running, so the second call meets a record in
    // progress and starts no load of its own.
    Run(0.2);
    inter->LoadInterstitial("301");
    EXPECT_TRUE(log.Contains("InterstitialAd_301_Is_Already_In_Load_Process"));
    Run(1);
    ASSERT_EQ(inter->Record().Status, API::AdStatus::Loaded);
    ASSERT_EQ(CountCalls("Load", "interstitial"), 1);
    // Shown through the SDK directly, bypassing the controller's own show path. The next load
    // request therefore has to notice that the ad is gone, instead of stopping at a record that
    // was marked Loaded.
    sdk->Show(AdKind::Interstitial, kInterUnit);  // the SDK's ad goes elsewhere
    inter->LoadInterstitial("301");
    EXPECT_EQ(CountCalls("Load", "interstitial"), 2);
}

}  // namespace
}  // namespace formats_test
