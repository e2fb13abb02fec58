// The main-thread queue under load from many threads (also built with ThreadSanitizer).
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "support/EngineFixture.h"

using namespace engine;
using testsupport::EngineTest;

namespace {

// Posts actions to the main-thread queue and checks how they come back out. One test has eight
// threads post while the main thread keeps running frames; the others post from the main thread
// and then drain by hand or run one frame. The actions write to locals captured by reference, so
// the queue has to be empty again before a test returns.
class MainThreadQueueTest : public EngineTest {};

TEST_F(MainThreadQueueTest, EightThreadsTimesAThousandPostsRunOnceEachOnTheMainThreadInOrder) {
    constexpr int kThreads = 8, kPosts = 1000;
    std::vector<std::vector<int>> seen(kThreads);
    std::atomic<int> offMain{0};
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // t is copied because the loop goes on changing it while the new thread runs.
        threads.emplace_back([&, t] {
            while (!go.load()) std::this_thread::yield();
            for (int i = 0; i < kPosts; ++i) {
                MainThreadQueue::Post([&, t, i] {
                    if (!MainThreadQueue::IsMainThread()) ++offMain;
                    seen[t].push_back(i);  // main thread only: no lock needed
                });
            }
        });
    }
    // The threads spin until this is set, so their posts overlap instead of running one thread
    // after another.
    go = true;
    std::atomic<int> finished{0};
    // Joining on a helper thread leaves the main thread free to drain while posts still arrive.
    // Once finished is set, no further post can come.
    std::thread joiner([&] {
        for (auto& th : threads) th.join();
        finished = 1;
    });
    while (!finished.load()) Frames(1, 0.001f);
    joiner.join();
    // Picks up posts that came in after the last drain but before finished was seen.
    Frames(1, 0.001f);
    EXPECT_EQ(offMain.load(), 0);
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<std::size_t>(kPosts)) << "thread " << t;
        for (int i = 0; i < kPosts; ++i) ASSERT_EQ(seen[t][i], i) << "thread " << t;
    }
}

TEST_F(MainThreadQueueTest, ActionsPostedWhileDrainingRunInTheSameDrainAndThrowersDoNotStopTheRest) {
    std::vector<int> order;
    MainThreadQueue::Post([&] {
        order.push_back(1);
        MainThreadQueue::Post([&] { order.push_back(3); });
    });
    MainThreadQueue::Post([] { throw std::runtime_error("bad action"); });
    MainThreadQueue::Post([&] { order.push_back(2); });
    // The count is 4: the three actions posted here, with the thrower included, plus the nested
    // one, which joins the end of the queue and so runs after 2.
    EXPECT_EQ(MainThreadQueue::Drain(), 4u);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(log.Contains("bad action"));
}

TEST_F(MainThreadQueueTest, ASelfRepostingActionCannotHangTheFrame) {
    std::function<void()> again;
    int runs = 0;
    again = [&] {
        ++runs;
        MainThreadQueue::Post(again);
    };
    MainThreadQueue::Post(again);
    Frames(1);
    EXPECT_GT(runs, 0);
    // Each run posts one successor, so one is left over when the frame gives up on it.
    EXPECT_EQ(MainThreadQueue::Pending(), 1u);
    // The action left over refers to again and runs, which die with this test.
    MainThreadQueue::Clear();
}

}  // namespace
