// Desktop analytics and crash reports: the readiness answer hops from the
// worker to the main thread through the queue; events land as JSON lines.
#include <gtest/gtest.h>

#include <thread>

#include "PlatformTestUtil.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/platform/DesktopAnalytics.h"
#include "engine/platform/DesktopCrashReporter.h"

using namespace engine::platform;

namespace {

// Follows one answer across the threads. The worker calls back and posts a continuation, Flush
// waits for the worker, and the continuation stays queued until this thread drains it.
TEST(DesktopAnalytics, ReadinessArrivesOnTheWorkerAndTheContinuationRunsOnTheMainThread) {
    engine::MainThreadQueue::SetMainThread();
    // The queue is shared by the whole process, so leftovers of earlier tests would spoil the
    // pending count of 1 checked below.
    engine::MainThreadQueue::Clear();
    DesktopAnalytics analytics(bhtest::TempFolder("ready"));
    // Guards the three values that the worker writes and this thread reads.
    std::mutex m;
    std::optional<DependencyStatus> answer;
    std::thread::id answeredOn, continuedOn;
    // Starts as true, so that false proves the callback ran and saw a thread other than the main
    // one.
    bool workerSawMain = true;

    analytics.CheckDependencies([&](DependencyStatus s) {
        {
            std::lock_guard l(m);
            answer = s;
            answeredOn = std::this_thread::get_id();
            workerSawMain = engine::MainThreadQueue::IsMainThread();
        }
        // Captures a local by reference, so the queue has to be drained before this test returns.
        engine::MainThreadQueue::Post([&] { continuedOn = std::this_thread::get_id(); });
    });
    // Join the worker's queue: the answer is in, the continuation waits for the drain.
    analytics.Flush();
    EXPECT_EQ(engine::MainThreadQueue::Pending(), 1u);
    {
        std::lock_guard l(m);
        ASSERT_EQ(answer, DependencyStatus::Available);
        EXPECT_EQ(answeredOn, analytics.WorkerId());
        EXPECT_NE(answeredOn, std::this_thread::get_id());
        EXPECT_FALSE(workerSawMain);
    }
    // A default thread id stands for no thread: the continuation has not run yet.
    EXPECT_EQ(continuedOn, std::thread::id());
    EXPECT_EQ(engine::MainThreadQueue::Drain(), 1u);
    EXPECT_EQ(continuedOn, std::this_thread::get_id());
}

TEST(DesktopAnalytics, AnUnwritableLogAnswersWithANamedFailure) {
    // The failure is provoked on purpose, so the console is kept to the highest severity used
    // here.
    engine::Log::SetConsoleLevel(engine::LogType::Exception);
    std::string dir = bhtest::TempFolder("unwritable");
    std::filesystem::create_directories(dir + "/analytics.jsonl");  // a folder where the file should be
    DesktopAnalytics analytics(dir);
    std::mutex m;
    std::optional<DependencyStatus> answer;
    analytics.CheckDependencies([&](DependencyStatus s) {
        std::lock_guard l(m);
        answer = s;
    });
    analytics.LogEvent("dropped");  // must not crash
    analytics.Flush();
    std::lock_guard l(m);
    ASSERT_TRUE(answer);
    EXPECT_NE(*answer, DependencyStatus::Available);
    EXPECT_STREQ(DependencyStatusName(*answer), "UnavailablePermission");
}

TEST(DesktopAnalytics, EventsKeepTheirParameterTypesOneObjectPerLine) {
    std::string dir = bhtest::TempFolder("events");
    DesktopAnalytics analytics(dir);
    analytics.LogEvent("Main_Show");
    // Covers a 64-bit integer, a plain int, a floating-point number and text, since each has to
    // keep its JSON type.
    analytics.LogEvent("Gameplay_win_stage_3", {{"stage_id", std::int64_t{3}},
                                                {"session_number", 2},
                                                {"play_time_fight_sec", 12.5},
                                                {"previous_screen", "Main"}});
    analytics.LogScreenView("Shop", "Main");
    analytics.SetUserProperty("skin", "Character_0");

    // Read without a Flush, so each line has to be in the file by the time its call returns.
    auto lines = bhtest::ReadJsonLines(analytics.LogPath());
    // Two events, one screen view and one user property make four lines.
    ASSERT_EQ(lines.size(), 4u);
    // The reader uses ordered_json, which keeps the order of the file, so begin() is the key that
    // was written first.
    for (auto& l : lines) EXPECT_EQ(l.begin().key(), "time");
    EXPECT_EQ(lines[0]["name"], "Main_Show");
    EXPECT_TRUE(lines[0]["parameters"].empty());
    const auto& p = lines[1]["parameters"];
    EXPECT_TRUE(p["stage_id"].is_number_integer());
    EXPECT_EQ(p["stage_id"], 3);
    EXPECT_TRUE(p["session_number"].is_number_integer());
    EXPECT_TRUE(p["play_time_fight_sec"].is_number_float());
    EXPECT_EQ(p["previous_screen"], "Main");
    EXPECT_EQ(lines[2]["name"], "screen_view");
    // Compared as text, so the order of the two parameters counts as well.
    EXPECT_EQ(lines[2]["parameters"].dump(), R"({"screen_name":"Shop","screen_class":"Main"})");
    EXPECT_EQ(lines[3]["kind"], "user_property");
}

// Six threads write 200 lines each to both logs, so each file must end up with 6 * 200 = 1200
// lines, and each line must parse as one object.
TEST(DesktopAnalytics, ConcurrentWritersNeverInterleaveLines) {
    std::string dir = bhtest::TempFolder("concurrent");
    DesktopAnalytics analytics(dir);
    DesktopCrashReporter crash(dir);
    constexpr int kThreads = 6, kEach = 200;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // The thread number is captured by value because the loop changes it while earlier threads
        // are already running.
        threads.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i) {
                // A run of 300 equal letters makes the line long, so a write cut up by another
                // thread would break the JSON or the line count.
                analytics.LogEvent("e", {{"thread", t}, {"text", std::string(300, static_cast<char>('a' + t))}});
                crash.Log("line " + std::to_string(i));
            }
        });
    }
    for (auto& th : threads) th.join();
    EXPECT_EQ(bhtest::ReadJsonLines(analytics.LogPath()).size(), std::size_t(kThreads * kEach));
    EXPECT_EQ(bhtest::ReadJsonLines(crash.LogPath()).size(), std::size_t(kThreads * kEach));
}

TEST(DesktopCrashReporter, KeysLinesAndNonFatalsAreRecorded) {
    std::string dir = bhtest::TempFolder("crash");
    DesktopCrashReporter crash(dir);
    crash.SetCustomKey("level", "4");
    crash.Log("Firebase Error: code 2, boom");
    // The stack trace contains a line break, which must be escaped inside the JSON text; written
    // raw it would split the record and the count of three lines would fail.
    crash.RecordException("ArgumentException", "Event 'x' contains invalid characters", "at A\nat B");
    auto lines = bhtest::ReadJsonLines(crash.LogPath());
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["kind"], "custom_key");
    EXPECT_EQ(lines[0]["value"], "4");
    EXPECT_EQ(lines[1]["message"], "Firebase Error: code 2, boom");
    EXPECT_EQ(lines[2]["type"], "ArgumentException");
    EXPECT_EQ(lines[2]["stack_trace"], "at A\nat B");
}

}  // namespace
