// The hero's effect shooters: what each one spawns where, their failures,
// the laser's beam, and the pool's hand-back of their effects.
#include "game/objects/FightFixture.h"

#include "engine/core/Pool.h"
#include "objects/effects/EffectShooters.h"

namespace fighttest {
namespace {

using namespace Zentrip::Effects;

// Fires each kind of shooter at a target and follows the spawned copies through the object pool,
// from the shot to their return. The fixture registers two templates whose copies report
// themselves when enabled, so a test can get hold of a projectile or impact that the shooter does
// not hand out. A shooter needs its template and its target before FireProjectile; without them it
// logs an error and spawns nothing. The laser differs: it is not fired but follows its target, or
// a ray, on every step.
constexpr const char* kFx = "Test/ShooterFx";
constexpr const char* kImpact = "Test/Impact";

// Remembers the last copy of its template the pool handed out.
template <int Tag>
class LastSpawned : public engine::Component {
public:
    // Each tag gives its own static, so projectile and impact are remembered apart. It outlives a
    // test, which is why the set-up clears it.
    static inline engine::Handle<engine::GameObject> last;
    // Being enabled, unlike being created, happens again when the pool reuses a copy, so reused
    // copies are remembered too.
    void OnEnable() override { last.Reset(&GetGameObject()); }
};

class EffectShooterTest : public FightTest {
protected:
    void SetUp() override {
        FightTest::SetUp();
        engine::Resources::RegisterTemplate(kFx, [](engine::GameObject& r) { r.AddComponent<LastSpawned<0>>(); });
        engine::Resources::RegisterTemplate(kImpact, [](engine::GameObject& r) { r.AddComponent<LastSpawned<1>>(); });
        LastSpawned<0>::last.Reset();
        LastSpawned<1>::last.Reset();
        hero = engine::GameObject::Create("Hero");
        // A scale other than 1 lets a test tell an effect sized by the hero from one left at its
        // default.
        hero->GetTransform().SetLocalScale(Vec3(1.5f));
        target = engine::GameObject::Create("Target");
        target->GetTransform().SetPosition({0, 1, 6});
    }
    template <typename T>
    T* Shooter() {
        // The shooter hangs under the hero but also needs the hero's transform set explicitly, and
        // that has to be done before it fires.
        auto* go = engine::GameObject::Create("Shooter", &hero->GetTransform());
        auto* s = go->AddComponent<T>();
        s->characterTransform.Reset(hero);
        return s;
    }
    engine::GameObject* hero = nullptr;
    engine::GameObject* target = nullptr;
};

TEST_F(EffectShooterTest, AHitEffectLandsOnTheTargetSizedByTheHeroAndGoesBackAfterTwoSeconds) {
    auto* s = Shooter<EnemyTakeEffectShooter>();
    s->effectPrefab = kFx;
    s->clips = {"sounds/hit"};
    s->SetTargetPos(nullptr, &target->GetTransform());
    s->FireProjectile();
    // No free copy means the effect is still out. The count becomes 1 once the pool has it back,
    // which is checked just after 2 s.
    EXPECT_EQ(engine::ObjectPool::FreeCount(kFx), 0u);
    Step();
    EXPECT_EQ(Plays("hit"), 1);
    RunUntil(engine::Time::GameTime(), 2.05);
    EXPECT_EQ(engine::ObjectPool::FreeCount(kFx), 1u);
}

// Template and target are taken away in turn, so each message is tied to its own cause.
TEST_F(EffectShooterTest, AMissingTemplateOrTargetIsLoggedAndFiresNothing) {
    auto* s = Shooter<EnemyTakeEffectShooter>();
    s->SetTargetPos(nullptr, &target->GetTransform());
    s->FireProjectile();
    EXPECT_TRUE(log.Contains("Shooter Effect Prefab is null"));
    s->effectPrefab = kFx;
    s->SetTargetPos(nullptr, nullptr);
    s->FireProjectile();
    EXPECT_TRUE(log.Contains("Shooter Target Pos is null"));
    for (auto* other : std::vector<EffectShooterBase*>{Shooter<ProjectileShooter>(), Shooter<ThrowingYoyoEffect>()}) {
        other->FireProjectile();  // neither a target nor a template: logged, nothing spawned
    }
    Step(5);
    EXPECT_EQ(engine::ObjectPool::FreeCount(kFx), 0u);
    // Two errors come from the first shooter, one for each missing part, and one from each of the
    // other two, which stop at a single message though they lack both.
    EXPECT_EQ(log.Count(engine::LogType::Error), 4);
}

TEST_F(EffectShooterTest, AProjectileFliesToWhereTheTargetWasAndItsImpactToWhereItIs) {
    auto* s = Shooter<ProjectileShooter>();
    s->projectileParticle = kFx;
    s->impactParticle = kImpact;
    s->SetTargetPos(nullptr, &target->GetTransform());
    s->FireProjectile();
    // Saved before the target moves. The projectile must end here, while the impact must appear at
    // the target's new place.
    const Vec3 firedAt = target->GetTransform().Position();
    auto* projectile = LastSpawned<0>::last.Get();
    ASSERT_NE(projectile, nullptr);
    EXPECT_NEAR(projectile->GetTransform().LocalScale().x, 1.5f, 1e-5f) << "sized by the hero";
    const double start = engine::Time::GameTime();
    Step();
    target->GetTransform().SetPosition({3, 1, 6});  // moves on while the projectile flies
    RunUntil(start, s->duration + 0.05);
    EXPECT_NEAR(glm::length(projectile->GetTransform().Position() - firedAt), 0.f, 1e-4f) << "where it stood when fired";
    auto* impact = LastSpawned<1>::last.Get();
    ASSERT_NE(impact, nullptr);
    EXPECT_NEAR(glm::length(impact->GetTransform().Position() - Vec3(3, 1, 6)), 0.f, 1e-4f) << "where it is on arrival";
    RunUntil(start, 1.9);
    EXPECT_TRUE(engine::ObjectPool::IsSpawned(projectile)) << "out until 2 s after firing";
    RunUntil(start, 2.05);
    // The projectile is back in the pool at 2 s after firing, but the impact, spawned only on
    // arrival, is still inside its own 3.5 s.
    EXPECT_FALSE(engine::ObjectPool::IsSpawned(projectile)) << "the earlier of its two returns";
    EXPECT_TRUE(engine::ObjectPool::IsSpawned(impact)) << "the impact stays for 3.5 s";
}

TEST_F(EffectShooterTest, AThrownObjectReachesTheTargetAndReturnsOnArrival) {
    auto* s = Shooter<ThrowingYoyoEffect>();
    s->objectThrowPrefab = kFx;
    s->SetTargetPos(nullptr, &target->GetTransform());
    s->FireProjectile();
    RunUntil(engine::Time::GameTime(), 0.45);
    EXPECT_EQ(engine::ObjectPool::FreeCount(kFx), 0u);
    // Each wait starts from the current time, so this one ends at about 0.55 s after firing. The
    // return must fall between 0.45 and 0.55 s.
    RunUntil(engine::Time::GameTime(), 0.1);
    EXPECT_EQ(engine::ObjectPool::FreeCount(kFx), 1u);
}

// Adds a laser that stands at height 1, with its own hit point and hit particles, and faces along
// positive z.
class LaserTest : public EffectShooterTest {
protected:
    LaserShooter* MakeLaser() {
        auto* go = engine::GameObject::Create("Laser");
        go->GetTransform().SetPosition({0, 1, 0});
        go->AddComponent<engine::render::LineRenderer>();
        auto* hitPoint = engine::GameObject::Create("HitPoint");
        auto* hitFx = engine::GameObject::Create("HitFx");
        hitParticles = hitFx->AddComponent<engine::render::ParticleSystem>();
        // Looping particles do not run out by themselves, so if they are found stopped, the laser
        // stopped them.
        hitParticles->looping = true;
        // The scope spans both the adding of the laser and the setting of its two handles, and
        // ends on return. Keep the handle assignments inside it.
        engine::Engine::ConstructionScope scope;
        auto* laser = go->AddComponent<LaserShooter>();
        laser->hitPoint.Reset(hitPoint);
        laser->hitEffect.Reset(hitFx);
        return laser;
    }
    engine::render::ParticleSystem* hitParticles = nullptr;
};

TEST_F(LaserTest, WithNoHitTheBeamEndsThirtyUnitsOutAndTheHitParticlesStop) {
    auto* laser = MakeLaser();
    Step();
    // Started after the first step, so it is the following step that has to stop them.
    hitParticles->Play();
    Step();
    ASSERT_NE(laser->Laser(), nullptr);
    EXPECT_NEAR(glm::length(laser->Laser()->GetPosition(1) - Vec3(0, 1, 30)), 0.f, 1e-4f);
    EXPECT_NEAR(glm::length(laser->Laser()->GetPosition(0) - Vec3(0, 1, 0)), 0.f, 1e-4f);
    EXPECT_FALSE(hitParticles->IsPlaying());
}

TEST_F(LaserTest, ATargetHoldsTheBeamUntilClearedThenTheRayFindsTheWall) {
    auto* laser = MakeLaser();
    auto* wall = engine::GameObject::Create("Wall");
    wall->GetTransform().SetPosition({0, 1, 10});
    // The wall is centred at z 10 and is 1 thick, so its near face lies at 9.5. It stands behind
    // the target at z 6.
    wall->AddComponent<engine::physics::BoxCollider>()->SetSize({4, 4, 1});
    laser->SetTargetPos(nullptr, &target->GetTransform());
    Step(2);
    // The target has no collider, so the beam can end on it only by following its transform, not
    // through the ray.
    EXPECT_NEAR(glm::length(laser->Laser()->GetPosition(1) - target->GetTransform().Position()), 0.f, 1e-4f);
    const Vec3 fx = laser->hitEffect->GetTransform().Position();
    EXPECT_NEAR(glm::length(fx - target->GetTransform().Position()), laser->_hitOffset, 1e-4f) << "pulled back toward the shooter";

    // A null second argument releases the beam, even with a first one given. The ray then runs
    // from z 0 past the old target to the wall.
    laser->SetTargetPos(&hero->GetTransform(), nullptr);
    Step(2);
    EXPECT_NEAR(laser->Laser()->GetPosition(1).z, 9.5f, 1e-3f) << "the wall's near face";
}

}  // namespace
}  // namespace fighttest
