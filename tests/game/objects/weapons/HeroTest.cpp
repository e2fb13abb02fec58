// The superhero over its real template, animator and timelines: its
// cooldown, the attack and its facing wait, the rule at the end of the
// timeline, the signals' timing, the win dance; then a whole gun fight.
#include <limits>

#include "game/objects/FightFixture.h"

#include "engine/anim/TimelinePlayer.h"
#include "objects/effects/EffectShooters.h"
#include "objects/weapons/SuperHero.h"
#include "objects/weapons/WeaponGun.h"

namespace fighttest {
namespace {

// Records when the timeline fires it.
class SignalRecorder : public Zentrip::Effects::EffectShooterBase {
public:
    // Game times of the signals in the order they came, so tests can subtract the time at which
    // the timeline started.
    std::vector<double> fired;
    void FireProjectile() override { fired.push_back(engine::Time::GameTime()); }
};

// Fixture for the hero tests: a floor, a maker for heroes and a wait that ends on a condition.
class HeroTest : public FightTest {
protected:
    void SetUp() override {
        FightTest::SetUp();
        Floor();
    }
    void Floor() {
        auto* g = engine::GameObject::Create("Floor");
        g->SetLayer(GameConsts::GROUND_LAYER);
        auto* box = g->AddComponent<engine::physics::BoxCollider>();
        box->SetSize({60, 1, 60});
        box->SetCenter({0, -0.5f, 0});
    }
    // The look is chosen after the set-up and before the hero may fight, because the look decides
    // which attack timeline is played.
    SuperHero* MakeHero(const Vec3& at, int hp, bool isPlayer, bool ready = true, int look = 0) {
        auto* go = engine::Resources::Instantiate(kSuperheroTemplate);
        go->GetTransform().SetPosition(at);
        auto* h = go->GetComponent<SuperHero>();
        h->SetUpWeapon(isPlayer, hp, nullptr);
        h->ChooseLook(look);
        if (ready) h->SetWeaponReadyToFight();
        return h;
    }
    /// Steps until `done` holds or `seconds` pass; true when it held.
    template <typename F>
    bool StepUntil(F done, double seconds) {
        const double start = engine::Time::GameTime();
        // The condition is tested before the first step, so one that already holds returns true
        // without moving time. The limit is looked at between steps, so a failing wait may overrun
        // it by about one step.
        while (!done()) {
            if (engine::Time::GameTime() - start > seconds) return false;
            Step();
        }
        return true;
    }
};

struct EqualCase {
    const char* name;
    // Only the comparison of these two and the side of the hero decide the kill; the distance is
    // the same in each case.
    int heroHp, targetHp;
    bool heroIsPlayer, kills;
};

class HeroRule : public HeroTest, public ::testing::WithParamInterface<EqualCase> {};

TEST_P(HeroRule, DecidesTheKillWhenTheTimelineEnds) {
    const EqualCase c = GetParam();
    auto* hero = MakeHero({0, 0, 0}, c.heroHp, c.heroIsPlayer);
    auto* target = MakeFighter({0, 0, 1.5f}, c.targetHp, !c.heroIsPlayer);
    // The start of the timeline is taken as the zero point, since the cooldown and the turn before
    // it take a time that the test does not fix.
    ASSERT_TRUE(StepUntil([&] { return hero->TimelinesPlayed() == 1; }, 2.0));
    const double played = engine::Time::GameTime();
    EXPECT_TRUE(hero->IsAttacking());
    // This contact is for show: it comes in the losing cases too, and the target then survives.
    EXPECT_EQ(target->hits, 1) << "the target is hit as the attack starts";
    EXPECT_FALSE(hero->_rangeDetector->GetGameObject().ActiveSelf()) << "range detector off while attacking";
    // Playing at speed s takes duration / s, so half speed doubles the wait. The two runs below
    // are both counted from the start and check 0.05 s before and after the end.
    const double length = hero->attackDirector->Duration() / hero->playSpeed;
    RunUntil(played, length - 0.05);
    EXPECT_FALSE(target->IsDead()) << "not before the timeline ends";
    RunUntil(played, length + 0.05);
    EXPECT_EQ(target->IsDead(), c.kills);
    EXPECT_FALSE(hero->IsAttacking()) << "the attack ended";
    EXPECT_TRUE(hero->_rangeDetector->GetGameObject().ActiveSelf());
}

// Equal hit points, 5 against 5, go to the player's hero and not to the bot's. Otherwise the
// higher number decides: 6 beats 5 even for a bot, and 4 loses to 5 even for the player.
INSTANTIATE_TEST_SUITE_P(Table, HeroRule,
                         ::testing::Values(EqualCase{"equal_player", 5, 5, true, true},
                                           EqualCase{"equal_bot", 5, 5, false, false},
                                           EqualCase{"stronger_bot", 6, 5, false, true},
                                           EqualCase{"weaker_player", 4, 5, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeroTest, WithoutARivalTheCooldownRunsButNoAttackStarts) {
    auto* hero = MakeHero({0, 0, 0}, 5, true);
    for (int i = 0; i < 60; ++i) {
        Step();
        EXPECT_FALSE(hero->IsAttacking());
        // With no rival to spend it on, the timer must stop at the cooldown time rather than count
        // on; the small margin is for rounding.
        EXPECT_LT(hero->AttackTimer(), hero->_cooldownTime + 1e-4f);
    }
    EXPECT_EQ(hero->TimelinesPlayed(), 0);
}

TEST_F(HeroTest, ARivalThatKeepsMovingSidewaysCannotHoldTheAttack) {
    auto* hero = MakeHero({0, 0, 0}, 9, true);
    auto* target = MakeFighter({0, 0, 1.5f}, 2, false);
    // The test sets the rival's position on each step, so its body is made kinematic to keep
    // physics from moving it as well.
    target->Rigid()->SetKinematic(true);
    // The rival circles the hero faster than it can turn.
    float angle = 0;
    bool played = false;
    const double start = engine::Time::GameTime();
    while (engine::Time::GameTime() - start < SuperHero::kFaceTimeout + 0.5 && !played) {
        // 0.6 radians is about 34 degrees per step. The distance stays at 1.5, so the rival
        // remains within reach and only the facing is denied.
        angle += 0.6f;
        target->GetTransform().SetPosition({std::sin(angle) * 1.5f, 0, std::cos(angle) * 1.5f});
        Step();
        played = hero->TimelinesPlayed() > 0;
    }
    EXPECT_TRUE(played) << "the facing wait gave up on its time-out";
    ASSERT_TRUE(StepUntil([&] { return !hero->IsAttacking(); }, 2.0)) << "and the attack ended";
    // The hero may be facing the wrong way when the timeline ends, and the kill still happens: 9
    // against 2 decides it, not the angle.
    EXPECT_TRUE(target->IsDead());
}

TEST_F(HeroTest, ATimelineSignalAtTFiresAtTOverPlaySpeed) {
    auto* hero = MakeHero({0, 0, 0}, 9, true, true, 1);
    // Set before the rival appears, so the whole timeline runs at half speed.
    hero->playSpeed = 0.5f;
    auto* recorderGo = engine::GameObject::Create("Recorder", &hero->GetTransform());
    auto* recorder = recorderGo->AddComponent<SignalRecorder>();
    // Puts the recorder in the place of the object that normally receives this track's signal. It
    // must happen before the timeline plays.
    hero->attackDirector->SetBinding("Throw", recorderGo);
    const auto& tracks = hero->attackDirector->Tracks();
    const auto throwTrack = std::find_if(tracks.begin(), tracks.end(), [](const auto& t) { return t.name == "Throw"; });
    ASSERT_NE(throwTrack, tracks.end());
    const double t = throwTrack->emitters.front().time;

    auto* target = MakeFighter({0, 0, 1.5f}, 2, false);
    ASSERT_TRUE(StepUntil([&] { return hero->TimelinesPlayed() == 1; }, 2.0));
    const double played = engine::Time::GameTime();
    ASSERT_TRUE(StepUntil([&] { return !recorder->fired.empty(); }, 3.0));
    // The emitter's time is in timeline seconds. At half speed a signal at 0.4, for example, would
    // come 0.8 s after the start; one step of tolerance covers the stepping.
    EXPECT_NEAR(recorder->fired.front() - played, t / 0.5, kDt + 1e-4);
    ASSERT_TRUE(StepUntil([&] { return target->IsDead(); }, 3.0));
    EXPECT_NEAR(engine::Time::GameTime() - played, hero->attackDirector->Duration() / 0.5, kDt + 1e-4)
        << "the kill waits for the slowed timeline";
}

TEST_F(HeroTest, AKillClearsEveryShootersTargetAndARepeatedDeathChangesNothing) {
    auto* hero = MakeHero({0, 0, 0}, 9, true);
    auto* target = MakeFighter({0, 0, 1.5f}, 2, false);
    ASSERT_TRUE(StepUntil([&] { return hero->TimelinesPlayed() == 1; }, 2.0));
    // The targets are set while the attack runs, which gives the check for null after the kill its
    // meaning.
    for (auto& s : hero->effectShooters) EXPECT_NE(s->Target(), nullptr);
    ASSERT_TRUE(StepUntil([&] { return target->IsDead(); }, 3.0));
    for (auto& s : hero->effectShooters) EXPECT_EQ(s->Target(), nullptr);

    int raised = 0;
    hero->OnDie.Add([&] { ++raised; });
    hero->Die({0, 0, 1});
    EXPECT_FALSE(hero->GetGameObject().ActiveSelf()) << "hidden at once";
    // The second call must leave the count at 1, so listeners of OnDie hear of one death only
    // once.
    hero->Die({0, 0, 1});
    EXPECT_EQ(raised, 1);
}

TEST_F(HeroTest, TheGameEndingStopsFurtherAttacks) {
    auto* hero = MakeHero({0, 0, 0}, 9, true);
    MakeFighter({0, 0, 1.5f}, 2, false);
    // Set before the first step, so no attack can have begun. The rival is in reach and weaker, 2
    // against 9, and would otherwise be attacked.
    level.ended = true;
    Step(30);
    EXPECT_TRUE(hero->IsAttacking()) << "the flag stays set";
    EXPECT_EQ(hero->TimelinesPlayed(), 0);
}

TEST_F(HeroTest, TheLooksDifferAndTheWinnerDances) {
    auto* a = MakeHero({0, 0, 0}, 5, true, true, 0);
    auto* b = MakeHero({8, 0, 0}, 5, false, true, 1);
    // Different looks must bring different timelines, not only different models.
    EXPECT_NE(a->attackDirector.Get()->Asset(), b->attackDirector.Get()->Asset());
    EXPECT_TRUE(a->_looks[0].root->ActiveSelf());
    EXPECT_FALSE(a->_looks[1].root->ActiveSelf());
    EXPECT_GT(a->MaxSpeed(), 0.f);

    a->OnSentToArea();
    for (auto& h : a->activeOnSentToArea) EXPECT_TRUE(h->ActiveSelf());
    a->OnCharacterWin();
    // Gives the animator time to reach the dance and the hero time to turn round to 180 degrees.
    Step(40);
    EXPECT_TRUE(a->Rigid()->IsKinematic());
    EXPECT_TRUE(a->GetAnimator()->IsInState("Dancing"));
    EXPECT_FALSE(a->_rangeDetector->GetGameObject().ActiveSelf());
    EXPECT_NEAR(engine::math::ToEuler(a->GetTransform().Rotation()).y, 180.f, 0.5f);
}

// --- a whole fight -----------------------------------------------------------------------------

// Walks its fighter at the nearest live rival until that one is well inside its range.
class ChaseBrain : public engine::Component {
public:
    engine::Handle<AbstractWeaponController> fighter;
    // Points to the vector owned by the test and shared by all brains. It must outlive the steps
    // in which they run.
    std::vector<engine::Handle<AbstractWeaponController>>* all = nullptr;
    void FixedUpdate() override {
        auto* f = fighter.Get();
        // The handle is checked on each step, since the fighter may die or vanish while its brain
        // lives on in an object of its own.
        if (!f || f->IsDead()) return;
        const Vec3 here = f->GetTransform().Position();
        AbstractWeaponController* best = nullptr;
        float bestD = std::numeric_limits<float>::max();
        for (auto& h : *all)
            if (auto* o = h.Get(); o && o != f && !o->IsDead())
                if (const float d = glm::length(o->GetTransform().Position() - here); d < bestD) bestD = d, best = o;
        Vec3 dir(0.f);
        // Closing in stops at 70 % of the range: with a range of 4 the fighter would halt at 2.8,
        // well inside it. Then dir stays zero and the Move call below makes it stand still.
        if (best && bestD > f->GetWeaponRange() * 0.7f) {
            dir = best->GetTransform().Position() - here;
            // The height is dropped before normalising, so the walk stays level and its length is
            // 0.7 whatever the difference in height.
            dir.y = 0;
            dir = glm::normalize(dir) * 0.7f;
        }
        f->Move(dir);
    }
};

TEST_F(HeroTest, AGunAndAHeroFightBotsToTheEndByTheRule) {
    std::vector<engine::Handle<AbstractWeaponController>> all;
    struct Entry {
        const char* path;
        Vec3 at;
        int hp;
        bool player;
    };
    // No two hit points are equal, so no tie has to be settled. The player's rifle has the most,
    // 12, and stands first, which is why all[0] is expected to win.
    const Entry entries[] = {{kRifleTemplate, {0, 0, -5}, 12, true},
                             {kSuperheroTemplate, {-5, 0, 1}, 10, false},
                             {kPistolTemplate, {4.5f, 0, 3}, 8, false},
                             {kFlameThrowerTemplate, {-1.5f, 0, 6}, 6, false},
                             {kGrenadeLauncherTemplate, {5, 0, -2}, 9, false}};
    for (const auto& e : entries) {
        auto* go = engine::Resources::Instantiate(e.path);
        go->GetTransform().SetPosition(e.at);
        auto* f = go->GetComponent<AbstractWeaponController>();
        f->SetUpWeapon(e.player, e.hp, nullptr);
        f->SetWeaponReadyToFight();
        all.emplace_back(f);
        auto* brain = engine::GameObject::Create("Brain")->AddComponent<ChaseBrain>();
        brain->fighter.Reset(f);
        // The brain gets the address of the vector, not of an element, so later additions that
        // move the elements do not harm it.
        brain->all = &all;
    }
    auto alive = [&] {
        int n = 0;
        // A handle whose object is gone counts as not alive; it is tested first, so IsDead is not
        // asked of it.
        for (auto& h : all) n += h && !h->IsDead();
        return n;
    };
    ASSERT_TRUE(StepUntil([&] { return alive() == 1; }, 60.0)) << alive() << " still standing";
    EXPECT_FALSE(all[0]->IsDead()) << "the most hit points win";
    Step(150);  // every volley and attack under way ends
    // The cast holds because entry 0 comes from the rifle template, whose controller is a
    // WeaponGun.
    auto* winner = static_cast<WeaponGun*>(all[0].Get());
    EXPECT_EQ(winner->AimingTarget(), nullptr) << "no corpse stays a target";
    EXPECT_EQ(winner->ShootingTarget(), nullptr);
    EXPECT_TRUE(winner->EnemiesInRange().empty());
}

}  // namespace
}  // namespace fighttest
