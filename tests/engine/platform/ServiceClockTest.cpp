// The service clock of fast runs: a stand-in's latency follows the loop's
// time, Settle returns only once every answer that is due has been given, and
// a worker waiting for a later time is abandoned cleanly when it shuts down.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>

#include "PlatformTestUtil.h"
#include "engine/core/Log.h"
#include "engine/platform/DesktopRemoteConfig.h"
#include "engine/platform/ServiceClock.h"
#include "engine/platform/WorkerThread.h"

using namespace engine::platform;
using namespace std::chrono_literals;

namespace {

// Generous: Settle returns as soon as the workers are done; the bound only
// keeps a broken build from hanging.
constexpr auto kBound = 30s;

class ServiceClockTest : public testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsoleLevel(engine::LogType::Exception);
        ServiceClock::UseLoopTime(true);
        base = ServiceClock::Now();
    }
    void TearDown() override { ServiceClock::UseLoopTime(false); }
    void At(double seconds) { ServiceClock::Advance(base + seconds); }

    double base = 0;
};

TEST_F(ServiceClockTest, SettleWaitsForEveryTaskThatCanRunNow) {
    WorkerThread a("a"), b("b");
    std::atomic<int> done{0};
    for (int i = 0; i < 50; ++i) {
        a.Post([&](std::stop_token) { done.fetch_add(1); });
        b.Post([&](std::stop_token) {
            // A task that posts another: the second is due in the same frame too.
            b.Post([&](std::stop_token) { done.fetch_add(1); });
        });
    }
    ASSERT_TRUE(ServiceClock::Settle(kBound));
    EXPECT_EQ(done.load(), 100);
}

TEST_F(ServiceClockTest, RemoteConfigLatencyFollowsTheLoopTime) {
    const std::string dir = bhtest::TempFolder("clock");
    bhtest::WriteText(dir + "/server.json", R"({"k":"v"})");
    DesktopRemoteConfig::Options o;
    o.serverFile = dir + "/server.json";
    o.stateFile = dir + "/state.json";
    o.latency = 300ms;  // the default waiter: the service clock
    DesktopRemoteConfig rc(o);
    std::atomic<int> answers{0};
    At(0);
    rc.Fetch(0s, [&](const FetchResult& r) {
        EXPECT_FALSE(r.error.has_value());
        answers.fetch_add(1);
    });
    // Each row: the loop time reached, then whether the answer has come.
    struct Row {
        double at;
        int answered;
    };
    for (Row row : {Row{0.0, 0}, Row{0.1, 0}, Row{0.299, 0}, Row{0.3, 1}, Row{5.0, 1}}) {
        At(row.at);
        ASSERT_TRUE(ServiceClock::Settle(kBound)) << "at " << row.at;
        EXPECT_EQ(answers.load(), row.answered) << "at " << row.at;
    }
    EXPECT_EQ(rc.ServerReads(), 1);
}

TEST_F(ServiceClockTest, ShutdownAbandonsAWaitForALaterTime) {
    const std::string dir = bhtest::TempFolder("clock");
    bhtest::WriteText(dir + "/server.json", R"({"k":"v"})");
    DesktopRemoteConfig::Options o;
    o.serverFile = dir + "/server.json";
    o.stateFile = dir + "/state.json";
    o.latency = 60000ms;
    std::atomic<int> cancelled{0};
    {
        DesktopRemoteConfig rc(o);
        At(0);
        rc.Fetch(0s, [&](const FetchResult& r) {
            if (r.error && r.error->code == int(RemoteConfigErrorCode::Cancelled)) cancelled.fetch_add(1);
        });
        ASSERT_TRUE(ServiceClock::Settle(kBound));  // parked: it waits for a later time
        EXPECT_EQ(cancelled.load(), 0);
    }  // the destructor joins the worker: the wait gives up at once
    EXPECT_EQ(cancelled.load(), 1);
    EXPECT_FALSE(std::filesystem::exists(dir + "/state.json"));
    ASSERT_TRUE(ServiceClock::Settle(kBound));  // a joined worker holds nothing up
}

}  // namespace
