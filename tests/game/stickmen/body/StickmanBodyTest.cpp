// The stickman body: steering, the knock-down rule, the knock-back and its
// landing check.
#include <deque>

#include "game/stickmen/StickmenFixture.h"

namespace stickmentest {
namespace {

/// A body whose knock-back draws are set by the test (distance, then jump power).
class PinnedBody : public StickmanController {
public:
    // Used from the front, one value for each call; a test must queue them in the order in which
    // the body asks.
    std::deque<float> draws;

protected:
    // A queued value is returned as it is, without being held to the range. With nothing queued
    // the middle is returned, so a range of 2 to 6 gives 4 and the outcome stays repeatable.
    float RandomRange(float min, float max) override {
        if (draws.empty()) return (min + max) / 2;
        float v = draws.front();
        draws.pop_front();
        return v;
    }
};

class StickmanBody : public StickmenTest {
protected:
    void SetUp() override {
        StickmenTest::SetUp();
        MakeGround();
    }
    /// Fills a stack with pooled bricks (one per frame).
    void GiveBricks(StickmanController* body, int n) {
        // The check compares the whole stack with `n`, so the body must come in empty. Its ASSERT
        // leaves only this helper, not the calling test. A count of zero needs no frames.
        if (n <= 0) return;
        body->Inventory()->AddBrickManually(n);
        Frames(n + 1, 0.02f);
        ASSERT_EQ(body->GetNumberOfBrickLeft(), n);
    }
};

TEST_F(StickmanBody, KnockDownRule) {
    struct Case {
        const char* name;
        int a, b;
        bool bAlreadyDown;
        bool aKnocked, bKnocked;
    } cases[] = {
        {"equal stacks bounce off", 3, 3, false, false, false},
        {"two empty stacks bounce off", 0, 0, false, false, false},
        {"one brick beats none", 1, 0, false, false, true},
        {"the one carrying more wins, whoever ran into whom", 2, 5, false, true, false},
        {"a body already down is left alone", 4, 0, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* a = MakeBareStickman("A", {0, 0, 0});
        auto* b = MakeBareStickman("B", {1, 0, 0});
        GiveBricks(a, c.a);
        GiveBricks(b, c.b);
        // This knock comes before the listeners are added, so it does not count in the tallies,
        // though the body still reports itself as attacked at the end.
        if (c.bAlreadyDown) b->GetHit({1, 0, 0}, {});
        int aWins = 0, bWins = 0, aDowns = 0, bDowns = 0;
        // The listeners hold references to counters that live for one row only, which is why both
        // bodies are destroyed before the row ends.
        a->OnHitOther.Add([&] { ++aWins; });
        b->OnHitOther.Add([&] { ++bWins; });
        a->OnGethit.Add([&] { ++aDowns; });
        b->OnGethit.Add([&] { ++bDowns; });
        // Both bodies receive the contact: the rule runs from both sides, and at most one wins.
        a->TryHitOtherStickman(*b);
        b->TryHitOtherStickman(*a);
        EXPECT_EQ(aDowns, c.aKnocked ? 1 : 0);
        EXPECT_EQ(bDowns, c.bKnocked ? 1 : 0);
        // A win on one side must match a knock on the other, so equal stacks leave all four
        // counters at zero.
        EXPECT_EQ(aWins, c.bKnocked ? 1 : 0);
        EXPECT_EQ(bWins, c.aKnocked ? 1 : 0);
        EXPECT_EQ(a->IsAttacked(), c.aKnocked);
        EXPECT_EQ(b->IsAttacked(), c.bKnocked || c.bAlreadyDown);
        if (c.aKnocked) {
            EXPECT_EQ(a->GetNumberOfBrickLeft(), 0) << "the victim drops its whole stack";
        }
        if (c.bKnocked) {
            EXPECT_EQ(b->GetNumberOfBrickLeft(), 0) << "the victim drops its whole stack";
            EXPECT_EQ(a->GetNumberOfBrickLeft(), c.a) << "the winner keeps its own";
        }
        engine::Destroy(a->GetTransform().Parent()->GetGameObject());
        engine::Destroy(b->GetTransform().Parent()->GetGameObject());
        Frames(1);
    }
}

TEST_F(StickmanBody, OneKnockPerContactAndTheHitSoundPerPairing) {
    struct Case {
        const char* name;
        bool attackerIsPlayer, victimIsPlayer;
        int sounds;
    } cases[] = {
        {"player knocks a bot", true, false, 1},
        {"a bot knocks the player", false, true, 1},
        {"bot against bot", false, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        device->ClearEvents();
        // Real bodies walking into each other: the contact is what runs the rule.
        auto* a = MakeStickman("A", {-3, 0, 0}, c.attackerIsPlayer);
        TestBrain* vb = nullptr;
        auto* v = MakeStickman("V", {3, 0, 0}, c.victimIsPlayer, &vb);
        // Two bricks against none fix who wins before they meet.
        GiveBricks(a, 2);
        int knocks = 0;
        // The two bodies may go on touching after the first contact; a second knock of a body
        // already down would show here as 2.
        v->OnGethit.Add([&] { ++knocks; });
        // A body moves along its facing, so they are turned toward each other first and walk
        // straight into the contact.
        a->GetTransform().SetRotation(engine::math::LookRotation({1, 0, 0}));
        v->GetTransform().SetRotation(engine::math::LookRotation({-1, 0, 0}));
        static_cast<TestBrain*>(&a->Brain()->BrainComponent())->move = {1, 0, 0};
        vb->move = {-1, 0, 0};
        Run(1.5f);
        EXPECT_EQ(knocks, 1);
        EXPECT_TRUE(v->IsAttacked());
        // The sound depends on a player taking part on either side, not on who wins; two bots are
        // silent.
        EXPECT_EQ(Plays("hit"), c.sounds);
        engine::Destroy(a->GetTransform().Parent()->GetGameObject());
        engine::Destroy(v->GetTransform().Parent()->GetGameObject());
        Run(3.f);  // the knock-back routine of the victim ends with it
    }
}

TEST_F(StickmanBody, SteersAlongItsFacingAndTurnsOnlyAboveASmallDeflection) {
    struct Case {
        Vec3 input;
        bool turns;
    } cases[] = {{{0.15f, 0, 0}, false}, {{0.5f, 0, 0}, true}, {{1, 0, 0}, true}};
    for (const auto& c : cases) {
        TestBrain* brain = nullptr;
        auto* body = MakeBareStickman("B", {0, 0, 0}, false, &brain);
        Run(1.f);  // up to speed standing still
        const Vec3 start = body->GetTransform().Position();
        brain->move = c.input;
        Run(0.5f);
        const Vec3 facing = body->GetTransform().Forward();
        const Vec3 moved = body->GetTransform().Position() - start;
        // The input's length scales the speed: a deflection of 0.5 should give half the current
        // move speed. The 2 percent margin is relative, so it suits slow and fast rows alike.
        const float expectedSpeed = body->ActualMoveSpeed() * glm::length(c.input);
        EXPECT_NEAR(glm::length(body->TargetVelocity()), expectedSpeed, expectedSpeed * 0.02f) << "speed grows with the deflection";
        if (c.turns) {
            EXPECT_GT(facing.x, 0.9f) << "turned toward the input";
        } else {
            // The input points along x while the body faces z, so motion along z with almost none
            // along x shows that the direction comes from the facing and only the speed from the
            // input.
            EXPECT_NEAR(facing.z, 1.f, 1e-4f) << "a small deflection does not turn";
            EXPECT_GT(moved.z, 0.1f) << "it still moves, along its facing";
            EXPECT_NEAR(moved.x, 0.f, 0.02f);
        }
        engine::Destroy(body->GetTransform().Parent()->GetGameObject());
        Frames(1);
    }
}

TEST_F(StickmanBody, SpeedBoostAndItsEnd) {
    auto* body = MakeBareStickman("B", {0, 0, 0});
    const float base = body->MaxMoveSpeed();
    ASSERT_GT(base, 0.f);
    body->SetSpeedIncrease(1.5f);
    EXPECT_FLOAT_EQ(body->TargetMoveSpeed(), base * 1.5f);
    for (float f : {0.f, -2.f}) {
        // Boosted again in each round, so the reset is tested from a raised speed and not from the
        // base left by the round before. A factor of zero or less ends the boost; it neither stops
        // nor reverses the body.
        body->SetSpeedIncrease(1.5f);
        body->SetSpeedIncrease(f);
        EXPECT_FLOAT_EQ(body->TargetMoveSpeed(), base) << f;
    }
}

TEST_F(StickmanBody, KnockBackOfTheExampleLastsItsTimeAndRestartsFromStandstill) {
    TestBrain* brain = nullptr;
    auto* body = MakeBareStickman<PinnedBody>("B", {0, 0, 0}, false, &brain);
    body->draws = {6.f, 3.5f};  // distance 6, jump power 3.5: (6 + 3.5) / 10 = 0.95 s in the air
    Run(1.f);
    // The input is held from here to the end, so the same push must be ignored while the body is
    // down and obeyed once it is up.
    brain->move = {0, 0, 1};
    body->GetHit({1, 0, 0}, {});
    // The body starts at the origin and is thrown along x by the pinned distance of 6.
    const Vec3 landing{6, 0, 0};
    Run(0.9f);
    EXPECT_GT(glm::length(body->GetTransform().Position() - landing), 0.05f) << "still in the air at 0.9 s";
    Run(0.1f);
    EXPECT_NEAR(glm::length(body->GetTransform().Position() - landing), 0.f, 0.05f) << "landed at 0.95 s";
    EXPECT_NEAR(body->GetTransform().Forward().x, -1.f, 1e-3f) << "faces away from the fly direction";
    // After 0.95 s in the air the body lies for 1 s, so it gets up at 1.95 s. The checks at 1.9 s
    // and 2.0 s enclose that moment.
    Run(0.9f);  // 1.9 s after the hit: still down, Move ignored
    EXPECT_TRUE(body->IsAttacked());
    EXPECT_TRUE(body->TargetVelocity() == Vec3(0.f) || body->GetComponent<engine::physics::Rigidbody>()->IsKinematic());
    Run(0.1f);  // 2.0 s: up again at 1.95 s, from speed 0
    EXPECT_FALSE(body->IsAttacked());
    EXPECT_FALSE(body->GetComponent<engine::physics::Rigidbody>()->IsKinematic());
    // Only about 0.05 s have passed since it got up, so a speed under a quarter of the maximum
    // shows that it builds up again from zero.
    EXPECT_LT(body->ActualMoveSpeed(), body->MaxMoveSpeed() * 0.25f);
    const Vec3 before = body->GetTransform().Position();
    Run(0.5f);
    EXPECT_GT(body->GetTransform().Position().z - before.z, 0.2f) << "obeys Move again";
    // A landing on the ground must not take the failure path, which logs and reports a death to
    // the brain.
    EXPECT_EQ(brain->deaths, 0);
    EXPECT_FALSE(log.Contains("Hit Ground Failed"));
}

TEST_F(StickmanBody, LandingWithoutGroundLogsLastsHalfASecondLongerAndEndsBesideTheBrain) {
    // A body at the edge, thrown outward, on a level with no walkable point in reach of the landing.
    struct NoNavMesh : IStickmanLevel {
        // Handing back the point it was asked about means no walkable spot is offered in its
        // place.
        Vec3 GetClosetNavMeshPos(const Vec3& p) const override { return p; }
        std::string GetLevelBrickPrefab() const override { return kBrickTemplate; }
    } level;
    IStickmanLevel::SetCurrent(&level);
    TestBrain* brain = nullptr;
    auto* body = MakeBareStickman<PinnedBody>("B", {18, 0, 0}, false, &brain);
    // The same flight as in the example above, but from x = 18 it would end at x = 24.
    body->draws = {6.f, 3.5f};
    Run(0.5f);
    body->GetHit({1, 0, 0}, {});
    // No frame has run since the hit, so the landing is judged when the throw begins and not when
    // it ends.
    EXPECT_TRUE(log.Contains("Hit Ground Failed"));
    // The checks at 2.4 s and 2.5 s enclose the end at 2.45 s; the death must be reported at the
    // end, not at the failed check.
    Run(2.4f);  // 0.95 + 0.5 + 1 = 2.45 s
    EXPECT_TRUE(body->IsAttacked());
    EXPECT_EQ(brain->deaths, 0);
    Run(0.1f);
    EXPECT_FALSE(body->IsAttacked());
    EXPECT_EQ(brain->deaths, 1);
    // The position is relative to the body's parent, so it holds wherever the throw would have
    // ended.
    EXPECT_NEAR(glm::length(body->GetTransform().LocalPosition() - Vec3(2, 0, -0.5f)), 0.f, 1e-4f);
    Run(1.f);
    EXPECT_NEAR(body->GetTransform().Position().y, 0.f, 0.1f) << "standing on the ground beside its brain";
}

TEST_F(StickmanBody, ContactWithAnObjectWithoutABodyIsIgnored) {
    auto* body = MakeBareStickman("B", {0, 0, 0});
    // A carried stack makes a wrongly applied knock visible, since a victim drops all its bricks.
    GiveBricks(body, 2);
    auto* post = engine::GameObject::Create("Post");
    // The post shares the stickman layer but has no stickman component, so the layer alone must
    // not be taken as proof of a body. It is 1 deep and centred at z = 1.2, so its near face is at
    // 0.7, right in the walker's way.
    post->SetLayer(GameConsts::STICKMAN_LAYER);
    post->AddComponent<engine::physics::BoxCollider>()->SetSize({1, 3, 1});
    post->GetTransform().SetPosition({0, 1.5f, 1.2f});
    static_cast<TestBrain*>(&body->Brain()->BrainComponent())->move = {0, 0, 1};
    Run(1.f);
    EXPECT_EQ(body->GetNumberOfBrickLeft(), 2);
    EXPECT_FALSE(body->IsAttacked());
    EXPECT_EQ(log.Count(engine::LogType::Error) + log.Count(engine::LogType::Exception), 0);
}

}  // namespace
}  // namespace stickmentest
