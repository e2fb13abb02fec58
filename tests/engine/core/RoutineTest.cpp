// Routine and delayed-call timing, ownership and stopping.
#include <gtest/gtest.h>

#include "support/EngineFixture.h"

using namespace engine;
using testsupport::EngineTest;

namespace {

// Runs coroutines and delayed calls that belong to components and checks when they resume, what
// stops them and what happens once their owner is gone. A test starts a routine on a component,
// steps the engine frame by frame and reads counters that the routine writes through pointers. The
// component type here is empty because it only has to serve as an owner. Two later groups cover a
// routine that destroys its own owner and exceptions that are not std::exception.
class Host : public Component {};

// A scale of 0 stands for a held pause, not a factor of 0. The name becomes part of the test name,
// so it may hold only letters, digits and underscores.
struct WaitCase {
    const char* name;
    float scale;
    bool realtime;
    float seconds;
    int expectedFrame;  // frame (1-based, 0.1 s of real time each) at which the wait ends; -1 never (in 40 frames)
    // GoogleTest finds this by name lookup and prints the case name instead of the raw bytes.
    friend void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.name; }
};

class RoutineTimingTest : public EngineTest, public ::testing::WithParamInterface<WaitCase> {};

// The arguments are copied into the coroutine frame and stay valid across the wait. endedAt is
// written only after the wait, so a wait that never ends leaves the caller's -1 in place.
Routine Co_Wait(bool realtime, float seconds, int* endedAt) {
    if (realtime) co_await WaitForSecondsRealtime(seconds);
    else co_await WaitForSeconds(seconds);
    *endedAt = static_cast<int>(Time::FrameCount());
}

// At scale 0.5 a 0.1 s frame adds 0.05 s of game time, so a 1 s game wait ends on frame 20, while
// a real-time wait of 1 s ends on frame 10 at every scale. A wait of zero still suspends and ends
// on frame 1.
TEST_P(RoutineTimingTest, WaitEndsOnTheExpectedFrame) {
    const WaitCase& c = GetParam();
    // Declared outside the if so that the pause is held until the test ends.
    TimePause pause;
    if (c.scale == 0) pause = TimeScaleArbiter::HoldPause("test");
    else TimeScaleArbiter::SetFactor(c.scale);
    auto* host = GameObject::Create("Host")->AddComponent<Host>();
    int endedAt = -1;
    host->StartRoutine(Co_Wait(c.realtime, c.seconds, &endedAt));
    Frames(40, 0.1f);
    EXPECT_EQ(endedAt, c.expectedFrame);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RoutineTimingTest,
    ::testing::Values(WaitCase{"game_1x", 1.f, false, 1.f, 10}, WaitCase{"game_half", 0.5f, false, 1.f, 20},
                      WaitCase{"game_paused", 0.f, false, 1.f, -1}, WaitCase{"real_1x", 1.f, true, 1.f, 10},
                      WaitCase{"real_half", 0.5f, true, 1.f, 10}, WaitCase{"real_paused", 0.f, true, 1.f, 10},
                      WaitCase{"zero_wait_is_next_frame", 1.f, false, 0.f, 1}),
    [](const auto& info) { return std::string(info.param.name); });

class RoutineTest : public EngineTest {};

Routine Co_Steps(std::vector<std::string>* out) {
    out->push_back("start");
    co_await NextFrame();
    out->push_back("frame");
    // Holds once the test adds a third entry; "start" and "frame" alone make two.
    co_await WaitUntil([out] { return out->size() >= 3; });
    out->push_back("until");
}

// StartRoutine itself runs the body up to the first wait, so "start" is there before any frame.
// Frame 1 adds "frame" and stops at the condition, which needs the entry pushed from outside;
// frame 2 then adds "until".
TEST_F(RoutineTest, RunsAtOnceUpToItsFirstWaitAndNeverResumesInTheSameFrame) {
    auto* host = GameObject::Create("Host")->AddComponent<Host>();
    std::vector<std::string> out;
    host->StartRoutine(Co_Steps(&out));
    EXPECT_EQ(out, std::vector<std::string>{"start"});
    Frames(1);
    EXPECT_EQ(out, (std::vector<std::string>{"start", "frame"}));
    out.push_back("external");
    Frames(1);
    EXPECT_EQ(out.back(), "until");
}

// Counting before and after the wait makes the total show the position: 1 is inside the first
// child, 3 inside the second, 4 past both.
Routine Co_Child(int* counter) {
    ++*counter;
    co_await WaitForSeconds(0.2f);
    ++*counter;
}
Routine Co_Parent(int* counter, bool* parentDone) {
    // Awaiting a routine runs it to its end before the parent goes on, so the two children never
    // overlap.
    co_await Co_Child(counter);
    co_await Co_Child(counter);
    *parentDone = true;
}

TEST_F(RoutineTest, NestedRoutinesRunInSequence) {
    auto* host = GameObject::Create("Host")->AddComponent<Host>();
    int counter = 0;
    bool done = false;
    auto h = host->StartRoutine(Co_Parent(&counter, &done));
    EXPECT_EQ(counter, 1);
    Frames(2);
    EXPECT_EQ(counter, 3) << "the first child ended and the second one started in the same pass";
    Frames(2);
    EXPECT_TRUE(done);
    EXPECT_FALSE(h.IsRunning());
}

// The first tick happens inside StartRoutine, before the test has stored the handle. The handle is
// needed only at tick 3, two frames later, and by then it is set.
struct SelfStopper : Component {
    RoutineHandle handle;
    int ticks = 0;
    Routine Co_Tick() {
        for (;;) {
            ++ticks;
            // The routine is still executing here, so the stop cannot free it on the spot: it
            // carries on to the wait below and is not resumed from there.
            if (ticks == 3) StopRoutine(handle);
            co_await NextFrame();
        }
    }
};

TEST_F(RoutineTest, ARoutineCanStopItself) {
    auto* s = GameObject::Create("S")->AddComponent<SelfStopper>();
    s->handle = s->StartRoutine(s->Co_Tick());
    Frames(10);
    EXPECT_EQ(s->ticks, 3);
    EXPECT_FALSE(s->handle.IsRunning());
}

// Counts once at the start and once per frame, so k frames give k + 1.
Routine Co_Count(int* n) {
    for (;;) {
        ++*n;
        co_await NextFrame();
    }
}

TEST_F(RoutineTest, SwitchingTheObjectOffStopsRoutinesButDisablingTheComponentDoesNot) {
    auto* goA = GameObject::Create("A");
    auto* a = goA->AddComponent<Host>();
    auto* goB = GameObject::Create("B");
    auto* b = goB->AddComponent<Host>();
    int na = 0, nb = 0;
    a->StartRoutine(Co_Count(&na));
    b->StartRoutine(Co_Count(&nb));
    Frames(2);
    goA->SetActive(false);
    b->SetEnabled(false);
    Frames(3);
    // One at the start plus two frames gives 3, where the switched-off object stays. The disabled
    // component keeps counting for three more frames and gets to 6.
    EXPECT_EQ(na, 3);
    EXPECT_EQ(nb, 6);
    goA->SetActive(true);
    Frames(2);
    EXPECT_EQ(na, 3) << "a stopped routine does not come back when the object is switched on again";
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefused) {
    auto* go = GameObject::Create("Off");
    auto* h = go->AddComponent<Host>();
    go->SetActive(false);
    int n = 0;
    auto handle = h->StartRoutine(Co_Count(&n));
    EXPECT_FALSE(handle.IsRunning());
    // Calling Co_Count only creates the routine; its body begins in StartRoutine, so a refusal
    // leaves n at 0.
    EXPECT_EQ(n, 0);
    EXPECT_TRUE(log.Contains("inactive"));
}

// Throws after a wait, so the exception comes up while the engine is resuming routines and not
// inside StartRoutine.
Routine Co_Throws(int* n) {
    ++*n;
    co_await NextFrame();
    throw std::runtime_error("boom");
}

TEST_F(RoutineTest, AThrowingRoutineIsLoggedAndEnds) {
    auto* h = GameObject::Create("H")->AddComponent<Host>();
    int n = 0;
    auto handle = h->StartRoutine(Co_Throws(&n));
    Frames(3);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(log.Contains("boom"));
}

// Ties a routine, two delayed calls, an event handler and a bus handler to one object. The first
// frame shows the routine alive at 2 while the 0.5 s calls are still pending; after the object is
// destroyed none of the counters may move.
TEST_F(RoutineTest, NothingOfADestroyedOwnerRuns) {
    auto* go = GameObject::Create("Owner");
    auto* h = go->AddComponent<Host>();
    int routineTicks = 0, delayed = 0, events = 0, busEvents = 0;
    // A type local to this test, so no other test can have registered a handler for it.
    struct Ping {};
    Event<> evt;
    h->StartRoutine(Co_Count(&routineTicks));
    h->Invoke([&] { ++delayed; }, 0.5f);
    DelayedCall(go, 0.5f, [&] { ++delayed; }, true);
    evt.Add(h, [&] { ++events; });
    EventBus::Register<Ping>(h, [&](const Ping&) { ++busEvents; });
    Frames(1);
    EXPECT_EQ(routineTicks, 2);
    Destroy(go);
    Frames(1);
    // The handlers are raised only after a frame has carried out the destruction.
    evt.Raise();
    EventBus::Raise(Ping{});
    Frames(10);
    EXPECT_EQ(routineTicks, 2);
    EXPECT_EQ(delayed, 0);
    EXPECT_EQ(events, 0);
    EXPECT_EQ(busEvents, 0);
    EXPECT_EQ(evt.Count(), 0u) << "expired owner-bound handlers are dropped";
}

TEST_F(RoutineTest, DelayedCallsHonourTheirTimeBase) {
    auto* h = GameObject::Create("H")->AddComponent<Host>();
    int game = 0, real = 0;
    h->Invoke([&] { ++game; }, 0.3f);
    h->Invoke([&] { ++real; }, 0.3f, true);
    // Five paused frames are enough for the 0.3 s real-time call but add nothing to the game-time
    // one, which needs three more frames after the release.
    TimePause p = TimeScaleArbiter::HoldPause();
    Frames(5);
    EXPECT_EQ(game, 0);
    EXPECT_EQ(real, 1);
    p.Release();
    Frames(3);
    EXPECT_EQ(game, 1);
}

TEST_F(RoutineTest, WaitForFixedUpdateResumesAfterAPhysicsStep) {
    auto* h = GameObject::Create("H")->AddComponent<Host>();
    std::uint64_t resumedFrame = 0;
    bool inFixed = false;
    // The results go through pointer parameters, which are copied into the coroutine frame.
    // Captures would stay in the lambda object and be valid only as long as it is.
    auto co = [](std::uint64_t* f, bool* fixed) -> Routine {
        co_await WaitForFixedUpdate();
        *f = Time::FrameCount();
        *fixed = Engine::Get().InFixedStep();
    };
    h->StartRoutine(co(&resumedFrame, &inFixed));
    // A frame of 0.02 s holds exactly one fixed step at the default step length.
    Frames(1, 0.02f);
    EXPECT_EQ(resumedFrame, 1u);
    EXPECT_TRUE(inFixed);
}

// --- routines whose owner goes away around them --------------------------------------

/// Records, when a routine's frame unwinds, whether its owner still existed.
struct UnwindProbe {
    // A handle lets the destructor ask about the owner even if the owner has been freed.
    Handle<Component> owner;
    bool* unwound;
    bool* ownerAliveAtUnwind;
    // Runs when the coroutine frame is destroyed, because the probe is a local of the routine. It
    // writes to the test's own variables, which outlive both routine and owner.
    ~UnwindProbe() {
        *unwound = true;
        *ownerAliveAtUnwind = static_cast<bool>(owner);
    }
};

// The three pointers must be set before either routine is started, as both write through them.
struct Prober : Component {
    bool* unwound = nullptr;
    bool* ownerAlive = nullptr;
    bool* unwoundInsidePredicate = nullptr;
    Routine Co_DestroyFromPredicate() {
        UnwindProbe probe{this, unwound, ownerAlive};
        // The owner is destroyed while the engine is still evaluating this condition. Freeing the
        // routine at that moment would tear it down under the running call, so the condition notes
        // whether the probe has already fired.
        co_await WaitUntil([this] {
            Destroy(&GetGameObject());
            *unwoundInsidePredicate = *unwound;
            return true;
        });
    }
    // Here the destruction comes from the body, during StartRoutine, so the routine must last at
    // least until it suspends at the wait.
    Routine Co_DestroyThenWait() {
        UnwindProbe probe{this, unwound, ownerAlive};
        Destroy(&GetGameObject());
        co_await NextFrame();
    }
};

struct ProbeCase {
    const char* name;
    bool fromPredicate;
    friend void PrintTo(const ProbeCase& c, std::ostream* os) { *os << c.name; }
};

class OwnerDestroyedByRoutineTest : public EngineTest, public ::testing::WithParamInterface<ProbeCase> {};

// The required order is: the condition or body finishes, the routine's locals unwind, and only
// then is the owner freed. alive starts as false, so it can be true only if the probe found the
// owner still there.
TEST_P(OwnerDestroyedByRoutineTest, TheRoutineUnwindsAfterItStopsRunningAndBeforeItsOwnerIsFreed) {
    auto* p = GameObject::Create("P")->AddComponent<Prober>();
    bool unwound = false, alive = false, unwoundInside = false;
    p->unwound = &unwound;
    p->ownerAlive = &alive;
    p->unwoundInsidePredicate = &unwoundInside;
    Handle<Prober> h(p);
    p->StartRoutine(GetParam().fromPredicate ? p->Co_DestroyFromPredicate() : p->Co_DestroyThenWait());
    Frames(2);
    EXPECT_FALSE(unwoundInside) << "the routine was freed while its wait condition ran";
    EXPECT_TRUE(unwound);
    EXPECT_TRUE(alive) << "the routine's locals outlived its owner";
    EXPECT_FALSE(h);
}

INSTANTIATE_TEST_SUITE_P(Table, OwnerDestroyedByRoutineTest,
                         ::testing::Values(ProbeCase{"from_wait_condition", true}, ProbeCase{"from_the_body", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- a throw of any kind stays inside the frame -----------------------------------

struct ThrowCase {
    const char* name;
    bool fromDelayedCall;  // else from a wait condition
    friend void PrintTo(const ThrowCase& c, std::ostream* os) { *os << c.name; }
};

class NonStandardThrowTest : public EngineTest, public ::testing::WithParamInterface<ThrowCase> {};

// An int is not a std::exception, so only a catch-all handler stops it. Both ways into user code
// are tried, a delayed call and a wait condition.
TEST_P(NonStandardThrowTest, IsLoggedAndTheRestOfTheFrameRuns) {
    auto* h = GameObject::Create("H")->AddComponent<Host>();
    int after = 0;
    if (GetParam().fromDelayedCall) {
        h->Invoke([] { throw 42; }, 0.1f);
    } else {
        // The lambda object is gone after this statement, which does no harm to the suspended
        // routine because it captures nothing.
        h->StartRoutine([]() -> Routine { co_await WaitUntil([]() -> bool { throw 42; }); }());
    }
    // Falls due together with the throwing call but is added after it, so its run shows that the
    // throw did not cut the rest short.
    h->Invoke([&] { ++after; }, 0.1f);
    EXPECT_NO_THROW(Frames(3));
    EXPECT_EQ(after, 1);
    EXPECT_GE(log.Count(LogType::Exception), 1);
}

INSTANTIATE_TEST_SUITE_P(Table, NonStandardThrowTest,
                         ::testing::Values(ThrowCase{"delayed_call", true}, ThrowCase{"wait_condition", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
