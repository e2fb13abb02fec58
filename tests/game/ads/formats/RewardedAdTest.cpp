// The rewarded controller against the stepped ad SDK.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "FormatsFixture.h"
#include "ads/formats/InterstitialAd.h"
#include "ads/formats/RewardedAd.h"
#include "engine/core/Time.h"

namespace formats_test {
namespace {

using engine::platform::RewardTiming;
using Hub = API::OrvanAdsManagerCallbacks::Rewarded;

// Fixes what the tests share, a load that succeeds and an ad that stays up for 2 s, so that each
// one varies just the reward's timing, its delay and the load latency.
engine::platform::AdUnitBehaviour RewardUnit(RewardTiming timing, double delay = 0.5, double latency = 0.3) {
    auto b = Unit(true, latency, 2);
    b.rewardTiming = timing;
    b.rewardDelay = delay;
    return b;
}

// Every answer is appended to `answers` in the order it arrives, so the size reveals a request
// answered twice and the values show which request got what. The unit's behaviour has to be in
// `scenario` before Start, because Start may already begin a load.
class Rewarded : public FormatsTest {
protected:
    API::MaxRewarded* Start(bool preload = true) {
        StartSdk();
        rewarded = Make<API::MaxRewarded>("MaxRewarded");
        Host().rewardedAd = rewarded;
        // The half second covers the usual 0.3 s latency. Tests with a slower load, or with no ad
        // wanted in advance, pass false and leave the loading to the request.
        if (preload) {
            rewarded->PreloadRewardedAds();
            Run(0.5);
        }
        return rewarded;
    }
    void Show(float minLoadingTime = 0) {
        rewarded->ShowRewarded("201", [this](bool earned) { answers.push_back(earned); }, minLoadingTime);
    }
    /// Frames until the request is answered; the real seconds it took, none within `limit`.
    std::optional<double> UntilAnswered(std::size_t count = 1, double limit = 15) {
        // `count` is the total number of answers since the list was last empty, not the number of
        // new ones, so a second request is awaited with 2. A larger total also ends the wait,
        // which is why callers compare the whole list afterwards.
        const double start = engine::Time::RealtimeSinceStartup();
        while (engine::Time::RealtimeSinceStartup() - start < limit) {
            Frame();
            if (answers.size() >= count) return engine::Time::RealtimeSinceStartup() - start;
        }
        return std::nullopt;
    }
    API::MaxRewarded* rewarded = nullptr;
    std::vector<bool> answers;
};

TEST_F(Rewarded, TheRewardCountsWhenItArrivesBeforeTheCloseOrWithinTheGraceWait) {
    struct Case {
        const char* name;
        RewardTiming timing;
        double delay;
        bool earned;
    };
    // The two delays bracket the grace wait after the close: a reward at 0.3 s still counts, one
    // at 0.7 s comes too late.
    const Case cases[] = {
        {"before the close", RewardTiming::BeforeHidden, 0, true},
        {"0.3 s after the close", RewardTiming::AfterHidden, 0.3, true},
        {"0.7 s after the close", RewardTiming::AfterHidden, 0.7, false},
        {"never", RewardTiming::Never, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (&c != &cases[0]) Restart();
        // The list belongs to the fixture and keeps the previous case's answer. Left in place, it
        // would satisfy UntilAnswered after a single frame, before this case's ad had ended.
        answers.clear();
        scenario.adUnits[kRewardUnit] = RewardUnit(c.timing, c.delay);
        Start();
        // Gives the host an interstitial controller, so that a paid reward has a cool-down to
        // restart.
        auto* inter = Make<API::MaxInterstitial>("MaxInterstitial");
        Host().interstitialAd = inter;
        EventCount complete(Hub::OnRewardedCompleteEvent);
        EventCount requested(Hub::OnRewardedAdRequested);
        Show();
        ASSERT_TRUE(UntilAnswered());
        EXPECT_EQ(answers, std::vector<bool>{c.earned});
        EXPECT_EQ(requested.n, 1);
        EXPECT_EQ(complete.n, c.earned ? 1 : 0);
        // The clock counts up from the last restart and begins at 999, so a value under 0.5 right
        // after the answer means it was just reset. The comparison covers both directions: earned
        // resets it, not earned leaves it high.
        EXPECT_EQ(inter->interShownTimeCD < 0.5f, c.earned) << "a paid reward restarts the interstitial cool-down";
        EXPECT_FALSE(rewarded->IsShowingRewarded());
        EXPECT_FALSE(Host().IsLoadingOn());
        // Also lets the reward that is due 0.7 s after the close arrive, which must not produce a
        // second answer.
        Run(3);
        EXPECT_EQ(answers.size(), 1u) << "answered once";
    }
}

TEST_F(Rewarded, WithoutAReadyAdTheRequestWaitsForALoadUpToTheTimeOut) {
    scenario.adUnits[kRewardUnit] = RewardUnit(RewardTiming::BeforeHidden, 0, 3.0);
    // Without a preload the request itself has to bring about the load, which takes 3 s. That
    // exceeds the 0.7 s minimum, so the show is due at 3.0 s and not at 3.7 s.
    Start(false);
    Show(0.7f);
    double shownAt = -1;
    const double start = engine::Time::RealtimeSinceStartup();
    while (shownAt < 0 && engine::Time::RealtimeSinceStartup() - start < 10) {
        Frame();
        if (CountCalls("Show") > 0) shownAt = engine::Time::RealtimeSinceStartup() - start;
    }
    EXPECT_NEAR(shownAt, 3.0, 0.15) << "shown as soon as it is ready (the minimum wait is used up)";

    // The first half stops as soon as the ad is shown, before any answer, so `answers` is still
    // empty for the comparison below.
    Restart();
    scenario.adUnits[kRewardUnit] = RewardUnit(RewardTiming::BeforeHidden, 0, 100);
    Start(false);
    Show(0.7f);
    const auto answered = UntilAnswered();
    ASSERT_TRUE(answered);
    EXPECT_NEAR(*answered, 7.0, 0.2);
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_TRUE(log.Contains("Show rewarded ad 201 fails after timeout. No ad loaded yet."));
    EXPECT_FALSE(Host().IsLoadingOn());
}

TEST_F(Rewarded, OfflineAnswersFalseAtOnceWithoutTheOverlay) {
    Start(false);
    SetOnline(false);
    int overlayOn = 0;
    API::OrvanAdsManagerCallbacks::Common::OnToggleLoading.Add([&](bool on) { overlayOn += on; });
    Show(0.7f);
    // A single frame is enough although the request asks for a minimum of 0.7 s: that minimum
    // belongs to the overlay, which does not come up here.
    Frame();
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(overlayOn, 0);
}

TEST_F(Rewarded, AfterAShowTheNextRequestFindsALoadedAd) {
    scenario.adUnits[kRewardUnit] = RewardUnit(RewardTiming::BeforeHidden);
    Start();
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(rewarded->IsRewardedReadyToShow("201"));
        sdk->ClearCalls();
        Show();
        // Shorter than the 0.3 s load latency, so a show within this run can only use an ad that
        // was loaded before the request.
        Run(0.1);
        EXPECT_EQ(CountCalls("Show", "rewarded"), 1) << "shown at once, no wait for a load";
        ASSERT_TRUE(UntilAnswered(round + 1));
        // Leaves time for the reload after the close, so the check at the top of the next round
        // finds a ready ad.
        Run(1);
    }
    EXPECT_EQ(answers, (std::vector<bool>{true, true, true}));
}

TEST_F(Rewarded, ALateRewardDoesNotPayTheNextAd) {
    scenario.adUnits[kRewardUnit] = RewardUnit(RewardTiming::AfterHidden, 0.7);
    Start();
    Show();
    ASSERT_TRUE(UntilAnswered(1));
    // The answer was already given as false when the reward arrives. If the reward marked the
    // reused record as claimable, the second request below would wrongly be answered true.
    Run(2);  // the late reward arrives for the record that was reset
    EXPECT_FALSE(rewarded->rewardedAds.front()->CanClaimReward);
    Show();
    ASSERT_TRUE(UntilAnswered(2));
    EXPECT_EQ(answers, (std::vector<bool>{false, false}));
}

TEST_F(Rewarded, RetriesRunOnRealTimeAlsoWhileTimeIsStopped) {
    scenario.adUnits[kRewardUnit] = Unit(false, 0.1);
    Start(false);
    // Holds the time scale at zero for the whole test, so a retry timed on game time would not
    // fire at all.
    auto pause = engine::TimeScaleArbiter::HoldPause("test");
    // These are the moments at which loads failed, not when they were started. Each gap is
    // therefore the back-off plus the 0.1 s the next load needs to fail, for example 2.1 s between
    // the first two.
    std::vector<double> loads;
    Hub::OnRewardedLoadedFailedEvent.Add([&](const API::AdData&) { loads.push_back(engine::Time::RealtimeSinceStartup()); });
    rewarded->PreloadRewardedAds();
    // The waits of 2, 4 and 8 s and four failures of 0.1 s add up to 14.4 s, so the fourth failure
    // falls inside the run. With no retry due again before its end, loads and failures can be
    // compared one to one.
    Run(20);
    ASSERT_GE(loads.size(), 4u);
    const double expected[] = {2, 4, 8};
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(loads[i + 1] - loads[i], expected[i] + 0.1, 0.11);
    EXPECT_EQ(CountCalls("Load", "rewarded"), static_cast<int>(loads.size())) << "one load per failure";
}

TEST_F(Rewarded, CachedRecordsAreNamedByIndexAndTheUnitLoadsOnce) {
    StartSdk();
    // The cache size is set before the controller is made, and the three records then share one ad
    // unit.
    Host().rewarded.rewardedCacheAds = 3;
    rewarded = Make<API::MaxRewarded>("MaxRewarded");
    rewarded->PreloadRewardedAds();
    Run(1);
    const auto& list = rewarded->rewardedAdsDictionary.at(kRewardUnit);
    ASSERT_EQ(list.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        // The placement field of a cached record holds its index, "0" to "2", and not the
        // placement a request later names.
        EXPECT_EQ(list[i]->AdData.PlacementID.Get(), std::to_string(i));
        EXPECT_EQ(list[i]->AdData.AdID.Get(), kRewardUnit);
    }
    EXPECT_EQ(CountCalls("Load", "rewarded"), 1) << "the SDK keeps one ad per unit";
    EXPECT_EQ(list[0]->Status, API::AdStatus::Loaded);
    EXPECT_FALSE(rewarded->isLoadingAds) << "the loop ends once the unit is loaded";
    // A placement whose unit has no entry in the dictionary has to yield false instead of failing
    // the lookup.
    EXPECT_FALSE(rewarded->IsRewardedReadyToShow("101")) << "a banner placement's ad unit holds no records";
    EXPECT_TRUE(rewarded->IsRewardedReadyToShow("201"));
}

TEST_F(Rewarded, ASecondRequestWhileOneIsServedIsAnsweredFalseAtOnce) {
    scenario.adUnits[kRewardUnit] = RewardUnit(RewardTiming::BeforeHidden);
    Start();
    EventCount requested(Hub::OnRewardedAdRequested);
    Show();
    // The first ad is 0.5 s into its 2 s, so the second request meets a busy controller. Its
    // refusal is recorded ahead of the first request's answer, hence false and then true.
    Run(0.5);
    Show();
    Frame();
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(requested.n, 1);
    ASSERT_TRUE(UntilAnswered(2));
    EXPECT_EQ(answers, (std::vector<bool>{false, true})) << "the first is unaffected";
}

TEST_F(Rewarded, ADisplayFailureAnswersWithTheClaimFlagAndReloads) {
    scenario.adUnits[kRewardUnit] = RewardUnit(RewardTiming::BeforeHidden);
    Start();
    sdk->Load(AdKind::Interstitial, kInterUnit);
    Run(1);
    // Goes straight to the SDK, so the rewarded controller knows nothing of the occupied screen
    // and learns of it from the display failure.
    sdk->Show(AdKind::Interstitial, kInterUnit);  // the screen is taken
    EventCount failed(Hub::OnRewardedFailedToDisplayEvent);
    Show();
    ASSERT_TRUE(UntilAnswered());
    EXPECT_EQ(failed.n, 1);
    // The unit would have paid before the close, but the ad was never displayed, so the claim flag
    // is still unset and the answer is false.
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_FALSE(Host().IsLoadingOn());
    Run(10);
    EXPECT_TRUE(rewarded->IsRewardedReadyToShow("201"));
}

TEST_F(Rewarded, AnAdWhoseEndIsNeverReportedIsAnsweredAfterTheSafetyBound) {
    scenario.adUnits[kRewardUnit] = RewardUnit(RewardTiming::Never);
    Start();
    sdk->SetAutoClose(false);
    Show();
    // The bound lies between this point, where the request is still open, and 61 s, where it has
    // been answered. The answer is false because no reward was reported.
    Run(30);
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(Host().IsLoadingOn());
    Run(31);
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_FALSE(Host().IsLoadingOn());
    EXPECT_EQ(engine::TimeScaleArbiter::Current(), 1.f);
    EXPECT_FALSE(rewarded->IsShowingRewarded());
    // The late close finds no open request and must not add a second answer.
    sdk->PressClose();
    Run(1);
    EXPECT_EQ(answers.size(), 1u);
}

}  // namespace
}  // namespace formats_test
