// The frame order of docs/engine.md, recorded call by call over one frame, and
// the rule that a wait never resumes in the frame it started in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tween/Tweens.h"
#include "support/EngineFixture.h"

using namespace engine;
using testsupport::EngineTest;

namespace {

std::vector<std::string>* g_calls = nullptr;
bool g_recording = false;

void Note(const std::string& s) {
    if (g_calls && g_recording) g_calls->push_back(s);
}

// Records every phase a system joins.
class ProbeSystem : public EngineSystem {
public:
    void PreFrame() override { Note("PreFrame"); }
    void FixedStep(float) override { Note("FixedStep"); }
    void TweenPhase() override { Note("TweenPhase"); }
    void Render() override { Note("Render"); }
    void EndOfFrame() override { Note("EndOfFrame"); }
};

class Doomed : public Component {
public:
    void OnDestroy() override { Note("OnDestroy"); }
};

Routine Co_EveryFrame() {
    for (;;) {
        co_await NextFrame();
        Note("routine: next frame");
    }
}

Routine Co_EveryPhysicsStep() {
    for (;;) {
        co_await WaitForFixedUpdate();
        Note("routine: physics step");
    }
}

// Starts its routines, tween and delayed call in Start, so all of them are due in the next frame.
class Recorder : public Component {
public:
    Handle<GameObject> doomed;
    void Start() override {
        StartRoutine(Co_EveryFrame());
        StartRoutine(Co_EveryPhysicsStep());
        tween::To(&GetGameObject(), [this] { return value; }, [this](float v) { value = v; }, 1.f, 100.f)
            .OnUpdate([] { Note("tween update"); });
        DelayedCall(&GetGameObject(), 0.f, [] { Note("delayed call"); });
    }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override {
        Note("Update");
        if (GameObject* d = doomed.Get(); d && !d->IsDestroyPending()) Destroy(d);
    }
    void LateUpdate() override { Note("LateUpdate"); }
    float value = 0;
};

class FrameOrderTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_calls = &calls;
        g_recording = false;
    }
    void TearDown() override {
        g_recording = false;
        EngineTest::TearDown();
        g_calls = nullptr;
    }
    std::vector<std::string> calls;
};

TEST_F(FrameOrderTest, OneFrameRunsEveryPhaseInTheDocumentedOrder) {
    // One fixed step a frame: the fixed step equals the frame length.
    engine->SetFixedDeltaTime(0.02f);
    ProbeSystem probe;
    engine->AddSystem(&probe);
    auto* rec = GameObject::Create("Recorder")->AddComponent<Recorder>();
    Frames(1, 0.02f);  // Start: the routines, the tween and the delayed call begin

    GameObject* doomed = GameObject::Create("Doomed");
    doomed->AddComponent<Doomed>();
    rec->doomed = Handle<GameObject>(doomed);
    MainThreadQueue::Post([] { Note("main-thread queue"); });

    g_recording = true;
    Frames(1, 0.02f);
    g_recording = false;
    engine->RemoveSystem(&probe);

    // docs/engine.md, "Frame order", steps 1 to 10.
    const std::vector<std::string> documented = {
        "PreFrame",                                                  // 1
        "main-thread queue",                                         // 2
        "FixedUpdate", "FixedStep", "routine: physics step",         // 4
        "Update",                                                    // 5
        "routine: next frame",                                       // 6
        "TweenPhase", "tween update", "delayed call",                // 7
        "LateUpdate",                                                // 8
        "Render",                                                    // 9
        "OnDestroy", "EndOfFrame",                                   // 10
    };
    EXPECT_EQ(calls, documented);
}

// A wait of zero seconds (or one frame) started from Update, LateUpdate or a
// delayed call resumes in the next frame, never in the one that started it.
struct ZeroWaitCase {
    const char* name;
    bool nextFrame;  // NextFrame instead of WaitForSeconds(0)
    bool realtime;
    bool fromLateUpdate;
    friend void PrintTo(const ZeroWaitCase& c, std::ostream* os) { *os << c.name; }
};

class ZeroWaitTest : public EngineTest, public ::testing::WithParamInterface<ZeroWaitCase> {};

Routine Co_ZeroWait(ZeroWaitCase c, std::uint64_t* startedIn, std::uint64_t* resumedIn) {
    *startedIn = Time::FrameCount();
    if (c.nextFrame) co_await NextFrame();
    else if (c.realtime) co_await WaitForSecondsRealtime(0.f);
    else co_await WaitForSeconds(0.f);
    *resumedIn = Time::FrameCount();
}

class Starter : public Component {
public:
    ZeroWaitCase c{};
    std::uint64_t startedIn = 0, resumedIn = 0;
    int armedAt = 3;  // starts its routine in this frame, well after its own Start
    void Update() override {
        if (!c.fromLateUpdate) Maybe();
    }
    void LateUpdate() override {
        if (c.fromLateUpdate) Maybe();
    }
    void Maybe() {
        if (static_cast<int>(Time::FrameCount()) == armedAt) StartRoutine(Co_ZeroWait(c, &startedIn, &resumedIn));
    }
};

TEST_P(ZeroWaitTest, ResumesInTheFrameAfterTheOneItStartedIn) {
    auto* s = GameObject::Create("Starter")->AddComponent<Starter>();
    s->c = GetParam();
    Frames(3, 0.1f);
    ASSERT_EQ(s->startedIn, 3u);
    EXPECT_EQ(s->resumedIn, 0u) << "resumed in the frame it started in";
    Frames(1, 0.1f);
    EXPECT_EQ(s->resumedIn, 4u);
}

INSTANTIATE_TEST_SUITE_P(Table, ZeroWaitTest,
                         ::testing::Values(ZeroWaitCase{"game_time_from_update", false, false, false},
                                           ZeroWaitCase{"real_time_from_update", false, true, false},
                                           ZeroWaitCase{"next_frame_from_update", true, false, false},
                                           ZeroWaitCase{"game_time_from_late_update", false, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
