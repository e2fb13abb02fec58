// The fighter base: the rule of combat, steering, the enemy list and its
// fallback query, and one death; then the dinosaur and its meat.
#include "game/objects/FightFixture.h"

#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"

namespace fighttest {
namespace {

// --- rule of combat ------------------------------------------------------------------

struct StrikeCase {
    // Both numbers go to StrikeKills directly and then into the two fighters built from the same
    // row, so the bare rule and the live strike are checked on equal terms.
    int attacker, target;
    bool attackerIsPlayer, kills;
};

// Each row is checked twice: once against the static rule and once through TryKill on fighters in
// a stepped scene, where a kill must also raise OnDie and empty the killer's list.
class RuleOfCombat : public FightTest, public ::testing::WithParamInterface<StrikeCase> {};

TEST_P(RuleOfCombat, DecidesTheStrikeAndTheKillerDropsItsTarget) {
    const StrikeCase c = GetParam();
    EXPECT_EQ(AbstractWeaponController::StrikeKills(c.attacker, c.target, c.attackerIsPlayer), c.kills);

    auto* killer = MakeFighter({0, 0, 0}, c.attacker, c.attackerIsPlayer);
    // The target takes the opposite side to the attacker. At 1.5 units it is inside the trigger,
    // which reaches 5 * 0.5 = 2.5 at scale 1.
    auto* target = MakeFighter({0, 0, 1.5f}, c.target, !c.attackerIsPlayer);
    // The list is filled by the range trigger, so the physics has to step before it can be read.
    // Without a listed rival, the later check that a kill empties the list would pass for nothing.
    Step(2);
    ASSERT_EQ(killer->EnemiesInRange().size(), 1u) << "the rival is inside the range trigger";
    int onDie = 0;
    target->OnDie.Add([&] { ++onDie; });

    EXPECT_EQ(killer->TryKill(*target), c.kills);
    EXPECT_EQ(target->IsDead(), c.kills);
    // A strike that fails must leave no trace: no death, no event, and the rival still listed.
    EXPECT_EQ(onDie, c.kills ? 1 : 0);
    EXPECT_EQ(killer->EnemiesInRange().empty(), c.kills);
    if (c.kills) {
        // The target stands 1.5 along z, so a direction of (0, 0, 1) shows the offset was
        // normalised and points away from the killer.
        EXPECT_NEAR(glm::length(target->lastDirection - Vec3(0, 0, 1)), 0.f, 1e-4f) << "killer to target, unit";
    }
}

// The stronger attacker kills from either side (5 against 4) and the weaker one from neither (3
// against 4). A tie goes to the player: 4 against 4 kills when the attacker is the player and
// fails otherwise, and 0 against 0 follows the same rule.
INSTANTIATE_TEST_SUITE_P(Table, RuleOfCombat,
                         ::testing::Values(StrikeCase{5, 4, false, true}, StrikeCase{5, 4, true, true},
                                           StrikeCase{4, 4, true, true}, StrikeCase{4, 4, false, false},
                                           StrikeCase{3, 4, true, false}, StrikeCase{3, 4, false, false},
                                           StrikeCase{0, 0, true, true}, StrikeCase{0, 0, false, false}));

TEST_F(FightTest, ADeadOrSelfTargetIsNeverStruckAgain) {
    auto* a = MakeFighter({0, 0, 0}, 9, true);
    auto* b = MakeFighter({0, 0, 1}, 1);
    // Against itself this fighter ties at 9 and is the player, which the strength rule would count
    // as a kill, so the refusal has to come from a check on the target.
    EXPECT_FALSE(a->TryKill(*a));
    ASSERT_TRUE(a->TryKill(*b));
    EXPECT_FALSE(a->TryKill(*b)) << "already dead";
    EXPECT_EQ(b->deaths, 1);
}

// --- death --------------------------------------------------------------------------

TEST_F(FightTest, DyingTwiceRaisesOnDieOnceWithOneShow) {
    auto* f = MakeDinosaur({0, 0, 0}, 5);
    int raised = 0;
    f->OnDie.Add([&] { ++raised; });
    f->Die({1, 0, 0});
    EXPECT_TRUE(f->_dieVfx->IsPlaying());
    EXPECT_FALSE(f->_smokeFx->IsPlaying());
    // The effect is stopped and cleared by hand so that, if it is playing after the next Die, the
    // second call must have started it.
    f->_dieVfx->Stop(true, engine::render::ParticleSystem::StopBehavior::StopEmittingAndClear);
    f->Die({1, 0, 0});
    EXPECT_EQ(raised, 1);
    EXPECT_FALSE(f->_dieVfx->IsPlaying()) << "no second death show";
    Step(2);
    EXPECT_EQ(Plays("die"), 1);
}

// --- steering ------------------------------------------------------------------------

TEST_F(FightTest, SteeringAimsAtTheSquareOfTheInputAndTurnsOnlyAbovePointTwo) {
    // Moving needs a fighter whose body is not kinematic, and the next test shows Move leaving the
    // speed at zero otherwise.
    auto* f = MakeFighter({0, 0, 0}, 3, true);
    f->SetMaxSpeed(10.f);
    f->Move({0.5f, 0, 0});
    // An input of 0.5 squares to 0.25, so the target velocity is 0.9 * 0.25 = 0.225 of MoveSpeed.
    // PlayerSpeed keeps the plain length, 0.5.
    EXPECT_NEAR(f->TargetVelocity().x, 0.9f * 0.25f * f->MoveSpeed(), 1e-5f);
    EXPECT_NEAR(f->PlayerSpeed(), 0.5f, 1e-6f);
    // The body starts at rest, so after one Move it has covered the fraction kDt * 20 of the way
    // to the target velocity instead of jumping to it.
    EXPECT_NEAR(f->Rigid()->Velocity().x, f->TargetVelocity().x * kDt * 20.f, 1e-4f) << "eased toward the target";

    // Taken after the first Move, which was long enough to turn the fighter, so the comparisons
    // below measure the two short inputs alone.
    const engine::Quat before = f->GetTransform().Rotation();
    f->Move({0, 0, -0.2f});
    // The absolute dot product is 1 for equal rotations, and the sign is dropped because q and -q
    // are the same rotation. The limit is strict: a length of 0.2 keeps the heading and 0.21
    // changes it.
    EXPECT_NEAR(std::abs(glm::dot(before, f->GetTransform().Rotation())), 1.f, 1e-6f) << "length 0.2 never turns";
    f->Move({0, 0, -0.21f});
    EXPECT_LT(std::abs(glm::dot(before, f->GetTransform().Rotation())), 0.9999f);

    f->Move({1, 0, 0});
    EXPECT_NEAR(f->TargetVelocity().x, 0.9f * f->MoveSpeed(), 1e-5f) << "a full input";
}

TEST_F(FightTest, MoveIsIgnoredWhileKinematicOrDead) {
    auto* f = MakeFighter({0, 0, 0}, 3, false, /*ready=*/false);
    f->Move({1, 0, 0});
    EXPECT_FLOAT_EQ(f->MoveSpeed(), 0.f) << "set up: kinematic";
    // Makes the body dynamic again, so the second half tests death as the reason for ignoring Move
    // and not the kinematic state.
    f->SetWeaponReadyToFight();
    f->Die({1, 0, 0});
    f->Move({1, 0, 0});
    EXPECT_FLOAT_EQ(f->MoveSpeed(), 0.f);
}

TEST_F(FightTest, SetUpTakesTheSidesSpeedsAndRangeScalesWithTheFighter) {
    // Left in the state before the fight, so the kinematic body and the inactive range trigger can
    // be seen before SetWeaponReadyToFight changes both.
    auto* f = MakeFighter({0, 0, 0}, 3, true, false);
    auto params = SO_GameGlobalParameters::Instance();
    EXPECT_FLOAT_EQ(f->MaxSpeed(), params->GetStickmanMoveSpeed(true));
    EXPECT_TRUE(f->Rigid()->IsKinematic());
    EXPECT_FALSE(f->_rangeDetector->GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(f->_rangeDetector->GetTransform().LocalScale().x, 5.f);
    f->GetTransform().SetLocalScale(Vec3(1.6f));
    // The trigger's scale of 5 is a diameter, so the range is half of it times the fighter's own
    // scale: 5 * 1.6 * 0.5 = 4.
    EXPECT_FLOAT_EQ(f->GetWeaponRange(), 5.f * 1.6f * 0.5f);
    // Slowing down puts the top speed at 3 whatever the side's speed is, and switching it off
    // brings the side's speed back.
    f->ToggleSlowDownSpeed(true);
    EXPECT_FLOAT_EQ(f->MaxSpeed(), 3.f);
    f->ToggleSlowDownSpeed(false);
    EXPECT_FLOAT_EQ(f->MaxSpeed(), params->GetStickmanMoveSpeed(true));
    f->SetWeaponReadyToFight();
    EXPECT_FALSE(f->Rigid()->IsKinematic());
    EXPECT_TRUE(f->_rangeDetector->GetGameObject().ActiveSelf());
    EXPECT_FALSE(f->_rangeDetector->_rangeVisual->ActiveSelf()) << "the ring stays hidden until the brain shows it";
}

TEST_F(FightTest, TheSeatIsTheAnimatorsObjectWhateverTheAimTarget) {
    auto* d = MakeDinosaur({0, 0, 0}, 3);
    auto* elsewhere = engine::GameObject::Create("Aim");
    // The aim target is pointed at an unrelated object on purpose: a seat read from that field
    // would return the wrong transform and fail the last check.
    d->_aimCameraTarget.Reset(elsewhere);
    ASSERT_NE(d->GetAnimator(), nullptr);
    EXPECT_EQ(d->AimCameraTarget(), &d->GetAnimator()->GetTransform());
}

// --- enemy list -----------------------------------------------------------------------

TEST_F(FightTest, TheListHoldsEachLiveRivalOnceAndDropsItWhenItDies) {
    // No step is run in this test, so the triggers report nothing and the lists change through the
    // direct calls and the deaths alone.
    auto* a = MakeFighter({0, 0, 0}, 3);
    auto* b = MakeFighter({10, 0, 0}, 3);
    auto* c = MakeFighter({-10, 0, 0}, 3);
    // Four offers leave one entry: the repeat, the fighter itself and null are all refused without
    // harm.
    a->OnShootableObjectEnter(b);
    a->OnShootableObjectEnter(b);
    a->OnShootableObjectEnter(a);
    a->OnShootableObjectEnter(nullptr);
    EXPECT_EQ(a->EnemiesInRange(), std::vector<AbstractWeaponController*>{b});
    a->OnShootableObjectExit(c);  // never listed: ignored
    c->OnShootableObjectEnter(b);
    a->OnShootableObjectEnter(c);
    EXPECT_EQ(a->EnemiesInRange(), (std::vector<AbstractWeaponController*>{b, c})) << "in order of entry";

    // Both a and c hold b at this point, and neither gets an exit call. The death itself has to
    // take b out of both lists.
    b->Die({1, 0, 0});
    EXPECT_EQ(a->EnemiesInRange(), std::vector<AbstractWeaponController*>{c}) << "a corpse leaves every list";
    EXPECT_TRUE(c->EnemiesInRange().empty());
    a->OnShootableObjectEnter(b);
    EXPECT_EQ(a->EnemiesInRange().size(), 1u) << "a dead fighter is never listed";

    a->OnShootableObjectExit(c);
    EXPECT_TRUE(a->EnemiesInRange().empty());
    c->Die({1, 0, 0});  // no longer watched: nothing to drop, nothing breaks
    a->OnShootableObjectEnter(b);
    EXPECT_TRUE(a->EnemiesInRange().empty());
}

TEST_F(FightTest, TheRangeTriggerFindsRivalsButNeverItself) {
    auto* a = MakeFighter({0, 0, 0}, 3);
    auto* near = MakeFighter({0, 0, 2}, 3);
    // With a reach of 2.5 at scale 1, the rival at 2 is inside and the one at 9 is outside, 7
    // units from its nearest neighbour.
    auto* far = MakeFighter({0, 0, 9}, 3);
    Step(2);
    EXPECT_EQ(a->EnemiesInRange(), std::vector<AbstractWeaponController*>{near});
    EXPECT_EQ(near->EnemiesInRange(), std::vector<AbstractWeaponController*>{a});
    EXPECT_TRUE(far->EnemiesInRange().empty());
    // Moving the transform does not edit the list. The trigger reports the exit during the
    // following steps.
    near->GetTransform().SetPosition({0, 0, 20});
    Step(2);
    EXPECT_TRUE(a->EnemiesInRange().empty()) << "left the range";
}

// A gun-like fighter that picks its target again on every offer, and asks
// for the fallback query whenever its list is empty.
class EagerFighter : public BareFighter {
public:
    int offers = 0;
    void OnShootableObjectEnter(AbstractWeaponController* f) override {
        // Counted before the base class filters the offer, so offers that the base would refuse
        // show up as well.
        ++offers;
        AbstractWeaponController::OnShootableObjectEnter(f);
        // Calls back into the query that may be making this very offer, which is the recursion the
        // test needs to see end.
        DoubleCheckEnemyInRangeWithSphereCast();
    }
};

TEST_F(FightTest, TheFallbackQueryFindsLiveRivalsOnceAndTerminates) {
    auto* go = engine::GameObject::Create("Eager");
    go->SetLayer(GameConsts::SHOOTABLE_LAYER);
    auto* box = go->AddComponent<engine::physics::BoxCollider>();
    box->SetSize(Vec3(1.f));
    auto* rb = go->AddComponent<engine::physics::Rigidbody>();
    // There is no ground in this test, so with gravity on the body would drop during the step.
    rb->SetUseGravity(false);
    auto* eager = go->AddComponent<EagerFighter>();
    eager->SetUpWeapon(false, 3, nullptr);
    eager->SetWeaponReadyToFight();
    // The rivals are not made ready, so their own range triggers stay inactive and they take no
    // part beyond being found.
    auto* live = MakeFighter({0, 0, 1.5f}, 3, false, false);
    auto* dead = MakeFighter({1.5f, 0, 0}, 3, false, false);
    auto* outside = MakeFighter({0, 0, 8}, 3, false, false);
    dead->Die({1, 0, 0});
    // A collider on another layer, with a fighter above it, is not a candidate.
    auto* decoy = MakeFighter({-1.5f, 0, 0}, 3, false, false);
    // The decoy is as near as the live rival, so its layer is what has to rule it out.
    decoy->GetGameObject().SetLayer(0);
    Step(1);

    eager->DoubleCheckEnemyInRangeWithSphereCast();
    EXPECT_EQ(eager->EnemiesInRange(), std::vector<AbstractWeaponController*>{live});
    EXPECT_EQ(eager->offers, 1) << "itself, the dead one, the decoy and the far one are never offered";
    (void)outside;

    // Asking again from inside its own handler does not recurse.
    eager->RemoveEnemyFromList(live);
    eager->DoubleCheckEnemyInRangeWithSphereCast();
    EXPECT_EQ(eager->offers, 2);
    EXPECT_EQ(eager->EnemiesInRange().size(), 1u);
}

// --- dinosaur -----------------------------------------------------------------------

int MeatsNear(const Vec3& at) {
    // Several colliders can lead up to the same controller, so each one found is kept once. The
    // result counts meats, not colliders.
    std::vector<MeatController*> found;
    for (const auto& hit : engine::physics::Physics::OverlapSphere(at, 5.f))
        if (auto* m = hit.collider->GetComponentInParent<MeatController>();
            m && std::find(found.begin(), found.end(), m) == found.end())
            found.push_back(m);
    return static_cast<int>(found.size());
}

struct MeatCase {
    // The hit points at death and the heal expected from them: a tenth, rounded down.
    int hp, heal;
};
class MeatTable : public FightTest, public ::testing::WithParamInterface<MeatCase> {};

TEST_P(MeatTable, ADeadDinosaurDropsATenthOfItsHitPointsOnce) {
    auto* d = MakeDinosaur({3, 0, 0}, GetParam().hp);
    d->Die({1, 0, 0});
    ASSERT_NE(d->Meat(), nullptr);
    // The value on the dropped meat and the static formula are checked apart, so a drop that
    // bypasses HealValueOf would be noticed.
    EXPECT_EQ(d->Meat()->_valueHeal, GetParam().heal);
    EXPECT_EQ(MeatController::HealValueOf(GetParam().hp), GetParam().heal);
    EXPECT_TRUE(d->_spawnMeatFx->IsPlaying());
    const Vec3 drop = d->Meat()->GetTransform().Position();
    // The dinosaur stood at x = 3 and was killed along +x, and the meat appears 0.6 further along
    // that axis.
    EXPECT_NEAR(drop.x, 3.6f, 1e-4f) << "dropped where the dinosaur fell";
    MeatController* first = d->Meat();
    d->Die({1, 0, 0});
    EXPECT_EQ(d->Meat(), first) << "struck again while down: no more meat";
    EXPECT_EQ(MeatsNear(drop), 1);

    // It lands on the dinosaur that dropped it, and the dead one eats it too.
    const int hp = d->HP();
    Step(15);
    // The pointer is cleared once the meat is eaten, even in the rows where the heal is 0 and the
    // hit points do not move.
    EXPECT_EQ(d->Meat(), nullptr);
    EXPECT_EQ(d->HP(), hp + GetParam().heal);
}

// Rounding down gives 25 to 2, 9 to 0 and 99 to 9, with 10 the lowest value that heals. A heal of
// 0 still drops a meat.
INSTANTIATE_TEST_SUITE_P(Table, MeatTable,
                         ::testing::Values(MeatCase{25, 2}, MeatCase{9, 0}, MeatCase{10, 1}, MeatCase{0, 0},
                                           MeatCase{99, 9}));

TEST_F(FightTest, MeatHealsTheFirstDinosaurThatTouchesItAndOnlyOnce) {
    MakeGround();
    auto* dead = MakeDinosaur({0, 0, 0}, 40);
    auto* eater = MakeDinosaur({6, 0, 0}, 4);
    auto* gun = MakeFighter({-6, 0, 0}, 4);
    dead->Die({1, 0, 0});
    MeatController* meat = dead->Meat();
    ASSERT_NE(meat, nullptr);
    // The object is kept apart from its controller because eating removes the controller. After
    // that the meat pointer must not be used, while the object is still there to be queried.
    engine::GameObject* meatGo = &meat->GetGameObject();

    // A fighter that is not a dinosaur leaves it be.
    engine::physics::Collision touch;
    touch.gameObject = &gun->GetGameObject();
    touch.layer = GameConsts::SHOOTABLE_LAYER;
    meat->OnCollisionEnter(touch);
    EXPECT_NE(meatGo->GetComponent<MeatController>(), nullptr);
    // Another layer is ignored, even on a dinosaur.
    touch.gameObject = &eater->_rangeDetector->GetGameObject();
    meat->OnCollisionEnter(touch);
    EXPECT_EQ(eater->HP(), 4);

    // The eater walks onto it through the physics.
    meatGo->GetTransform().SetPosition({6, 0.5f, 0});
    Step(10);
    // The dead dinosaur had 40 hit points, so the meat is worth 4 and the eater goes from 4 to 8.
    EXPECT_EQ(eater->HP(), 8);
    EXPECT_EQ(dead->HP(), 40);
    EXPECT_EQ(meatGo->GetComponent<MeatController>(), nullptr) << "the meat heals once";
    EXPECT_TRUE(meatGo->ActiveSelf()) << "the meat itself stays";
    // The eater has ten more steps with the meat object still in the scene. The hit points stay at
    // 8 because the healing component is gone.
    Step(10);
    EXPECT_EQ(eater->HP(), 8);
}

TEST_F(FightTest, ADinosaurSnapsAtRivalsInRangeButNeverKills) {
    MakeGround();
    auto* d = MakeDinosaur({0, 0, 0}, 50, true);
    // Starts 12 units away, out of range, to show that the attack flag and the target are unset
    // until a rival comes near.
    auto* rival = MakeDinosaur({0, 0, 12}, 1);
    Step(3);
    EXPECT_FALSE(d->GetAnimator()->GetBool("Attack"));
    EXPECT_EQ(d->EnemyTarget(), nullptr);
    rival->GetTransform().SetPosition({0, 0, 3});
    // Move is repeated before each step because it sets the speed from the current input. A
    // hundred steps beside the rival would also bring out a kill that took time to land.
    for (int i = 0; i < 100; ++i) {
        d->Move({0, 0, 0.5f});
        Step();
    }
    EXPECT_TRUE(d->GetAnimator()->GetBool("Attack"));
    EXPECT_EQ(d->EnemyTarget(), rival);
    EXPECT_FALSE(rival->IsDead()) << "fifty against one, and still no kill";
    EXPECT_NEAR(d->GetAnimator()->GetFloat("SpeedMove"), 0.5f, 1e-5f) << "the player's dinosaur shows its input";
}

}  // namespace
}  // namespace fighttest
