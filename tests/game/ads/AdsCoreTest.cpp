// The ad layer's foundation: the record, the enumerations, the event hub and
// the main-thread dispatcher.
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "ads/dispatch/ThreadDispatcher.h"
#include "ads/facade/AdData.h"
#include "ads/facade/AdEnums.h"
#include "ads/facade/OrvanAdsManagerCallbacks.h"
#include "support/EngineFixture.h"

using namespace OrvanGames::OrvanAdsManager::API;

namespace {

// Fixture for ThreadDispatcher, which is reached through static calls and so is shared by the
// tests here. Each test starts with an empty queue and a drain installed in the current engine,
// and posted work runs when the test calls Frames.
class Dispatcher : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Clearing comes before installing, so an action left behind by an earlier test cannot run
        // in this test's first frame.
        ThreadDispatcher::Clear();
        ThreadDispatcher::Install();
    }
    void TearDown() override {
        // Actions capture locals of the test body by reference, so any still queued must be
        // dropped rather than run in a later frame.
        ThreadDispatcher::Clear();
        EngineTest::TearDown();
    }
};

// Order is checked within each thread and left open between threads. ran[3] must read 0 to 999 in
// sequence, however its posts interleave with those of thread 5.
TEST_F(Dispatcher, ActionsFromEightThreadsRunOnceEachOnTheMainThreadInEachThreadsOrder) {
    constexpr int kThreads = 8, kPosts = 1000;
    std::vector<std::vector<int>> ran(kThreads);  // touched only on the main thread
    std::atomic<int> offMain{0};
    const auto main = std::this_thread::get_id();
    std::vector<std::thread> posters;
    for (int t = 0; t < kThreads; ++t) {
        // The index t is copied because the loop variable moves on while the poster is still
        // running. The posted action copies t and i for the same reason, as it may run after both
        // have changed.
        posters.emplace_back([&, t] {
            for (int i = 0; i < kPosts; ++i)
                ThreadDispatcher::ExecuteOnMainThread([&, t, i] {
                    // A stray call is counted in an atomic, so it can be recorded from whichever
                    // thread it happens on and checked at the end.
                    if (std::this_thread::get_id() != main) ++offMain;
                    ran[t].push_back(i);
                });
        });
    }
    // Frames drain while the posters are still posting.
    for (int f = 0; f < 3; ++f) Frames(1);
    // Once the posters are joined, all 8000 actions have been posted, so the single frame that
    // follows must leave the queue empty.
    for (auto& p : posters) p.join();
    Frames(1);
    EXPECT_EQ(offMain.load(), 0);
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(ran[t].size(), static_cast<std::size_t>(kPosts)) << "thread " << t;
        for (int i = 0; i < kPosts; ++i) ASSERT_EQ(ran[t][i], i) << "thread " << t;
    }
    EXPECT_EQ(ThreadDispatcher::Pending(), 0u);
}

// The child goes to the back of the live queue: while parent runs, the queue is sibling, child.
// One frame runs all three, so the drain goes on until the queue is empty instead of stopping at
// the count it started with. Posting from inside an action must also not block on the drain that
// is running it.
TEST_F(Dispatcher, AnActionPostedByAnActionRunsInTheSameDrain) {
    std::vector<std::string> order;
    ThreadDispatcher::ExecuteOnMainThread([&] {
        order.push_back("parent");
        ThreadDispatcher::ExecuteOnMainThread([&] { order.push_back("child"); });
    });
    ThreadDispatcher::ExecuteOnMainThread([&] { order.push_back("sibling"); });
    EXPECT_TRUE(order.empty()) << "posting never runs at once";
    Frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"parent", "sibling", "child"}));
}

// The queue holds 1, the throwing action and 3. The first frame runs 1, logs "boom" and stops. The
// throwing action is used up by then, so the second frame starts with 3 and does not throw again.
TEST_F(Dispatcher, AThrowingActionEndsTheFramesDrainAndTheRestRunNextFrame) {
    std::vector<int> ran;
    ThreadDispatcher::ExecuteOnMainThread([&] { ran.push_back(1); });
    ThreadDispatcher::ExecuteOnMainThread([] { throw std::runtime_error("boom"); });
    ThreadDispatcher::ExecuteOnMainThread([&] { ran.push_back(3); });
    Frames(1);
    EXPECT_EQ(ran, std::vector<int>{1});
    EXPECT_TRUE(log.Contains("boom"));
    Frames(1);
    EXPECT_EQ(ran, (std::vector<int>{1, 3}));
}

TEST_F(Dispatcher, AnEmptyActionIsRefusedNamingActionAndNothingIsQueued) {
    try {
        // The empty action has to be rejected at the post, where the caller can still be told, and
        // not when a frame tries to call it.
        ThreadDispatcher::ExecuteOnMainThread(nullptr);
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("action"), std::string::npos);
    }
    EXPECT_EQ(ThreadDispatcher::Pending(), 0u);
}

TEST_F(Dispatcher, WithoutTheDrainInstalledActionsWait) {
    engine = std::make_unique<::engine::Engine>();  // a new engine has no drain yet
    int ran = 0;
    ThreadDispatcher::ExecuteOnMainThread([&] { ++ran; });
    Frames(2);
    EXPECT_EQ(ran, 0);
    // The action survives two frames without a drain because the dispatcher holds the queue, not
    // the engine. A later Install picks up what is already waiting.
    EXPECT_EQ(ThreadDispatcher::Pending(), 1u);
    ThreadDispatcher::Install();
    Frames(1);
    EXPECT_EQ(ran, 1);
}

class Hub : public ::testing::Test {
protected:
    // The events are static and their handlers capture test locals by reference, so none may stay
    // subscribed when a later test raises the same event.
    void TearDown() override { OrvanAdsManagerCallbacks::ClearAll(); }
};

// The first raise runs all three handlers and the second only "first" and "last". Shrinking the
// list during a raise must not make it skip the handler after the removed one.
TEST_F(Hub, AHandlerRemovingItselfMidRaiseLeavesTheOthersRunning) {
    auto& ev = OrvanAdsManagerCallbacks::Rewarded::OnRewardedLoadedEvent;
    std::vector<std::string> ran;
    // Declared ahead of the handler, which captures it by reference, because Add returns the token
    // only after the lambda has been built.
    engine::EventToken self = 0;
    ev.Add([&](const AdData&) { ran.push_back("first"); });
    self = ev.Add([&](const AdData&) {
        ran.push_back("self");
        ev.Remove(self);
    });
    ev.Add([&](const AdData&) { ran.push_back("last"); });
    AdData data(AdFormat::Rewarded);
    ev.Raise(data);
    ev.Raise(data);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "self", "last", "first", "last"}));
}

TEST_F(Hub, AHandlerAddedMidRaiseWaitsForTheNextRaise) {
    auto& ev = OrvanAdsManagerCallbacks::Common::OnToggleLoading;
    int late = 0, early = 0;
    bool added = false;
    ev.Add([&](bool) {
        ++early;
        // Without this flag the second raise would subscribe yet another handler. As it stands,
        // the first raise gives early 1 and late 0, the second early 2 and late 1.
        if (!added) {
            added = true;
            ev.Add([&](bool) { ++late; });
        }
    });
    ev.Raise(true);
    EXPECT_EQ(late, 0);
    ev.Raise(false);
    EXPECT_EQ(early, 2);
    EXPECT_EQ(late, 1);
}

// Covers an event that carries a record and one without arguments; returning normally is the whole
// check.
TEST_F(Hub, RaisingAnEventNobodyListensToDoesNothing) {
    AdData data(AdFormat::Interstitial);
    OrvanAdsManagerCallbacks::Interstitial::OnInterstitialClosedEvent.Raise(data);
    OrvanAdsManagerCallbacks::Interstitial::OnInterstitialRequested.Raise();
    SUCCEED();
}

// Two things are shared between the threads here: the handler list, which the main thread edits
// while the worker raises, and the record's fields, which each side writes while handlers read
// them.
TEST_F(Hub, ARaiseFromAWorkerWhileTheMainThreadSubscribesIsSafe) {
    auto& ev = OrvanAdsManagerCallbacks::Banner::OnBannerPaidEvent;
    std::atomic<int> calls{0};
    std::atomic<bool> stop{false};
    AdData data(AdFormat::Banner);
    std::thread worker([&] {
        while (!stop) {
            data.RevenueMicros = 1200.0;  // the SDK thread writes while listeners read
            ev.Raise(data);
        }
    });
    std::vector<engine::EventToken> tokens;
    for (int i = 0; i < 500; ++i) {
        tokens.push_back(ev.Add([&](const AdData& d) {
            // The field starts at 0.0 and the worker writes 1200.0 before its first raise, so a
            // handler called by the worker sees a positive amount. It also reads the name that the
            // main thread keeps rewriting.
            calls += d.RevenueMicros.Get() > 0 ? 1 : 0;
            (void)d.AdSourceName.Get();
        }));
        // On odd i the handler added one step earlier is removed: i = 1 drops tokens[0], i = 3
        // drops tokens[2]. Half of the 500 stay subscribed, so the wait for a first call below can
        // end.
        if (i % 2) ev.Remove(tokens[tokens.size() - 2]);
        data.AdSourceName = "network-" + std::to_string(i);
    }
    while (calls.load() == 0) std::this_thread::yield();
    stop = true;
    worker.join();
    EXPECT_GT(calls.load(), 0);
}

TEST(AdRecord, ANewRecordKeepsItsDefaultsAndItsFormatsPlacement) {
    const AdData plain;
    EXPECT_EQ(plain.PlacementID.Get(), "not_set");
    EXPECT_EQ(plain.AdFormat.Get(), AdFormat::Banner);
    for (const AdField<std::string>* f : {&plain.AdSourceID, &plain.AdSourceName, &plain.ErrorReason, &plain.RevenueSource})
        EXPECT_EQ(f->Get(), "unknown");
    EXPECT_EQ(plain.SdkType.Get(), "default");
    EXPECT_EQ(plain.RevenueBoosterCheck.Get(), "false");
    EXPECT_EQ(plain.RevenueMicros.Get(), 0.0);
    // The two times are compared only with each other, so the test does not depend on what they
    // start from.
    EXPECT_EQ(plain.RequestTime.Get(), plain.ExpiredTime.Get());

    // The constructor chooses the placement from the format. Rewarded has no default of its own
    // and keeps "not_set".
    const std::pair<AdFormat, const char*> placements[] = {{AdFormat::Banner, "100"},
                                                           {AdFormat::Interstitial, "300"},
                                                           {AdFormat::OpenAd, "400"},
                                                           {AdFormat::Rewarded, "not_set"}};
    for (auto [format, placement] : placements) {
        AdData d(format);
        EXPECT_EQ(d.AdFormat.Get(), format);
        EXPECT_EQ(d.PlacementID.Get(), placement) << ToString(format);
    }
    AdData copy(AdFormat::OpenAd);
    copy.ErrorReason = "No Fill";
    AdData snapshot = copy;
    copy.ErrorReason = "later";
    EXPECT_EQ(snapshot.ErrorReason.Get(), "No Fill") << "a copy is a snapshot";
}

TEST(AdEnums, ValuesAndNamesAreFixed) {
    struct Row {
        std::string name;
        int value;
        std::string text;
    };
    const std::vector<Row> rows = {
        {ToString(AdFormat::Banner), 0, "Banner"},
        {ToString(AdFormat::CollasibleBanner), 1, "CollasibleBanner"},
        {ToString(AdFormat::OpenAd), 2, "OpenAd"},
        {ToString(AdFormat::Native), 3, "Native"},
        {ToString(AdFormat::Interstitial), 4, "Interstitial"},
        {ToString(AdFormat::Rewarded), 5, "Rewarded"},
        {ToString(AdFormat::InterstitialReward), 6, "InterstitialReward"},
        {ToString(AdFormat::InterstitialSplash), 7, "InterstitialSplash"},
        {ToString(AdStatus::Showed), 3, "Showed"},
        {ToString(BannerSize::Large_Banner), 2, "Large_Banner"},
        {ToString(BannerSize::LeaderBoard), 5, "LeaderBoard"},
        {ToString(BannerPosition::Center), 2, "Center"},
        {ToString(BannerPosition::TopRight), 6, "TopRight"},
        {ToString(AdsNetwork::AppLovinMAX), 5, "AppLovinMAX"},
        {ToString(AdNetwork::IronSource), 4, "IronSource"},
    };
    for (const auto& r : rows) EXPECT_EQ(r.name, r.text);
    EXPECT_EQ(static_cast<int>(AdFormat::InterstitialSplash), 7);
    EXPECT_EQ(static_cast<int>(AdsNetwork::GoogleAdmob), 3);
    EXPECT_EQ(static_cast<int>(AdNetwork::Meta), 2);
    EXPECT_EQ(static_cast<int>(BannerPosition::BottomRight), 4);
    EXPECT_EQ(ParseAdFormat("Rewarded"), AdFormat::Rewarded);
    // Parsing takes a number in text form as well as a name, and input that matches nothing gives
    // nullopt instead of a default. Case matters: "bottom" does not match Bottom.
    EXPECT_EQ(ParseAdFormat("4"), AdFormat::Interstitial);
    EXPECT_EQ(ParseAdNetwork("9"), std::nullopt);
    EXPECT_EQ(ParseBannerPosition("bottom"), std::nullopt);
    // A value outside the enumeration is printed as its number, so it can still be recognised in a
    // log.
    EXPECT_EQ(ToString(static_cast<AdFormat>(42)), "42");
}

}  // namespace
