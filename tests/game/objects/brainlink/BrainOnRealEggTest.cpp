// A player's brain over the real egg and dinosaur templates, through the
// objects' views: feeding, the unbox, the seat on the hatched fighter, the fight
// start and the fighter's death.
#include "data/events/GameEvents.h"
#include "engine/input/Input.h"
#include "game/objects/FightFixture.h"
#include "objects/brainlink/ObjectsBrainWorld.h"
#include "stickmen/StickmenInstaller.h"
#include "stickmen/brain/PlayerController.h"

namespace fighttest {
namespace {

using T = GameEvents::EventType;

// Drives one player brain from feeding through hatching to the fighter's death. The brain world
// and the stickman installs join the fight fixture here, because EggOf and FighterOf look behind
// the brain's views for the real objects.
class BrainOnRealEggTest : public FightTest {
protected:
    void SetUp() override {
        FightTest::SetUp();
        InstallStickmen();
        InstallBrainWorld();
        MakeGround();
    }
    void TearDown() override {
        IBrainWorld::SetCurrent(nullptr);
        FightTest::TearDown();
    }
    /// Steps until `done` holds, at most `seconds`; false when it never did.
    bool StepUntil(const std::function<bool()>& done, float seconds) {
        // The limit is counted in frames, so 3 s at 0.02 s is about 150 steps. The condition is
        // tested before a step and once more on return, so a condition that already holds costs no
        // step and the last step still counts.
        for (int i = 0; i < static_cast<int>(seconds / kDt) && !done(); ++i) Step();
        return done();
    }
};

TEST_F(BrainOnRealEggTest, FedBricksBecomeTheHatchedFightersHitPointsAndTheRiderSitsOnIt) {
    level.guns = {Gun("dinosaur")};
    // The forced gun is also the sole gun of the level, so the hatch gives a dinosaur whichever of
    // the two the roll uses.
    level.forced = level.guns[0];
    auto* go = engine::Resources::Instantiate(kPlayerBrainTemplate);
    go->SetName("Player_Brain");
    auto* brain = go->GetComponent<PlayerController>();
    brain->SetUpStickman(DataAssets::Load<SO_StickmanData>("Inventory/SkinData/Character_0"), blue,
                         DataAssets::Load<SO_ThemeData>("Themes/ThemeData_Jurassic"), true);
    ASSERT_NE(brain->Container(), nullptr);
    ContainerController* egg = EggOf(*brain);
    ASSERT_NE(egg, nullptr);
    EXPECT_EQ(FighterOf(*brain), nullptr);
    EXPECT_EQ(egg->GetStickmanContainerID(), "Player_Brain");

    GameEvents::TriggerGameEvent(T::OnLevelStarted);
    GameEvents::TriggerGameEvent(T::OnCollectStarted);
    brain->StartCollect();
    brain->Character()->Inventory()->AddBrickManually(6);
    Step(10);
    brain->PrepareForFightPhase();
    // Both halves matter: the stack can be empty while the last brick has not yet counted in the
    // egg.
    ASSERT_TRUE(StepUntil([&] { return brain->IsStickmanEmptyInventory() && egg->ContainerHP() == 6; }, 3.f));

    brain->UnBoxContainer();
    ASSERT_TRUE(StepUntil([&] { return brain->FightWeapon() != nullptr; }, 10.f));
    auto* dino = dynamic_cast<Dinosaur*>(FighterOf(*brain));
    ASSERT_NE(dino, nullptr);
    // Six bricks fed give six hit points.
    EXPECT_EQ(dino->HP(), 6);
    EXPECT_TRUE(dino->IsPlayer());
    StickmanController* body = brain->Character();
    EXPECT_EQ(body->GetTransform().Parent(), dino->AimCameraTarget());
    EXPECT_FALSE(body->GetGameObject().ActiveSelf());

    // The tag rises with the fighter's scale once it is shown again.
    GameEvents::TriggerGameEvent(T::TurnOnName);
    Step();
    const Vec3 offset = brain->NameTag()->GetTransform().Position() - body->Hip()->Position();
    // With a scale of 1 the tag would sit 4 above the hip.
    EXPECT_NEAR(offset.y, 3.f + dino->GetTransform().LocalScale().x, 1e-3f);
    EXPECT_NEAR(offset.z, -1.f, 1e-3f);

    brain->StartFight();
    EXPECT_TRUE(dino->IsFightReady());
    EXPECT_EQ(brain->ControllingItem(), static_cast<IControllable*>(dino));

    // Sampled inside the callback, this shows that OnDie is raised while the brain is still
    // available. It starts false, so a callback that never comes fails the test too.
    bool activeWhenTold = false;
    brain->OnDie.Add([&](AbstractStickmanLogicController* b) { activeWhenTold = b->IsAvailableForAction(); });
    dino->Die(Vec3(0, 0, 1));
    EXPECT_TRUE(activeWhenTold);
    EXPECT_FALSE(brain->IsAvailableForAction());
}

}  // namespace
}  // namespace fighttest
