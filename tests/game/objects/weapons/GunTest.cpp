// The gun fighters over their real templates, animator clips, pool and
// physics: volleys and their shot events, the kill check, sounds, bullets,
// the death flight and the camera aim point.
#include <algorithm>

#include "game/objects/FightFixture.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/Pool.h"
#include "objects/camera/GameplayCameraSystem.h"
#include "objects/weapons/AnimationEventController.h"
#include "objects/weapons/BulletController.h"
#include "objects/weapons/WeaponGun.h"

namespace fighttest {
namespace {

// Counts how many of its bullets the pool hands out.
class SpawnCounter : public engine::Component {
public:
    // One count for all instances, raised in OnEnable rather than on creation, so a bullet that
    // the pool hands out twice counts twice. Being static it survives a test, and SetUp puts it
    // back to 0.
    static inline int spawned = 0;
    void OnEnable() override { ++spawned; }
};

// Template name registered in SetUp. A gun whose _bulletPrefab is set to it fires bullets that can
// be counted.
constexpr const char* kTestBullet = "Test/Bullet";

// Fixture for the gun tests: it adds the shot sounds, a floor and a countable bullet to what
// FightTest sets up.
class GunTest : public FightTest {
protected:
    void SetUp() override {
        FightTest::SetUp();
        // copy_file without options throws when the target exists or its folder is missing, so the
        // base set-up has to come first and leave a sounds folder without these four files.
        for (const char* n : {"pistol_shot", "rifle_shot", "flame_shot", "grenade_shot"})
            std::filesystem::copy_file(std::filesystem::path(originalContent) / "sounds" / (std::string(n) + ".wav"),
                                       content / "sounds" / (std::string(n) + ".wav"));
        SpawnCounter::spawned = 0;
        auto* g = engine::GameObject::Create("Floor");
        g->SetLayer(GameConsts::GROUND_LAYER);
        auto* box = g->AddComponent<engine::physics::BoxCollider>();
        box->SetSize({60, 1, 60});
        // The box is 1 high and centred at -0.5, which puts its top at y = 0, the height at which
        // the fighters are placed.
        box->SetCenter({0, -0.5f, 0});
        engine::Resources::RegisterTemplate(kTestBullet, [](engine::GameObject& root) {
            root.AddComponent<BulletController>();
            root.AddComponent<SpawnCounter>();
        });
    }

    /// A gun from `path`, set up with `hp`; fight-ready unless told (a gun that is not cannot turn or move).
    WeaponGun* MakeGun(const char* path, const Vec3& at, int hp, bool isPlayer = false, bool ready = true) {
        // The order is position, set-up, then readiness. Tests that pass ready = false look at or
        // change the gun between set-up and the fight, and fire it by hand.
        auto* go = engine::Resources::Instantiate(path);
        go->GetTransform().SetPosition(at);
        auto* g = go->GetComponent<WeaponGun>();
        g->SetUpWeapon(isPlayer, hp, nullptr);
        if (ready) g->SetWeaponReadyToFight();
        return g;
    }

    /// A still gun at the origin facing +z with `target` listed, firing one volley now.
    void FireAt(WeaponGun& gun, AbstractWeaponController* target) {
        // The target has to be listed before the volley starts, since Shoot takes its shooting
        // target from what is in range. With a null target the gun fires a volley at nobody.
        if (target) gun.OnShootableObjectEnter(target);
        gun.Shoot();
    }

    // Returns the volumes of the matching plays in the order they happened. The clip is matched by
    // substring, so a folder or an extension in the recorded name does no harm.
    std::vector<float> VolumesOf(const std::string& clip) const {
        std::vector<float> v;
        for (const auto& e : device->Events())
            if (e.kind == engine::audio::NullAudioDevice::Event::Kind::Play && e.clip.find(clip) != std::string::npos)
                v.push_back(e.volume);
        return v;
    }
};

// --- volleys ------------------------------------------------------------------------------

struct VolleyCase {
    const char* name;
    // Above 0 the volley is spread over several shot events; at 0 all its bullets leave on a
    // single event.
    float timeBetweenBullets;
    int bulletsPerShoot;
    int shotEvents;     // one per "Shoot" trigger
    // Compared only between neighbouring events, so it has no effect in the cases with one event.
    float eventSpacing; // seconds between them
    int bullets;
};

class VolleyTable : public GunTest, public ::testing::WithParamInterface<VolleyCase> {};

TEST_P(VolleyTable, TriggersShotEventsAndBulletsAndOneKillCheck) {
    const VolleyCase c = GetParam();
    // The gun is not made ready, so it cannot turn and the only volley is the one fired by hand
    // below.
    auto* gun = MakeGun(kRifleTemplate, {0, 0, 0}, 1, false, false);
    gun->_gunStats._timeBetweenBullets = c.timeBetweenBullets;
    gun->_gunStats._bulletsPerShoot = c.bulletsPerShoot;
    gun->_gunStats._bulletPrefab = kTestBullet;
    // The target stands straight ahead, so the kill check finds it within the angle and only the
    // hit points, 1 against 5, spare it.
    auto* target = MakeFighter({0, 0, 3}, 5, true, false);
    std::vector<double> events;
    // The listener must be in place before the volley, or the first event could be missed.
    gun->EventController()->OnShoot.Add([&] { events.push_back(engine::Time::GameTime()); });

    FireAt(*gun, target);
    EXPECT_TRUE(gun->IsShooting());
    EXPECT_EQ(gun->ShootingTarget(), target);
    const double start = engine::Time::GameTime();
    RunUntil(start, 1.5);

    ASSERT_EQ(static_cast<int>(events.size()), c.shotEvents);
    // Events fall on whole simulation steps, so a gap may be off by one step; the extra 1e-4 is
    // for rounding. Three events at 0.1 s spacing give two gaps to check.
    for (std::size_t i = 1; i < events.size(); ++i) EXPECT_NEAR(events[i] - events[i - 1], c.eventSpacing, kDt + 1e-4);
    EXPECT_EQ(SpawnCounter::spawned, c.bullets) << "every shot event fires bullets";
    EXPECT_EQ(gun->KillChecks(), 1) << "one kill check per volley, however many shots";
    EXPECT_FALSE(gun->IsShooting());
    EXPECT_FALSE(gun->IsAttacking());
    EXPECT_EQ(gun->ShootingTarget(), nullptr);
    EXPECT_FALSE(target->IsDead()) << "1 HP does not kill 5";
}

// The first two cases fire three bullets each by different ways: three events with one bullet, or
// one event with three. Both must end in a single kill check.
INSTANTIATE_TEST_SUITE_P(Table, VolleyTable,
                         ::testing::Values(VolleyCase{"spaced", 0.1f, 3, 3, 0.1f, 3},
                                           VolleyCase{"all_at_once", 0.f, 3, 1, 0.f, 3},
                                           VolleyCase{"single", 0.f, 1, 1, 0.f, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GunTest, AVolleyWithoutItsShotEventEndsOnTheTimeOutAndTheNextOneStarts) {
    auto* gun = MakeGun(kPistolTemplate, {0, 0, 0}, 1, false, false);
    gun->_gunStats._bulletPrefab = kTestBullet;
    gun->GetAnimator()->SetController(std::shared_ptr<const engine::anim::AnimatorController>());  // a clip that never raises "TriggerOnShoot"
    FireAt(*gun, nullptr);
    const double start = engine::Time::GameTime();
    RunUntil(start, WeaponGun::kShotEventTimeout - 0.1);
    EXPECT_TRUE(gun->IsShooting()) << "still waiting for the shot";
    // By 0.7 s after the time-out the volley must be closed. No bullet may have been fired late,
    // which the spawn count of 0 shows.
    RunUntil(start, WeaponGun::kShotEventTimeout + 0.6 + 0.1);
    EXPECT_FALSE(gun->IsShooting());
    EXPECT_TRUE(log.Contains("no shot event came"));
    EXPECT_EQ(SpawnCounter::spawned, 0);
    gun->Shoot();
    EXPECT_TRUE(gun->IsShooting()) << "the gun is free for the next volley";
}

TEST_F(GunTest, ShootAfterTheGameEndedOnlyRaisesTheAttackingFlag) {
    auto* gun = MakeGun(kPistolTemplate, {0, 0, 0}, 9, true, false);
    auto* target = MakeFighter({0, 0, 3}, 1, false, false);
    // Set before the volley, while the target is one that 9 hit points straight ahead would kill,
    // so its survival is due to the ended game alone.
    level.ended = true;
    FireAt(*gun, target);
    EXPECT_TRUE(gun->IsAttacking());
    EXPECT_FALSE(gun->IsShooting());
    Step(60);
    EXPECT_FALSE(target->IsDead());
    EXPECT_EQ(gun->KillChecks(), 0);
}

// --- the kill check -------------------------------------------------------------------------

struct AngleCase {
    // Measured from the gun's forward axis, +z, with positive angles toward +x.
    float degrees;
    int gunHp, targetHp;
    bool gunIsPlayer, dies;
};

class KillAngle : public GunTest, public ::testing::WithParamInterface<AngleCase> {};

TEST_P(KillAngle, KillsInsideTwentyDegreesByTheRule) {
    const AngleCase c = GetParam();
    auto* gun = MakeGun(kPistolTemplate, {0, 0, 0}, c.gunHp, c.gunIsPlayer, false);
    const float a = glm::radians(c.degrees);
    // Sine and cosine place the target 3 units away at the wanted angle, whichever case runs, so
    // distance plays no part in the result. It belongs to the other side than the gun.
    auto* target = MakeFighter({std::sin(a) * 3.f, 0, std::cos(a) * 3.f}, c.targetHp, !c.gunIsPlayer, false);
    FireAt(*gun, target);
    RunUntil(engine::Time::GameTime(), 1.0);
    EXPECT_EQ(target->IsDead(), c.dies);
    EXPECT_EQ(gun->KillChecks(), 1);
    if (c.dies) {
        // A killed target must leave the list, or the next volley could pick a corpse.
        EXPECT_TRUE(gun->EnemiesInRange().empty());
        EXPECT_TRUE(log.Contains("Kill Fighter"));
        EXPECT_NEAR(target->lastDirection.y, 0.f, 1e-6f) << "the blow travels flat";
    }
}

// The limit is exclusive and the same on both sides: 19.9 and -19.9 kill, 20 does not. With equal
// hit points, 3 against 3, the player's gun kills and the bot's does not; with fewer, 2 against 3,
// even the player's fails.
INSTANTIATE_TEST_SUITE_P(Table, KillAngle,
                         ::testing::Values(AngleCase{19.9f, 5, 3, false, true}, AngleCase{20.f, 5, 3, false, false},
                                           AngleCase{-19.9f, 5, 3, false, true}, AngleCase{0.f, 3, 3, true, true},
                                           AngleCase{0.f, 3, 3, false, false}, AngleCase{0.f, 2, 3, true, false}));

TEST_F(GunTest, AGunTurnsToItsTargetAndKillsItOnItsOwnVolley) {
    // This gun is ready and nothing is listed or fired by hand, so finding the target, turning and
    // shooting are all its own doing.
    auto* gun = MakeGun(kPistolTemplate, {0, 0, 0}, 6, true);
    auto* target = MakeFighter({2.5f, 0, 0}, 4, false);  // 90 degrees off at the start
    RunUntil(engine::Time::GameTime(), gun->_gunStats._timeBetweenShoot + 1.0);
    EXPECT_TRUE(target->IsDead());
    // Below 20 degrees is the same cone that the kill check demands, so the gun must have turned
    // through at least 70 of the 90 degrees.
    EXPECT_LT(WeaponGun::FlatAngle(gun->GetTransform().Forward(), {1, 0, 0}), 20.f);
}

// --- sounds ------------------------------------------------------------------------------------

TEST_F(GunTest, ABotsShotsPlayAtThreeTenthsOfThePlayersVolume) {
    // The player's gun fires first and its shot is given time to play, so that v[0] is the
    // player's volume and v[1] the bot's.
    auto* mine = MakeGun(kPistolTemplate, {0, 0, 0}, 1, true, false);
    FireAt(*mine, nullptr);
    RunUntil(engine::Time::GameTime(), 0.3);
    auto* theirs = MakeGun(kPistolTemplate, {5, 0, 0}, 1, false, false);
    FireAt(*theirs, nullptr);
    RunUntil(engine::Time::GameTime(), 0.3);
    const auto v = VolumesOf("pistol_shot");
    // Stops the test unless there are exactly two plays, which also keeps the indexing below
    // within the vector.
    ASSERT_EQ(v.size(), 2u);
    EXPECT_NEAR(v[1], v[0] * 0.3f, 1e-4f);
}

TEST_F(GunTest, AFlameThrowerPlaysItsSoundAndJetOnceAtTheStartOfTheVolley) {
    auto* gun = MakeGun(kFlameThrowerTemplate, {0, 0, 0}, 1, true, false);
    gun->_gunStats._bulletPrefab = kTestBullet;
    FireAt(*gun, nullptr);
    // Checked before any step has run: the jet starts with the call to Shoot and does not wait for
    // a shot event.
    EXPECT_TRUE(gun->_gunComponents._muzzleFx->IsPlaying());
    RunUntil(engine::Time::GameTime(), 0.3);
    EXPECT_EQ(Plays("flame_shot"), 1);
    // The full number of bullets has left while the sound was played once, so the sound does not
    // follow the single shots.
    EXPECT_EQ(SpawnCounter::spawned, gun->_gunStats._bulletsPerShoot);
    RunUntil(engine::Time::GameTime(), 1.0);
    EXPECT_FALSE(gun->_gunComponents._muzzleFx->IsEmitting());
    EXPECT_EQ(Plays("flame_shot"), 1);
}

// --- bullets ------------------------------------------------------------------------------------

TEST_F(GunTest, AStaleReturnDoesNotTouchAReissuedBullet) {
    auto* wall = engine::GameObject::Create("Wall");
    auto* wallBox = wall->AddComponent<engine::physics::BoxCollider>();
    auto* a = engine::ObjectPool::Spawn(kPistolBullet, {0, 1, 0}, engine::Quat(1, 0, 0, 0));
    ASSERT_NE(a, nullptr);
    // Called by hand, so no physics step is needed to make the contact.
    a->GetComponent<BulletController>()->OnTriggerEnter(*wallBox);  // asks for its return in 0.1 s
    engine::ObjectPool::Return(a);                                    // ...but goes back now
    auto* b = engine::ObjectPool::Spawn(kPistolBullet, {0, 1, 0}, engine::Quat(1, 0, 0, 0));
    // The rest of the test only means something when both names stand for one object, hence the
    // hard stop.
    ASSERT_EQ(a, b) << "the pool hands out the same bullet again";
    b->GetComponent<BulletController>()->Shoot(20.f);
    RunUntil(engine::Time::GameTime(), 0.2);
    EXPECT_TRUE(engine::ObjectPool::IsSpawned(b)) << "the old 0.1 s request must not take the new flight back";
    // Together with the wait above this is 0.6 s since the shot, beyond the 0.4 s that 24 / 60
    // allows.
    RunUntil(engine::Time::GameTime(), 0.4);
    EXPECT_FALSE(engine::ObjectPool::IsSpawned(b)) << "back at the end of its own flight (at most 24 / 60 s)";
}

TEST_F(GunTest, ABulletHitsOnlyAFightersBodyAndShowsItsHitEffect) {
    auto* fighter = MakeFighter({0, 0, 0}, 3, false);
    // The crate has a body but no fighter, and the wall has no body at all, so both ways of not
    // being a fighter are covered.
    auto* crate = engine::GameObject::Create("Crate");
    crate->AddComponent<engine::physics::Rigidbody>()->SetUseGravity(false);
    auto* crateBox = crate->AddComponent<engine::physics::BoxCollider>();
    auto* wall = engine::GameObject::Create("Wall");
    auto* wallBox = wall->AddComponent<engine::physics::BoxCollider>();
    const std::size_t freeHits = engine::ObjectPool::FreeCount(kBulletHit);

    // The casts are needed because a braced list in a range-for must have elements of one type.
    for (auto* col : {static_cast<engine::physics::Collider*>(crateBox), static_cast<engine::physics::Collider*>(wallBox),
                      static_cast<engine::physics::Collider*>(fighter->GetComponent<engine::physics::BoxCollider>())}) {
        auto* bullet = engine::ObjectPool::Spawn(kPistolBullet, {0, 1, -2}, engine::Quat(1, 0, 0, 0));
        bullet->GetComponent<BulletController>()->OnTriggerEnter(*col);
    }
    EXPECT_EQ(fighter->hits, 1) << "the crate's body and the wall are no fighters";
    Step();
    RunUntil(engine::Time::GameTime(), 0.2);
    // No bullet returns while the loop runs, so three different ones are out together and all
    // three must be free again.
    EXPECT_EQ(engine::ObjectPool::FreeCount(kPistolBullet), 3u) << "every bullet back 0.1 s after its hit";
    RunUntil(engine::Time::GameTime(), 3.1);
    // Each of the three contacts shows an effect, those with the crate and the wall included. They
    // join the free ones counted before the loop once they come back.
    EXPECT_EQ(engine::ObjectPool::FreeCount(kBulletHit), freeHits + 3) << "hit effects back after 3 s";
}

TEST_F(GunTest, RealBulletsFlyFromTheMuzzleAndStrikeTheTargetsBody) {
    auto* gun = MakeGun(kPistolTemplate, {0, 0, 0}, 1, false, false);
    // Without spread the bullet flies straight along the gun's forward axis, so the hit does not
    // depend on chance.
    gun->_gunStats._spreadValue = 0;
    auto* target = MakeFighter({0, 0, 3}, 5, true, false);
    auto* body = target->GetComponent<engine::physics::BoxCollider>();
    body->SetSize({1, 2, 1});  // as tall as a fighter: the muzzle is at chest height
    body->SetCenter({0, 1, 0});
    FireAt(*gun, target);
    RunUntil(engine::Time::GameTime(), 0.4);
    EXPECT_EQ(target->hits, 1);
    // The hit points, 1 against 5, rule out the kill check, so a death here could only come from
    // the bullet.
    EXPECT_FALSE(target->IsDead()) << "bullets never kill";
}

// --- death and the camera -------------------------------------------------------------------------

TEST_F(GunTest, ADyingGunFliesOffShrinksAndIsGoneTwoPointTwoSecondsLater) {
    auto* gun = MakeGun(kRifleTemplate, {0, 0, 0}, 3);
    gun->Die({1, 0, 0});
    EXPECT_FALSE(gun->_rangeDetector->GetGameObject().ActiveSelf());
    Step();
    EXPECT_GT(gun->Rigid()->Velocity().y, 0.f) << "thrown upward";
    // This wait and the next one bracket the moment of removal: still active after 2.1 s, gone
    // after 2.3 s.
    RunUntil(engine::Time::GameTime(), 2.1);
    EXPECT_TRUE(gun->GetGameObject().ActiveSelf());
    EXPECT_LT(gun->GetTransform().LocalScale().x, 1.f) << "shrinking";
    RunUntil(engine::Time::GameTime(), 0.2);
    EXPECT_FALSE(gun->GetGameObject().ActiveSelf());
}

TEST_F(GunTest, OnlyThePlayersGunGetsAnAimPointThatLeansTowardItsTarget) {
    // The camera rig exists before the player's gun is set up, so that the gun's set-up can
    // already change its framing.
    auto* rig = engine::Resources::Instantiate(kGameplayCameraTemplate)->GetComponent<GameplayCameraSystem>();
    Step();
    auto* bot = MakeGun(kPistolTemplate, {6, 0, 0}, 2);
    EXPECT_EQ(bot->PlayerAimTarget(), nullptr);
    auto* gun = MakeGun(kPistolTemplate, {0, 0, 0}, 9, true, false);
    Step();
    // Read while the gun has no target. The last check subtracts it, so only the part added by the
    // lean remains.
    const float framed = rig->TargetDistance();  // from set-up on: the hit points alone
    gun->SetWeaponReadyToFight();
    ASSERT_NE(gun->PlayerAimTarget(), nullptr);
    EXPECT_EQ(gun->PlayerAimTarget()->Name(), "PlayerAimTarget");
    auto* target = MakeFighter({0, 0, 3}, 1, false, false);
    gun->OnShootableObjectEnter(target);
    // Kept short because the first volley would kill the target, 9 against 1, and the aim point
    // needs a live one to lean toward.
    Step(40);  // before its first volley
    ASSERT_FALSE(target->IsDead());
    const Vec3 aim = gun->PlayerAimTarget()->GetTransform().Position();
    // The target is 3 away, so half way is 1.5, and twice that gives the 3 by which the camera
    // backs off.
    EXPECT_NEAR(aim.z, 1.5f, 0.05f) << "half way, under the 2.5 cap";
    EXPECT_NEAR(rig->TargetDistance() - framed, 3.f, 1e-4f) << "the camera backs off by twice the lean";
}

}  // namespace
}  // namespace fighttest
