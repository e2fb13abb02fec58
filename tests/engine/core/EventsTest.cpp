// Events, the event bus, the log hub and random numbers.
#include <gtest/gtest.h>

#include "support/EngineFixture.h"

using namespace engine;
using testsupport::EngineTest;

namespace {

// Checks the engine's callback hubs, its random numbers and some rotation helpers. The hub tests
// register lambdas that write into local lists or counters, raise or log, then compare what
// arrived and in which order. Several handlers remove or add handlers while a raise is running.
// The threaded removal tests use InFlightProbe to hold one call inside a handler while another
// thread removes it. The event bus and the log are reached through static calls and outlive a
// test, so handlers that capture locals are removed before the test ends, and the console output
// is switched back on.
TEST(EventTest, AHandlerMayRemoveItselfOrALaterOneDuringTheRaise) {
    Event<int> e;
    std::vector<std::string> calls;
    // Declared before the first handler so that it can be captured by reference; the real token is
    // stored only when the second handler is added.
    EventToken second = 0;
    // The lambda captures the very variable its token is assigned to. That works because the body
    // first runs in Raise, after the assignment.
    EventToken first = e.Add([&](int) {
        calls.push_back("first");
        e.Remove(first);
        e.Remove(second);
    });
    second = e.Add([&](int) { calls.push_back("second"); });
    // A handler added during a raise is not called by that raise, so "added" is missing from the
    // first list.
    e.Add([&](int) {
        calls.push_back("third");
        e.Add([&](int) { calls.push_back("added"); });
    });
    e.Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"}));
    calls.clear();
    e.Raise(2);
    // The third handler adds one more here too, but "added" appears once: only the handler added
    // during the first raise takes part.
    EXPECT_EQ(calls, (std::vector<std::string>{"third", "added"}));
}

TEST(EventTest, SyncEventIsSafeFromManyThreads) {
    SyncEvent<int> e;
    // Atomic because handlers of one event can run on several threads at once.
    std::atomic<int> sum{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 200; ++i) {
                auto tok = e.Add([&](int v) { sum += v; });
                e.Raise(1);
                e.Remove(tok);
            }
        });
    }
    for (auto& t : threads) t.join();
    // 4 threads times 200 raises, each reaching at least the thread's own handler, give 800. A
    // raise may also reach handlers other threads have registered at that moment, so the sum can
    // be higher.
    EXPECT_GE(sum.load(), 800);
    EXPECT_EQ(e.Count(), 0u);
}

struct Hello {
    int n;
};

TEST(EventBusTest, DeliversInRegistrationOrderAndToleratesChangesMidBroadcast) {
    std::vector<int> got;
    EventToken b = 0;
    // Removes b before its turn in the same broadcast, so Hello{1} yields 11 and 13 but no 12.
    EventBus::Register<Hello>([&](const Hello& h) { got.push_back(h.n * 10 + 1); EventBus::Unregister<Hello>(b); });
    b = EventBus::Register<Hello>([&](const Hello& h) { got.push_back(h.n * 10 + 2); });
    EventBus::Register<Hello>([&](const Hello& h) { got.push_back(h.n * 10 + 3); });
    EventBus::Raise(Hello{1});
    EXPECT_EQ(got, (std::vector<int>{11, 13}));
    // The handlers hold references to locals of this test, so they must not stay on the bus. The
    // raise that follows shows that none is left.
    EventBus::ClearAll();
    EventBus::Raise(Hello{2});
    EXPECT_EQ(got.size(), 2u);
}

TEST(LogTest, AHandlerThatLogsDoesNotRecurse) {
    Log::SetConsoleEnabled(false);
    int calls = 0;
    auto tok = Log::Subscribe([&](const std::string&, const std::string&, LogType) {
        ++calls;
        // If this message were delivered to the same handler, the handler would call itself
        // without end; the count of 1 shows that it is not.
        Log::Error("from inside the handler");
    });
    Log::Info("hello");
    Log::Unsubscribe(tok);
    Log::SetConsoleEnabled(true);
    EXPECT_EQ(calls, 1);
}

TEST(LogTest, HandlersReceiveMessageTraceAndLevelFromAnyThread) {
    testsupport::LogCapture cap;
    Log::SetConsoleEnabled(false);
    std::thread t([] { Log::Warning("from a worker"); });
    // The join makes sure the worker's warning has been logged before the counts are read.
    t.join();
    Log::Exception("broken", "at somewhere");
    Log::SetConsoleEnabled(true);
    EXPECT_EQ(cap.Count(LogType::Warning), 1);
    EXPECT_EQ(cap.Count(LogType::Exception), 1);
}

// A 50 MB name or remote value in a message reaches the handlers (the error
// log file) as its start and its size; a line at the limit passes whole, and
// a cut never splits a character.
TEST(LogTest, LongMessagesAreCutAtTheLimitSayingSo) {
    Log::SetConsoleEnabled(false);
    std::vector<std::pair<std::string, std::string>> got;
    auto tok = Log::Subscribe([&](const std::string& m, const std::string& st, LogType) { got.emplace_back(m, st); });
    const std::size_t limit = Log::kMaxMessageBytes;
    Log::Error(std::string(limit, 'a'));
    // The prefix is 6 bytes and 50u << 20 is 52428800, so the notice must name 52428806 bytes, the
    // size before the cut.
    Log::Error("name: " + std::string(50u << 20, 'x'));
    // The stack trace is held to the limit as well, not just the message.
    Log::Exception("thrown", std::string(limit + 10, 's'));
    std::string accents = "x";
    while (accents.size() < limit + 100) accents += "\xC3\xA9";  // two-byte characters, the limit falls inside one
    Log::Warning(accents);
    Log::Unsubscribe(tok);
    Log::SetConsoleEnabled(true);
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0].first, std::string(limit, 'a'));
    // The 100 bytes above the limit leave room for the notice appended to the kept part.
    EXPECT_LT(got[1].first.size(), limit + 100);
    EXPECT_EQ(got[1].first.rfind("name: xxx", 0), 0u);
    EXPECT_NE(got[1].first.find(std::to_string(6 + (50u << 20)) + " bytes in all"), std::string::npos);
    EXPECT_LT(got[2].second.size(), limit + 100);
    const std::string& cut = got[3].first;
    // The offset of the notice equals the number of message bytes that were kept.
    const std::size_t end = cut.find(" [... cut");
    ASSERT_NE(end, std::string::npos);
    EXPECT_EQ(end % 2, 1u);  // "x" then whole two-byte characters
}

TEST(RandomTest, SeededDrawsRepeatAndRangesStayInBounds) {
    Random a(42), b(42);
    for (int i = 0; i < 20000; ++i) {
        EXPECT_EQ(a.Range(0, 3), b.Range(0, 3));
        int v = a.RangeInclusive(1, 3);
        // The result is dropped, but the draw keeps b in step with a. Without it the comparison at
        // the top of the next pass would fail.
        b.RangeInclusive(1, 3);
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 3);
        float f = a.Range(-1.f, 1.f);
        b.Range(-1.f, 1.f);
        ASSERT_GE(f, -1.f);
        ASSERT_LE(f, 1.f);
        Vec2 c = a.InsideUnitCircle();
        b.InsideUnitCircle();
        // The small excess over 1 allows for float rounding in the length.
        ASSERT_LE(glm::length(c), 1.0001f);
    }
    Random r(7);
    EXPECT_EQ(r.Range(5, 5), 5) << "an empty integer range gives its start";
}

TEST(MathTest, EulerRoundTripAndLookRotation) {
    Vec3 e = math::ToEuler(math::Euler(30, 200, 10));
    EXPECT_NEAR(e.x, 30, 1e-3);
    // Yaw comes back as 200 and not as the equal angle -160.
    EXPECT_NEAR(e.y, 200, 1e-3);
    EXPECT_NEAR(e.z, 10, 1e-3);
    Quat q = math::LookRotation({1, 0, 0});
    EXPECT_NEAR(glm::distance(q * math::kForward, Vec3(1, 0, 0)), 0, 1e-5);
    // The result is the shortest signed turn from the first angle to the second: 10 - 350 is -340,
    // which wraps to 20.
    EXPECT_NEAR(math::DeltaAngle(350, 10), 20, 1e-5);
    EXPECT_NEAR(math::DeltaAngle(10, 350), -20, 1e-5);
}

}  // namespace

namespace {

// A removal from the thread-safe hubs waits for a call of that handler in
// progress on another thread, so a subscriber may free what its handler uses
// as soon as the removal returns.
struct InFlightProbe {
    // The handshake between the threads: the handler sets entered and finished, the remover sets
    // removing, and the test thread sets release.
    std::atomic<bool> entered{false}, release{false}, finished{false}, removing{false};
    std::atomic<int> calls{0};
    void Handle() {
        // fetch_add returns the count before the call, so only the first call blocks; later ones
        // are just counted.
        if (calls.fetch_add(1) == 0) {
            entered = true;
            while (!release.load()) std::this_thread::yield();
            finished = true;
        }
    }
    // Runs `remove` on a thread while the first call is held inside the handler;
    // returns whether that call had finished when `remove` returned.
    template <typename Raise, typename Remove>
    bool FinishedWhenRemoveReturned(Raise raise, Remove remove) {
        std::thread caller(raise);
        while (!entered.load()) std::this_thread::yield();
        std::atomic<bool> finishedAtReturn{false};
        std::thread remover([&] {
            // Set before the call, since a correct removal does not return until release is set.
            removing = true;
            remove();
            // Read straight after the removal. If it returned early, the handler would still be
            // held and this would read false.
            finishedAtReturn = finished.load();
        });
        while (!removing.load()) std::this_thread::yield();
        for (int i = 0; i < 1000; ++i) std::this_thread::yield();  // give a wrong removal the chance to return early
        // Must come before the joins, because both threads may be waiting for the handler to end.
        release = true;
        remover.join();
        caller.join();
        return finishedAtReturn.load();
    }
};

TEST(ThreadSafeRemovalTest, LogUnsubscribeWaitsForACallInProgressAndNoCallFollows) {
    Log::SetConsoleEnabled(false);
    InFlightProbe probe;
    auto token = Log::Subscribe([&](const std::string&, const std::string&, LogType) { probe.Handle(); });
    EXPECT_TRUE(probe.FinishedWhenRemoveReturned([] { Log::Info("held"); }, [&] { Log::Unsubscribe(token); }));
    std::thread later([] { Log::Info("after"); });
    later.join();
    Log::SetConsoleEnabled(true);
    EXPECT_EQ(probe.calls.load(), 1);
}

TEST(ThreadSafeRemovalTest, SyncEventRemoveWaitsForACallInProgressAndNoCallFollows) {
    SyncEvent<> e;
    InFlightProbe probe;
    auto token = e.Add([&] { probe.Handle(); });
    EXPECT_TRUE(probe.FinishedWhenRemoveReturned([&] { e.Raise(); }, [&] { e.Remove(token); }));
    // The handler is gone, so this raise must leave the count at 1.
    e.Raise();
    EXPECT_EQ(probe.calls.load(), 1);
}

TEST(ThreadSafeRemovalTest, AHandlerRemovingItselfOrAnotherDoesNotWaitForItself) {
    SyncEvent<> e;
    EventToken self = 0, other = 0;
    int otherCalls = 0;
    self = e.Add([&] {
        e.Remove(self);
        e.Remove(other);
    });
    other = e.Add([&] { ++otherCalls; });
    e.Raise();  // would hang if a removal from inside a handler waited for the running call
    e.Raise();
    // The first handler removes the other before its turn, so it runs in neither raise.
    EXPECT_EQ(otherCalls, 0);
    EXPECT_EQ(e.Count(), 0u);

    Log::SetConsoleEnabled(false);
    Log::Token tok = 0;
    int logCalls = 0;
    tok = Log::Subscribe([&](const std::string&, const std::string&, LogType) {
        ++logCalls;
        Log::Unsubscribe(tok);
    });
    Log::Info("once");
    Log::Info("twice");
    Log::SetConsoleEnabled(true);
    EXPECT_EQ(logCalls, 1);
}

TEST(ThreadSafeRemovalTest, AThrowingHandlerLeavesNoCallCountedAsInProgress) {
    SyncEvent<> e;
    auto thrower = e.Add([] { throw std::runtime_error("handler failed"); });
    // A second handler shows that the throw blocks the removal neither of the handler that threw
    // nor of another one.
    auto quiet = e.Add([] {});
    EXPECT_THROW(e.Raise(), std::runtime_error);
    // Both removals would wait for ever on a count the throw left behind.
    std::thread remover([&] {
        e.Remove(thrower);
        e.Remove(quiet);
    });
    remover.join();
    EXPECT_EQ(e.Count(), 0u);
}

}  // namespace
