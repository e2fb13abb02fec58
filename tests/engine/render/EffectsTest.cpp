/*
 * Exercises particle systems, trails, lines and text meshes inside a live engine and checks
 * particle counts, trail points and built vertices, with no render system added. Most particle
 * tests move time on by hand with Simulate, so the expected numbers follow from the bursts, rate
 * and lifetime each test sets. The play-on-awake and trail tests go through Engine::Step or
 * RunFrames instead, because they depend on frames passing. The geometry test calls Build directly
 * with a hand-filled context.
 */
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/render/Render.h"

using namespace engine;

class EffectsTest : public ::testing::Test {
protected:
    // With the automatic start and the steady rate turned off, the particles come from what the
    // test itself adds: bursts, a rate or a call to Emit.
    engine::render::ParticleSystem* MakePs(const char* name = "Fx") {
        auto* ps = GameObject::Create(name)->AddComponent<engine::render::ParticleSystem>();
        ps->playOnAwake = false;
        ps->rateOverTime = 0;
        return ps;
    }
    Engine eng;
};

TEST_F(EffectsTest, OneShotBurstPlaysOnceAndEnds) {
    auto* ps = MakePs();
    ps->looping = false;
    ps->duration = 1.f;
    ps->startLifetime = 0.5f;
    // The second burst has a time, a count, a number of cycles and an interval: 3 particles at 0.7
    // s and 3 more at 0.8 s, so 6 are alive at 0.85 s.
    ps->bursts = {{0.f, 12}, {0.7f, 3, 2, 0.1f}};
    ps->Play();
    EXPECT_TRUE(ps->IsPlaying());
    ps->Simulate(0.05f);
    EXPECT_EQ(ps->ParticleCount(), 12);
    ps->Simulate(0.5f);  // t = 0.55: the first burst has died
    EXPECT_EQ(ps->ParticleCount(), 0);
    ps->Simulate(0.3f);  // t = 0.85: the second burst fired both its cycles
    EXPECT_EQ(ps->ParticleCount(), 6);
    EXPECT_TRUE(ps->IsPlaying());
    ps->Simulate(0.2f);
    EXPECT_FALSE(ps->IsPlaying()) << "a one-shot stops at its duration";
    // At 1.05 s emission has ended, but the 6 late particles live 0.5 s each and last until 1.2
    // and 1.3 s. IsPlaying and IsAlive therefore disagree here.
    EXPECT_TRUE(ps->IsAlive());
    ps->Simulate(0.5f);
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(EffectsTest, LoopingRepeatsBurstsAndRateEmitsSteadily) {
    auto* ps = MakePs();
    ps->duration = 0.5f;
    // Ten seconds outlasts the run, so no particle dies and the count is everything emitted:
    // bursts at 0 and 0.5 s, plus 20 * 0.917 = 18.3 cut down to 18.
    ps->startLifetime = 10.f;
    ps->bursts = {{0.f, 5}};
    ps->rateOverTime = 20;
    ps->Play();
    for (int i = 0; i < 55; ++i) ps->Simulate(1.f / 60);  // 0.92 s: two loops, 18.3 rate particles
    EXPECT_EQ(ps->ParticleCount(), 2 * 5 + 18);
    EXPECT_TRUE(ps->IsPlaying());
}

TEST_F(EffectsTest, StopKeepsParticlesUnlessAskedToClear) {
    auto* ps = MakePs();
    ps->startLifetime = 5;
    ps->Emit(7);
    ps->Play();
    ps->Stop();
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_EQ(ps->ParticleCount(), 7);
    ps->Play();
    ps->Stop(true, engine::render::ParticleSystem::StopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps->ParticleCount(), 0);
}

TEST_F(EffectsTest, StartColourAndChildrenFollowPlay) {
    auto* parent = MakePs("Parent");
    auto* childGo = GameObject::Create("Child", &parent->GetTransform());
    auto* child = childGo->AddComponent<engine::render::ParticleSystem>();
    child->playOnAwake = false;
    parent->startColor = Color(1, 0, 0, 0.5f);
    parent->Play();
    EXPECT_TRUE(child->IsPlaying());
    parent->Emit(1);
    EXPECT_EQ(parent->Particles()[0].color, Color(1, 0, 0, 0.5f));
    // Passing false leaves the children playing; the plain Stop() below still reaches the child
    // although the parent has already stopped.
    parent->Stop(false);
    EXPECT_TRUE(child->IsPlaying());
    parent->Stop();
    EXPECT_FALSE(child->IsPlaying());
}

TEST_F(EffectsTest, PlayOnAwakeStartsOnTheFirstFrameUnlessSwitchedOff) {
    auto* on = GameObject::Create("On")->AddComponent<engine::render::ParticleSystem>();
    auto* off = GameObject::Create("Off")->AddComponent<engine::render::ParticleSystem>();
    off->playOnAwake = false;
    eng.Step(1.f / 60);
    EXPECT_TRUE(on->IsPlaying());
    EXPECT_FALSE(off->IsPlaying());
    on->GetGameObject().SetActive(false);
    EXPECT_FALSE(on->IsAlive());
    // Reactivation restarts the system at once, with no Step in between.
    on->GetGameObject().SetActive(true);
    EXPECT_TRUE(on->IsPlaying());
}

TEST_F(EffectsTest, TrailRecordsMovementAndForgetsOldPoints) {
    auto* go = GameObject::Create("Brick");
    auto* trail = go->AddComponent<engine::render::TrailRenderer>();
    trail->time = 1.f;
    trail->minVertexDistance = 0.1f;
    for (int i = 0; i < 10; ++i) {
        // Each move of 0.5 exceeds minVertexDistance, so every step lays a point.
        go->GetTransform().SetPosition({i * 0.5f, 0, 0});
        eng.Step(0.05f);
    }
    EXPECT_EQ(trail->PositionCount(), 10);
    eng.Step(0.05f);  // not moved: no new point
    EXPECT_EQ(trail->PositionCount(), 10);
    trail->emitting = false;
    // These frames bring the clock to 1.15 s: the points laid at 0.05 and 0.1 s are over a second
    // old, while the newest is only 0.65 s old.
    eng.RunFrames(12, 0.05f);
    EXPECT_LT(trail->PositionCount(), 10) << "points older than `time` go";
    EXPECT_GT(trail->PositionCount(), 0);
    eng.RunFrames(20, 0.05f);
    EXPECT_EQ(trail->PositionCount(), 0);
    trail->emitting = true;
    eng.Step(0.05f);
    EXPECT_EQ(trail->PositionCount(), 1);
    trail->Clear();
    EXPECT_EQ(trail->PositionCount(), 0);
}

TEST_F(EffectsTest, LinesAndTextBuildCameraFacingGeometry) {
    auto* line = GameObject::Create("Laser")->AddComponent<engine::render::LineRenderer>();
    line->SetPositionCount(2);
    line->SetPosition(0, {0, 1, 0});
    line->SetPosition(1, {0, 1, 30});
    line->SetPosition(5, {9, 9, 9});  // out of range: ignored
    EXPECT_EQ(line->PositionCount(), 2);
    EXPECT_EQ(line->GetPosition(1), Vec3(0, 1, 30));
    render::EffectContext ctx;
    ctx.eye = {0, 20, -5};
    ctx.font = &render::Font::Default();
    std::vector<render::EffectVertex> v;
    std::vector<render::Batch> b;
    line->Build(ctx, v, b);
    EXPECT_EQ(v.size(), 6u);
    // The line runs along z and the eye sits at x = 0, so the strip turned towards it spreads
    // along x, half the width to each side.
    for (auto& p : v) EXPECT_NEAR(std::abs(p.position.x), line->startWidth * 0.5f, 1e-4f);

    v.clear();
    b.clear();
    auto* text = GameObject::Create("Number")->AddComponent<engine::render::TextMesh>();
    text->text = "+12 a";
    text->Build(ctx, v, b);
    ASSERT_TRUE(ctx.font->Loaded());
    EXPECT_EQ(v.size(), 4u * 6u) << "one quad per visible glyph";
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(b[0].texture, ctx.font->Atlas());

    // A changed text or alignment is laid out again, not drawn from the last layout.
    auto leftEdge = [&] {
        v.clear();
        b.clear();
        text->Build(ctx, v, b);
        float x = 1e9f;
        for (auto& p : v) x = std::min(x, p.position.x);
        return x;
    };
    const float centred = leftEdge();
    text->text = "+1";
    // The comma operator runs leftEdge() first, which refills v, and only then reads its size.
    EXPECT_EQ((leftEdge(), v.size()), 2u * 6u);
    text->text = "+12 a";
    text->alignment = render::TextAlign::Left;
    EXPECT_GT(leftEdge(), centred + 1e-3f) << "left-aligned text starts at the object";
    EXPECT_EQ(v.size(), 4u * 6u);
}
