// Tweens: timing on game and real time, eases, shapes, kills and lifetime.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/tween/Tweens.h"
#include "support/EngineFixture.h"

using namespace engine;
using namespace engine::tween;
using testsupport::EngineTest;

namespace {

// Runs single tweens frame by frame against transforms, components and plain variables, and
// compares the values with figures worked out by hand. A tween is started through a free function
// and shaped by chained setters; stepping the engine then moves it, writes its target and runs its
// completion. Pauses and slow motion act through the shared time scale, and the kill tests look
// tweens up by target or by owner in one shared system. Callbacks often capture test locals by
// reference, so those tweens must end or be killed before the test returns. This constant has to
// match the default step of Frames, because the delay of a timing case is turned into frames with
// it.
constexpr float kFrame = 0.1f;

class TweenTest : public EngineTest {
protected:
    GameObject* Make(const std::string& name = "T") { return GameObject::Create(name); }
};

// Counts setter calls so a test can prove a tween never touched its target.
class Probe : public Component {
public:
    float value = 0.f;
    int writes = 0;
    void Set(float v) {
        value = v;
        ++writes;
    }
};

// --- timing table ---------------------------------------------------------------

struct TimingCase {
    // Becomes the suffix of the generated test name, so it must be unique and made of letters,
    // digits or underscores.
    const char* name;
    Ease ease;
    float delay;
    // True makes the tween and its delay follow real time, which a pause does not stop.
    bool realtime;
    bool paused;  // a pause is held for the whole run (time scale 0)
};

class TweenTimingTest : public TweenTest, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(TweenTimingTest, FollowsEaseAfterDelayOnItsTimeBaseAndLandsOnTheEnd) {
    const TimingCase& c = GetParam();
    // Declared outside the condition so that a pause taken there is held until the test ends.
    TimePause pause;
    if (c.paused) pause = TimeScaleArbiter::HoldPause("test");
    auto* go = Make();
    bool completed = false;
    LocalMove(go->GetTransform(), {10.f, 0.f, 0.f}, 1.f)
        .SetEase(c.ease)
        .SetDelay(c.delay)
        .SetRealtime(c.realtime)
        .OnComplete([&] { completed = true; });

    const bool runs = c.realtime || !c.paused;
    // Rounded, since a float quotient can fall just below a whole number and a plain cast would
    // then lose a frame; 0.3 / 0.1 must give 3.
    const int delayFrames = static_cast<int>(std::lround(c.delay / kFrame));
    // Through the delay: untouched.
    Frames(delayFrames);
    EXPECT_EQ(go->GetTransform().LocalPosition().x, 0.f);
    // Half way: the ease's value at 0.5.
    Frames(5);
    // A linear ease gives 5 here and the unset one 7.5, as its value at 0.5 is 0.75. A game time
    // tween under a pause stays at 0, with or without a delay.
    const float want = runs ? 10.f * Evaluate(c.ease, 0.5f) : 0.f;
    EXPECT_NEAR(go->GetTransform().LocalPosition().x, want, 1e-3f);
    // Five frames and these four make 0.9 s of the 1 s run; the next one must finish it.
    Frames(4);
    EXPECT_FALSE(completed) << "one frame short of the end";
    Frames(1);
    EXPECT_EQ(completed, runs);
    // Compared exactly, unlike the half way value: the last write has to be the end value itself,
    // not a result close to it.
    EXPECT_EQ(go->GetTransform().LocalPosition(), runs ? Vec3(10.f, 0.f, 0.f) : Vec3(0.f));
}

// The last two flags are realtime and paused, in that order. The closing four rows hold the pause,
// two on each time base, one with and one without a delay.
INSTANTIATE_TEST_SUITE_P(
    Table, TweenTimingTest,
    ::testing::Values(TimingCase{"Linear", Ease::Linear, 0.f, false, false},
                      TimingCase{"DefaultEaseIsOutQuad", Ease::Unset, 0.f, false, false},
                      TimingCase{"InQuadDelayed", Ease::InQuad, 0.3f, false, false},
                      TimingCase{"InOutQuad", Ease::InOutQuad, 0.f, true, false},
                      TimingCase{"InCubic", Ease::InCubic, 0.f, false, false},
                      TimingCase{"OutCubicDelayed", Ease::OutCubic, 0.2f, true, false},
                      TimingCase{"InOutCubic", Ease::InOutCubic, 0.f, false, false},
                      TimingCase{"InBack", Ease::InBack, 0.f, false, false},
                      TimingCase{"OutBack", Ease::OutBack, 0.f, false, false},
                      TimingCase{"InOutBack", Ease::InOutBack, 0.1f, false, false},
                      TimingCase{"GameTimeFreezesWhenPaused", Ease::Linear, 0.f, false, true},
                      TimingCase{"GameTimeDelayFreezesWhenPaused", Ease::Linear, 0.3f, false, true},
                      TimingCase{"RealTimeRunsWhenPaused", Ease::Linear, 0.f, true, true},
                      TimingCase{"RealTimeDelayRunsWhenPaused", Ease::OutBack, 0.2f, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EaseTest, CurvesHitTheirEndsAndTheDefaultIsOutQuad) {
    // Walks the numeric values from Unset to InOutBack, so an ease is covered only while its value
    // lies between these two.
    for (int e = static_cast<int>(Ease::Unset); e <= static_cast<int>(Ease::InOutBack); ++e) {
        const auto ease = static_cast<Ease>(e);
        EXPECT_EQ(Evaluate(ease, 0.f), 0.f) << EaseName(ease);
        EXPECT_EQ(Evaluate(ease, 1.f), 1.f) << EaseName(ease);
        // Names must survive the round trip, Unset included, so no two eases in the range may
        // share a name.
        EXPECT_EQ(EaseFromName(EaseName(ease)), ease);
    }
    // OutQuad at half time is 1 - 0.5 * 0.5 = 0.75, where a linear curve would give 0.5.
    EXPECT_FLOAT_EQ(Evaluate(Ease::Unset, 0.5f), 0.75f);
    EXPECT_LT(Evaluate(Ease::InBack, 0.2f), 0.f) << "back curves overshoot";
    EXPECT_GT(Evaluate(Ease::OutBack, 0.8f), 1.f);
    // An unknown name yields the fallback passed by the caller.
    EXPECT_EQ(EaseFromName("Wobbly", Ease::Linear), Ease::Linear);
}

TEST_F(TweenTest, GameTimeRunsSlowerUnderSlowMotion) {
    auto* go = Make();
    LocalMoveX(go->GetTransform(), 1.f, 1.f).SetEase(Ease::Linear);
    // Set after the tween was started, so the factor has to be read while stepping. Ten frames of
    // 0.1 s at half speed are 0.5 s of game time.
    TimeScaleArbiter::SetFactor(0.5f);
    Frames(10);
    EXPECT_NEAR(go->GetTransform().LocalPosition().x, 0.5f, 1e-4f);
    Frames(10);
    EXPECT_EQ(go->GetTransform().LocalPosition().x, 1.f);
}

// A tween or delayed call started during a frame first advances in the next
// one, exactly like the core's delayed calls.
class StartsTweenInUpdate : public Component {
public:
    int frame = 0;
    int tweenDoneAt = -1;
    int coreCallAt = -1;
    // Frame 2 starts both timers, and they first advance in frame 3, so 0.3 s is used up in frames
    // 3, 4 and 5. The callbacks read the counter after this frame's increment, which is why 5 is
    // the expected number.
    void Update() override {
        ++frame;
        if (frame != 2) return;
        LocalMoveX(GetTransform(), 5.f, 0.3f).OnComplete([this] { tweenDoneAt = frame; });
        engine::DelayedCall(this, 0.3f, [this] { coreCallAt = frame; });
    }
};

TEST_F(TweenTest, StartedDuringAFrameCompletesWithTheCoreDelayedCallOfTheSameLength) {
    auto* s = Make()->AddComponent<StartsTweenInUpdate>();
    Frames(2);
    EXPECT_EQ(s->GetTransform().LocalPosition().x, 0.f) << "no progress in the frame it was made";
    // Goes on to frame 7, two past the expected end, so a timer that ran late would record 6 or 7
    // rather than leave -1.
    Frames(5);
    EXPECT_EQ(s->tweenDoneAt, 5);
    EXPECT_EQ(s->coreCallAt, s->tweenDoneAt);
}

// --- end values -------------------------------------------------------------------

TEST_F(TweenTest, EveryKindLandsExactlyOnItsEndValue) {
    auto* go = Make();
    Transform& t = go->GetTransform();
    auto* probe = go->AddComponent<Probe>();
    // These locals are captured by reference below and must live until the tweens writing to them
    // have ended.
    Vec2 v2{0.f};
    Color col = Color::Black();
    float value = 0.f;

    // Odd lengths and overshooting eases: only an exact final write passes.
    LocalMove(t, {1.3f, -2.7f, 0.1f}, 0.37f).SetEase(Ease::OutBack);
    Scale(t, 0.37f, 0.29f).SetEase(Ease::InOutBack);
    LocalRotate(t, {10.f, 275.f, 3.f}, 0.41f).SetEase(Ease::InCubic);
    // Start values come from the getter and each step goes through the setter, so any variable or
    // component can be driven this way.
    To(probe, [&] { return probe->value; }, [&](float v) { probe->Set(v); }, 0.7f, 0.33f).SetEase(Ease::OutBack);
    To(go, [&] { return v2; }, [&](const Vec2& v) { v2 = v; }, Vec2(3.3f, -1.1f), 0.23f);
    To(go, [&] { return col; }, [&](const Color& c) { col = c; }, Color(0.2f, 0.4f, 0.6f, 0.3f), 0.31f);
    Value(go, 3.f, 0.f, 0.27f, [&](float v) { value = v; }).SetEase(Ease::InBack);
    // Six steps of 0.07 s reach 0.42 s, just past the longest tween at 0.41 s. No length is a
    // multiple of 0.07, so each tween ends part way through a step and has to clamp.
    Frames(6, 0.07f);

    EXPECT_EQ(t.LocalPosition(), Vec3(1.3f, -2.7f, 0.1f));
    EXPECT_EQ(t.LocalScale(), Vec3(0.37f));
    // The expected rotation is made by the same Euler setter, which allows an exact comparison
    // instead of one with a tolerance.
    Transform& ref = Make("Ref")->GetTransform();
    ref.SetLocalEulerAngles({10.f, 275.f, 3.f});
    EXPECT_EQ(t.LocalRotation(), ref.LocalRotation());
    EXPECT_EQ(probe->value, 0.7f);
    EXPECT_EQ(v2, Vec2(3.3f, -1.1f));
    EXPECT_EQ(col, Color(0.2f, 0.4f, 0.6f, 0.3f));
    EXPECT_EQ(value, 0.f);
}

TEST_F(TweenTest, WorldMoveAndLocalAxisMoveUnderATransformedParent) {
    auto* parent = Make("P");
    // Offset, rotation and scale together make local and world values differ, so mixing up the two
    // spaces cannot pass unnoticed.
    parent->GetTransform().SetLocalPosition({5.f, 0.f, 0.f});
    parent->GetTransform().SetLocalEulerAngles({0.f, 90.f, 0.f});
    parent->GetTransform().SetLocalScale(Vec3(2.f));
    auto* child = GameObject::Create("C", &parent->GetTransform());
    child->GetTransform().SetLocalPosition({1.f, 2.f, 3.f});
    auto* other = GameObject::Create("O", &parent->GetTransform());
    other->GetTransform().SetLocalPosition({1.f, 2.f, 3.f});

    Move(child->GetTransform(), {-4.f, 7.f, 9.f}, 0.5f);
    LocalMoveZ(other->GetTransform(), -6.f, 0.5f);
    Frames(5);
    // The world position passes through the parent's rotation and scale, so it is compared with a
    // tolerance. The local move below has no such conversion and is compared exactly.
    const Vec3 p = child->GetTransform().Position();
    EXPECT_NEAR(p.x, -4.f, 1e-4f);
    EXPECT_NEAR(p.y, 7.f, 1e-4f);
    EXPECT_NEAR(p.z, 9.f, 1e-4f);
    EXPECT_EQ(other->GetTransform().LocalPosition(), Vec3(1.f, 2.f, -6.f)) << "only z moves";
}

// --- shapes ---------------------------------------------------------------------

TEST_F(TweenTest, JumpApexIsThePowerAboveTheLineAtMidTimeAndEndsOnTheTarget) {
    auto* go = Make();
    Transform& t = go->GetTransform();
    t.SetPosition({0.f, 1.f, 0.f});
    const Vec3 end{10.f, 3.f, -4.f};
    Jump(t, end, 5.f, 1, 1.f);  // default ease: the travel along the line is eased, the arc is not
    Frames(5);
    const Vec3 mid = t.Position();
    // Progress is measured from x rather than assumed, so the height check does not depend on
    // which ease is the default. At 0.75, for example, the line is at y = 1 + 2 * 0.75 = 2.5 and
    // the apex at 7.5.
    const float along = mid.x / end.x;  // how far along the line, from x
    EXPECT_GT(along, 0.5f) << "the default ease runs ahead of linear time";
    EXPECT_NEAR(mid.z, end.z * along, 1e-4f) << "x and z stay on the line";
    EXPECT_NEAR(mid.y - (1.f + 2.f * along), 5.f, 1e-4f) << "apex above the line";
    Frames(5);
    EXPECT_EQ(t.Position(), end);
}

TEST_F(TweenTest, MultipleJumpsTouchTheLineBetweenArcs) {
    auto* go = Make();
    Transform& t = go->GetTransform();
    // Two jumps share the 1 s, so each arc takes 0.5 s and peaks at 0.25 s. The linear ease puts x
    // at 4 when the first arc lands.
    LocalJump(t, {8.f, 0.f, 0.f}, 2.f, 2, 1.f).SetEase(Ease::Linear);
    Frames(25, 0.01f);
    EXPECT_NEAR(t.LocalPosition().y, 2.f, 1e-3f) << "first apex at a quarter";
    Frames(25, 0.01f);
    EXPECT_NEAR(t.LocalPosition().y, 0.f, 1e-3f) << "touch down at half time";
    EXPECT_NEAR(t.LocalPosition().x, 4.f, 1e-3f);
    Frames(50, 0.01f);
    EXPECT_EQ(t.LocalPosition(), Vec3(8.f, 0.f, 0.f));
}

TEST_F(TweenTest, PunchSwingsOutAndEndsExactlyAtItsStart) {
    auto* go = Make();
    Transform& t = go->GetTransform();
    t.SetLocalScale(Vec3(1.f));
    // The full swing would reach 1.15. Steps of 0.01 s are needed to catch the quick peaks; the
    // usual 0.1 s would sample the run only five times.
    PunchScale(t, Vec3(0.15f), 0.5f, 20, 1.f);
    float maxScale = 1.f, minScale = 1.f;
    // Stops one step short of 0.5 s, leaving the exact return to the start for the last frame.
    for (int i = 0; i < 49; ++i) {
        Frames(1, 0.01f);
        maxScale = std::max(maxScale, t.LocalScale().x);
        minScale = std::min(minScale, t.LocalScale().x);
    }
    EXPECT_GT(maxScale, 1.13f) << "reaches nearly the full punch";
    EXPECT_LT(minScale, 0.9f) << "elasticity 1 swings back past the start";
    Frames(1, 0.01f);
    EXPECT_EQ(t.LocalScale(), Vec3(1.f));
}

TEST_F(TweenTest, PunchWithoutElasticityNeverCrossesItsStart) {
    auto* go = Make();
    Transform& t = go->GetTransform();
    t.SetLocalPosition({2.f, 0.f, 0.f});
    PunchPosition(t, {0.f, 0.f, 1.f}, 0.2f, 1, 0.f);
    float minZ = 0.f, maxZ = 0.f;
    // Covers the whole 0.2 s, last step included, so the lower bound also holds for the final
    // write.
    for (int i = 0; i < 20; ++i) {
        Frames(1, 0.01f);
        minZ = std::min(minZ, t.LocalPosition().z);
        maxZ = std::max(maxZ, t.LocalPosition().z);
    }
    EXPECT_GE(minZ, 0.f);
    EXPECT_GT(maxZ, 0.9f);
    EXPECT_EQ(t.LocalPosition(), Vec3(2.f, 0.f, 0.f));
}

TEST_F(TweenTest, ShakeStaysWithinItsStrengthAndEndsAtItsStart) {
    Random seeded(7);
    // A fixed seed makes the shake repeatable. It is installed before the tween starts so that no
    // draw can come from another generator.
    Random::SetGlobal(&seeded);
    auto* go = Make();
    Transform& t = go->GetTransform();
    t.SetLocalScale(Vec3(1.f));
    ShakeScale(t, Vec3(0.05f), 0.1f, 4, 90.f, true);
    float furthest = 0.f;
    for (int i = 0; i < 9; ++i) {
        Frames(1, 0.01f);
        const Vec3 d = t.LocalScale() - Vec3(1.f);
        // The limit applies to each axis, so the length taken below may exceed 0.05. The small
        // margin absorbs the rounding from subtracting 1.
        EXPECT_LE(std::abs(d.x), 0.05f + 1e-6f);
        EXPECT_LE(std::abs(d.y), 0.05f + 1e-6f);
        furthest = std::max(furthest, glm::length(d));
    }
    EXPECT_GT(furthest, 0.01f) << "it does shake";
    Frames(1, 0.01f);
    EXPECT_EQ(t.LocalScale(), Vec3(1.f));
    // The generator is a local of this test, so the global pointer must be cleared before it goes
    // out of scope.
    Random::SetGlobal(nullptr);
}

// --- rotation ---------------------------------------------------------------------

Vec3 Forward(const Quat& q) { return q * math::kForward; }

TEST_F(TweenTest, ShortestPathRotationFromMinus20To180PassesMinus100) {
    struct Case {
        float from, to, mid;
    };
    // Each pair has a short and a long way round; the middle shows which was taken.
    for (const Case& c : {Case{-20.f, 180.f, -100.f}, Case{10.f, 350.f, 0.f}, Case{270.f, 45.f, 337.5f}}) {
        auto* go = Make();
        Transform& t = go->GetTransform();
        t.SetLocalEulerAngles({0.f, c.from, 0.f});
        LocalRotate(t, {0.f, c.to, 0.f}, 1.f).SetEase(Ease::Linear);
        Frames(5);
        const Vec3 f = Forward(t.LocalRotation());
        // The middle of the long way points exactly opposite, so a wrong choice gives -1 here.
        EXPECT_NEAR(glm::dot(f, Forward(math::Euler(0.f, c.mid, 0.f))), 1.f, 1e-4f) << c.from << " -> " << c.to;
        Frames(5);
        Transform& ref = Make("Ref")->GetTransform();
        ref.SetLocalEulerAngles({0.f, c.to, 0.f});
        EXPECT_EQ(t.LocalRotation(), ref.LocalRotation());
    }
}

TEST_F(TweenTest, Beyond360TurnsTheLongWay) {
    auto* go = Make();
    Transform& t = go->GetTransform();
    t.SetEulerAngles({0.f, 90.f, 0.f});
    // From 90 to 810 is two full turns: a quarter of the way is 270 (facing -x).
    Rotate(t, {0.f, 810.f, 0.f}, 1.f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    // Each step is an eighth of 720 degrees, so the angle goes 90, 180, 270. The shortest path
    // would not move at all, as 810 and 90 face the same way. Steps of 0.125 are exact in binary,
    // so eight of them make exactly 1 s.
    Frames(1, 0.125f);
    EXPECT_NEAR(glm::dot(Forward(t.Rotation()), Forward(math::Euler(0.f, 180.f, 0.f))), 1.f, 1e-4f);
    Frames(1, 0.125f);
    EXPECT_NEAR(glm::dot(Forward(t.Rotation()), Vec3(-1.f, 0.f, 0.f)), 1.f, 1e-4f);
    Frames(6, 0.125f);
    EXPECT_NEAR(glm::dot(Forward(t.Rotation()), Vec3(1.f, 0.f, 0.f)), 1.f, 1e-4f);
}

TEST_F(TweenTest, LookAtTurnsToFaceThePointByTheEnd) {
    auto* go = Make();
    Transform& t = go->GetTransform();
    t.SetPosition({1.f, 0.f, 1.f});
    // The point lies straight along -z from the object, at (0, 0, -6), so the final direction is
    // (0, 0, -1).
    LookAt(t, {1.f, 0.f, -5.f}, 0.4f);
    Frames(2);
    EXPECT_LT(glm::dot(Forward(t.Rotation()), Vec3(0.f, 0.f, -1.f)), 0.99f) << "still turning";
    Frames(2);
    EXPECT_NEAR(glm::dot(Forward(t.Rotation()), Vec3(0.f, 0.f, -1.f)), 1.f, 1e-5f);
}

// --- loops --------------------------------------------------------------------------

TEST_F(TweenTest, YoyoPairGoesOutAndComesBackExactly) {
    auto* go = Make();
    Transform& t = go->GetTransform();
    int completions = 0;
    // The length is per loop: out takes 0.4 s and back another 0.4 s, eight frames in all.
    // Completion belongs to the whole run, not to each loop.
    LocalMoveY(t, -0.45f, 0.4f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo).OnComplete([&] { ++completions; });
    Frames(2);
    EXPECT_NEAR(t.LocalPosition().y, -0.225f, 1e-4f);
    Frames(2);
    EXPECT_NEAR(t.LocalPosition().y, -0.45f, 1e-4f);
    Frames(2);
    EXPECT_NEAR(t.LocalPosition().y, -0.225f, 1e-4f) << "on its way back";
    Frames(2);
    EXPECT_EQ(t.LocalPosition().y, 0.f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, RestartLoopsBeginAgainFromTheStart) {
    auto* go = Make();
    Transform& t = go->GetTransform();
    LocalMoveX(t, 1.f, 0.4f).SetEase(Ease::Linear).SetLoops(3);
    // At 0.6 s the second loop is 0.2 s old, so x is 0.5 again. After the third loop it stays at 1
    // instead of jumping back to the start.
    Frames(6);  // half way through the second loop
    EXPECT_NEAR(t.LocalPosition().x, 0.5f, 1e-4f);
    Frames(6);
    EXPECT_EQ(t.LocalPosition().x, 1.f);
}

// --- kills ---------------------------------------------------------------------------

TEST_F(TweenTest, KillByTargetCancelsCompletionAndFreezesTheValue) {
    auto* go = Make();
    Transform& t = go->GetTransform();
    int completions = 0;
    LocalMoveX(t, 1.f, 1.f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    Scale(t, 2.f, 1.f).OnComplete([&] { ++completions; });
    Frames(3);
    // Read before the kill, so the later comparison would also catch a kill that moves the value.
    const Vec3 where = t.LocalPosition();
    EXPECT_EQ(KillTweensOf(t), 2);
    Frames(20);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(t.LocalPosition(), where);
    EXPECT_EQ(TweenSystem::Install().ActiveCount(), 0u);
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEndAndRunsCompletionOnce) {
    auto* go = Make();
    Transform& t = go->GetTransform();
    int completions = 0;
    Tween tw = LocalMoveX(t, 4.f, 1.f).OnComplete([&] { ++completions; });
    Frames(2);
    // Completion runs inside this call, which is why the count and position are checked before
    // another frame is stepped.
    EXPECT_EQ(KillTweensOf(t, true), 1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(t.LocalPosition().x, 4.f);
    tw.Kill(true);  // already gone: nothing more
    Frames(20);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tw.IsActive());
}

TEST_F(TweenTest, CompletingATweenThatHasNotStartedYetStillLandsOnItsEnd) {
    auto* go = Make();
    Transform& t = go->GetTransform();
    t.SetLocalPosition({1.f, 0.f, 0.f});
    int completions = 0;
    Tween tw = LocalMoveX(t, 3.f, 1.f).SetDelay(5.f).OnComplete([&] { ++completions; });
    // Complete skips the five seconds of delay as well as the run itself, and no frame is stepped
    // before the checks.
    tw.Complete();
    EXPECT_EQ(t.LocalPosition().x, 3.f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, KillByOwnerStopsTweensAndDelayedCallsOfThatOwnerOnly) {
    auto* a = Make("A");
    auto* b = Make("B");
    auto* owner = b->AddComponent<Probe>();
    int calls = 0;
    LocalMoveX(a->GetTransform(), 1.f, 1.f).SetOwner(owner);
    CallAfter(owner, 0.5f, [&] { ++calls; });
    LocalMoveY(a->GetTransform(), 1.f, 1.f);  // owned by its target, not by `owner`
    Frames(2);
    // Counts the x move and the delayed call. The y move has the same target but another owner, so
    // it goes on to its end at 1.
    EXPECT_EQ(KillTweensOwnedBy(owner), 2);
    const float x = a->GetTransform().LocalPosition().x;
    Frames(10);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(a->GetTransform().LocalPosition().x, x);
    EXPECT_EQ(a->GetTransform().LocalPosition().y, 1.f);
}

TEST_F(TweenTest, KillInsideACompletionOfAnotherTweenIsSafe) {
    auto* go = Make();
    Transform& t = go->GetTransform();
    int second = 0;
    // This callback runs at 0.2 s while its own tween is still ending, and completes the 5 s scale
    // on the same target. The scale must finish once, and the kill must not run this callback
    // again.
    LocalMoveX(t, 1.f, 0.2f).OnComplete([&] { KillTweensOf(t, true); });
    Scale(t, 3.f, 5.f).OnComplete([&] { ++second; });
    Frames(3);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(t.LocalScale(), Vec3(3.f));
}

// --- lifetime ---------------------------------------------------------------------------

class DestroysSelfInUpdate : public Component {
public:
    int frame = 0;
    int destroyAt = 3;
    void Update() override {
        // The test for equality asks for destruction in one frame only, even if Update were to run
        // again.
        if (++frame == destroyAt) Destroy(&GetGameObject());
    }
};

TEST_F(TweenTest, ATweenOnADestroyedObjectNeverTouchesIt) {
    auto* go = Make();
    auto* probe = go->AddComponent<Probe>();
    go->AddComponent<DestroysSelfInUpdate>();
    int completions = 0;
    To(probe, [&] { return probe->value; }, [&](float v) { probe->Set(v); }, 1.f, 1.f).OnComplete([&] {
        ++completions;
    });
    Frames(2);
    const int writesBefore = probe->writes;
    // One write per frame: starting the tween does not write to its target.
    EXPECT_EQ(writesBefore, 2);
    // Taken while the component is alive, since a raw pointer cannot tell afterwards whether its
    // object is gone.
    Handle<Probe> h(probe);
    Frames(1);  // Destroy is asked in this frame's Update, before the tween phase
    EXPECT_FALSE(h);
    EXPECT_EQ(writesBefore, 2);
    Frames(20);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(TweenSystem::Install().ActiveCount(), 0u);
}

TEST_F(TweenTest, TweenDiesWithItsOwnerAndLeavesTheTargetAlone) {
    auto* target = Make("Target");
    auto* owner = Make("Owner");
    int completions = 0;
    LocalMoveX(target->GetTransform(), 10.f, 1.f).SetOwner(owner).OnComplete([&] { ++completions; });
    CallAfter(owner, 0.5f, [&] { ++completions; }, true);
    Frames(2);
    // The owner goes at 0.2 s, before either the 1 s move or the 0.5 s call can finish. The twenty
    // frames that follow would be enough for both.
    const float x = target->GetTransform().LocalPosition().x;
    Destroy(owner);
    Frames(20);
    EXPECT_EQ(target->GetTransform().LocalPosition().x, x);
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, CallAfterRunsOnceOnItsTimeBase) {
    auto* go = Make();
    int game = 0, real = 0;
    CallAfter(go, 0.25f, [&] { ++game; });
    CallAfter(go, 0.25f, [&] { ++real; }, true);
    {
        // The inner block bounds the pause: when p goes out of scope, game time moves again.
        TimePause p = TimeScaleArbiter::HoldPause("test");
        Frames(5);
        EXPECT_EQ(game, 0);
        EXPECT_EQ(real, 1);
    }
    // None of the 0.25 s was used up during the pause. Two frames give 0.2 s, so the call is due
    // in the third.
    Frames(2);
    EXPECT_EQ(game, 0);
    Frames(1);
    EXPECT_EQ(game, 1);
    Frames(10);
    EXPECT_EQ(game, 1);
    EXPECT_EQ(real, 1);
}

TEST_F(TweenTest, ACallbackThatThrowsIsLoggedAndTheTweenStillEnds) {
    auto* go = Make();
    LocalMoveX(go->GetTransform(), 1.f, 0.2f).OnComplete([] { throw std::runtime_error("boom"); });
    // The exception must not leave Frames, and the tween has to be removed even though its
    // callback failed.
    Frames(3);
    EXPECT_EQ(go->GetTransform().LocalPosition().x, 1.f);
    EXPECT_TRUE(log.Contains("boom"));
    EXPECT_EQ(TweenSystem::Install().ActiveCount(), 0u);
}

TEST_F(TweenTest, ANewEngineStartsWithAFreshSystem) {
    auto* go = Make();
    LocalMoveX(go->GetTransform(), 1.f, 10.f);
    EXPECT_EQ(TweenSystem::Install().ActiveCount(), 1u);
    // The old engine is destroyed before the new one is made. Assigning directly would build the
    // new one while the old one still exists. The pointer go must not be used after this.
    engine.reset();
    engine = std::make_unique<Engine>();
    EXPECT_EQ(TweenSystem::Install().ActiveCount(), 0u);
    auto* again = Make();
    LocalMoveX(again->GetTransform(), 1.f, 0.1f);
    Frames(1);
    EXPECT_EQ(again->GetTransform().LocalPosition().x, 1.f);
}

}  // namespace
