// The time-scale arbiter and the fixed step.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "support/EngineFixture.h"

using namespace engine;
using testsupport::EngineTest;

namespace {

// Checks how pauses and a speed factor combine into the time scale, how game time, real time and
// fixed steps follow from it, and how the frame pacer chooses its sleeps. The arbiter cases are
// small scripts: each step changes one thing and names the scale expected right after it. The
// engine tests feed in chosen frame lengths, while the pacer tests run on a simulated clock and
// need no engine.
struct Op {
    enum Kind { Pause1, Pause2, Release1, Release2, Slow, Normal } kind;
    float expected;
};
struct ArbiterCase {
    const char* name;
    std::vector<Op> ops;
    friend void PrintTo(const ArbiterCase& c, std::ostream* os) { *os << c.name; }
};

class ArbiterTest : public EngineTest, public ::testing::WithParamInterface<ArbiterCase> {};

// The factor and the pauses are kept apart, and any held pause forces the scale to 0. In
// "slow_motion_ends_under_a_pause" the factor goes from 0.3 to 1 while paused: the scale stays 0
// and the release then shows 1, not 0.3.
TEST_P(ArbiterTest, ScaleAfterEachStep) {
    // Both live outside the loop, since leaving scope would release a pause before its scripted
    // step.
    TimePause p1, p2;
    int step = 0;
    for (const Op& op : GetParam().ops) {
        switch (op.kind) {
            case Op::Pause1: p1 = TimeScaleArbiter::HoldPause("one"); break;
            case Op::Pause2: p2 = TimeScaleArbiter::HoldPause("two"); break;
            case Op::Release1: p1.Release(); break;
            case Op::Release2: p2.Release(); break;
            case Op::Slow: TimeScaleArbiter::SetFactor(0.3f); break;
            case Op::Normal: TimeScaleArbiter::SetFactor(1.f); break;
        }
        EXPECT_FLOAT_EQ(Time::TimeScale(), op.expected) << "after step " << step;
        ++step;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ArbiterTest,
    ::testing::Values(
        ArbiterCase{"pause_during_slow_motion", {{Op::Slow, 0.3f}, {Op::Pause1, 0}, {Op::Release1, 0.3f}, {Op::Normal, 1}}},
        ArbiterCase{"slow_motion_ends_under_a_pause", {{Op::Slow, 0.3f}, {Op::Pause1, 0}, {Op::Normal, 0}, {Op::Release1, 1}}},
        ArbiterCase{"two_pauses_released_in_order", {{Op::Pause1, 0}, {Op::Pause2, 0}, {Op::Release1, 0}, {Op::Release2, 1}}},
        ArbiterCase{"two_pauses_released_reversed", {{Op::Pause1, 0}, {Op::Pause2, 0}, {Op::Release2, 0}, {Op::Release1, 1}}},
        ArbiterCase{"double_release_is_harmless", {{Op::Pause1, 0}, {Op::Release1, 1}, {Op::Release1, 1}}}),
    [](const auto& info) { return std::string(info.param.name); });

class TimeTest : public EngineTest {};

TEST_F(TimeTest, PauseReasonsNameTheHoldersLeftAfterMovesAndReleases) {
    using Reasons = std::vector<std::string>;
    TimePause a = TimeScaleArbiter::HoldPause("ad loading");
    // A pause held without a text is still listed, as "(no reason)", so the list accounts for
    // every holder.
    TimePause b = TimeScaleArbiter::HoldPause();
    TimePause moved = std::move(a);  // the pause goes with the object, not a second one
    EXPECT_EQ(TimeScaleArbiter::PauseReasons(), (Reasons{"ad loading", "(no reason)"}));
    moved.Release();
    a.Release();  // emptied by the move: releases nothing
    EXPECT_EQ(TimeScaleArbiter::PauseReasons(), (Reasons{"(no reason)"}));
    b.Release();
    EXPECT_TRUE(TimeScaleArbiter::PauseReasons().empty());
    EXPECT_EQ(TimeScaleArbiter::PauseCount(), 0);
}

TEST_F(TimeTest, GameTimeFollowsTheScaleAndRealTimeDoesNot) {
    TimeScaleArbiter::SetFactor(0.5f);
    Frames(10, 0.1f);
    // Ten frames of 0.1 s make 1 s of real time and, at factor 0.5, 0.5 s of game time. The
    // tolerance absorbs float rounding in the sums.
    EXPECT_NEAR(Time::GameTime(), 0.5, 1e-5);
    EXPECT_NEAR(Time::RealtimeSinceStartup(), 1.0, 1e-5);
    EXPECT_EQ(Time::FrameCount(), 10u);
}

TEST_F(TimeTest, FixedStepsFollowGameTimeAndAreCapped) {
    struct Counter : Component {
        int steps = 0;
        void FixedUpdate() override {
            ++steps;
            // Inside a fixed step DeltaTime gives the fixed length, not that of the frame.
            EXPECT_FLOAT_EQ(Time::DeltaTime(), Time::FixedDeltaTime());
        }
    };
    auto* c = GameObject::Create("C")->AddComponent<Counter>();
    Frames(1, 0.1f);
    // 0.1 s at the default step of 0.02 s gives 5 steps.
    EXPECT_EQ(c->steps, 5);
    {
        TimePause p = TimeScaleArbiter::HoldPause();
        Frames(3, 0.1f);
        EXPECT_EQ(c->steps, 5) << "no physics steps at time scale 0";
    }
    Time::SetFixedDeltaTime(0.01f);
    Frames(1, 0.25f);
    // 0.25 s at 0.01 s a step would be 25 steps, but one frame runs no more than 8.
    EXPECT_EQ(c->steps, 5 + 8) << "a long frame runs at most the cap";
}

// A negative or NaN length adds no game time, and a 10 s frame counts for at most 0.25 s.
TEST_F(TimeTest, ABadFrameLengthIsClampedNotPropagated) {
    Frames(1, -1.f);
    Frames(1, std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(Time::GameTime(), 0.0);
    Frames(1, 10.f);
    EXPECT_LE(Time::RealtimeSinceStartup(), 0.25 + 1e-6);
}

// The run first takes the clock to about 1667 s. Floats there are about 0.0001 s apart, so a clock
// summed in float would drift and the wait could end a frame early or late.
TEST_F(TimeTest, AfterALongRunAOneSecondWaitStillEndsOnTheSixtiethFrame) {
    struct Host : Component {};
    auto* h = GameObject::Create("H")->AddComponent<Host>();
    const float frame = 1.f / 60.f;
    Frames(100000, frame);
    const std::uint64_t start = Time::FrameCount();
    std::uint64_t routineEnd = 0, invokeEnd = 0;
    // The result pointer is a parameter because the lambda object is gone before the routine
    // resumes.
    h->StartRoutine([](std::uint64_t* end) -> Routine {
        co_await WaitForSeconds(1.f);
        *end = Time::FrameCount();
    }(&routineEnd));
    h->Invoke([&] { invokeEnd = Time::FrameCount(); }, 1.f);
    Frames(70, frame);
    EXPECT_EQ(routineEnd, start + 60);
    EXPECT_EQ(invokeEnd, start + 60);
}

// The windowed loop's pacing, on a simulated clock: each frame works for
// `work`, and every sleep lasts `oversleep` longer than asked (as real sleeps do).
struct PaceCase {
    const char* name;
    double work, oversleep;
    friend void PrintTo(const PaceCase& c, std::ostream* os) { *os << c.name; }
};

class FramePacerTest : public ::testing::TestWithParam<PaceCase> {};

// Ten seconds at 60 frames a second make 600. With 3 ms of work and sleeps 1 ms too long, a pacer
// that timed each frame from its wake-up would take about 17.7 ms a frame and manage only some
// 566. The overshoot therefore has to come off the next sleep.
TEST_P(FramePacerTest, HoldsSixtyFramesASecond) {
    const PaceCase& c = GetParam();
    double now = 100.0;
    FramePacer pacer(1.0 / 60.0, now);
    int frames = 0;
    const double end = now + 10.0;
    while (now < end) {
        ++frames;
        now += c.work;
        double sleep = pacer.Wait(now);
        EXPECT_GE(sleep, 0.0);
        // A zero result means no sleep at all, so no overshoot is added either.
        if (sleep > 0) now += sleep + c.oversleep;
    }
    EXPECT_NEAR(frames, 600, 1);
}

INSTANTIATE_TEST_SUITE_P(Table, FramePacerTest,
                         ::testing::Values(PaceCase{"exact_sleeps", 0.003, 0.0}, PaceCase{"sleeps_overshoot_1ms", 0.003, 0.001},
                                           PaceCase{"sleeps_overshoot_4ms", 0.010, 0.004}, PaceCase{"no_work", 0.0, 0.0015}),
                         [](const auto& info) { return std::string(info.param.name); });

// After the stall the first Wait returns 0 and the schedule starts again from there. Each later
// frame with 2 ms of work gets the full 14.67 ms of sleep; catching up on the lost second would
// instead give about 60 frames with no sleep.
TEST(FramePacer, AfterAStallItRunsOneFrameAtOnceThenPacesAgainWithoutABurst) {
    double now = 0;
    FramePacer pacer(1.0 / 60.0, now);
    for (int i = 0; i < 10; ++i) now += pacer.Wait(now + 0.002) + 0.002;
    now += 1.0;  // a one-second stall
    EXPECT_EQ(pacer.Wait(now), 0.0);
    for (int i = 0; i < 10; ++i) {
        double sleep = pacer.Wait(now + 0.002);
        EXPECT_NEAR(sleep, 1.0 / 60.0 - 0.002, 1e-9) << "frame " << i << " after the stall";
        now += 0.002 + sleep;
    }
}

// -1 is finite but refused like the other two, and none of them runs a frame. That is why the
// total is exactly 30 after the valid call: 0.5 s at 60 frames a second.
TEST_F(TimeTest, RunGameSecondsRefusesALengthThatIsNotAFiniteNumber) {
    for (double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), -1.0}) {
        const std::uint64_t before = Time::FrameCount();
        engine->RunGameSeconds(bad, 1.f / 60.f);
        EXPECT_EQ(Time::FrameCount(), before) << bad;
    }
    EXPECT_TRUE(log.Contains("RunGameSeconds")) << "a non-finite length is logged";
    engine->RunGameSeconds(0.5, 1.f / 60.f);
    EXPECT_EQ(Time::FrameCount(), 30u);
}

}  // namespace
