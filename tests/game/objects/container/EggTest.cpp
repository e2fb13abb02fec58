// The egg: growth per brick up to the cap, the unbox with its timings, sounds
// and camera calls, and the weapon roll that picks the fighter.
#include "game/objects/FightFixture.h"

#include "engine/render/VirtualCamera.h"
#include "objects/camera/GameplayCameraSystem.h"

namespace fighttest {
namespace {

// Drives eggs through growth, unbox and weapon roll by stepping game time, then reads back scales,
// sound counts, camera state and the hatched fighter. The brick count ties the tests together: it
// becomes the fighter's hit points and, through the growth rule, the scale of egg and fighter. An
// unbox opens the egg, rolls the weapons, creates the fighter and then calls the completion
// callback, which is where a test hands over the hit points with SetUpWeapon. The weapon list and
// the forced weapon are shared through the level object, so tests set them before they start an
// unbox or a roll.
class EggTest : public FightTest {
protected:
    // Writes both growth values into the parameters asset, then resets the loaded parameters so
    // that the new numbers are the ones read. An egg takes its growth at set-up, so call this
    // before MakeEggFor.
    void SetGrowth(float perBrick, float max) {
        auto p = ReadAsset("_Game Setting/GameParameters");
        p["_containerInteractionData"]["_sizeIncreasePerBrick"] = perBrick;
        p["_containerInteractionData"]["_containerMaxSize"] = max;
        WriteAsset("_Game Setting/GameParameters", p);
        SO_GameGlobalParameters::ResetForTests();
    }
    /// Starts the unbox; returns the game time it started at.
    double Unbox(ContainerController& egg, int* completions) {
        // Read before the call, so that waits measured from it count from the start of the unbox.
        // The callback keeps the raw pointer, so the caller's counter must outlive the unbox.
        const double start = engine::Time::GameTime();
        egg.UnboxContainer([completions] { ++*completions; });
        return start;
    }
};

// The scale starts at 1 and gains 0.1 per brick. Brick 15 gives 1 + 1.5 = 2.5, which is the cap,
// so bricks 16 to 20 leave the scale alone while the count still climbs to 20.
TEST_F(EggTest, GrowsPerBrickUpToTheCapWhileTheCountGoesOn) {
    SetGrowth(0.1f, 2.5f);
    auto* egg = MakeEggFor("Player_Brain", true, 0);
    EXPECT_FLOAT_EQ(egg->_sizeIncreasePerHP, 0.1f) << "taken from the tuning at set-up";
    for (int brick = 1; brick <= 20; ++brick) {
        egg->IncreaseContainerSize();
        Step(6);  // the 0.1 s tween
        const float expected = std::min(1.f + 0.1f * brick, 2.5f);
        ASSERT_NEAR(egg->GetTransform().LocalScale().x, expected, 1e-4f) << "brick " << brick;
    }
    EXPECT_EQ(egg->ContainerHP(), 20);
    EXPECT_EQ(Plays("collect"), 20) << "the player's egg sounds every brick";

    // Sound counts add up over the whole test, so silence here shows as a total that stays at the
    // player's 20.
    auto* botEgg = MakeEggFor("Bot_Brain_0_1", false, 3);
    Step(6);
    EXPECT_EQ(Plays("collect"), 20) << "a bot's egg is silent";
    EXPECT_EQ(botEgg->GetStickmanContainerID(), "Bot_Brain_0_1");
}

TEST_F(EggTest, TwoEggsHatchFightersWithTheirBricksAsHitPointsAtTheirScale) {
    level.guns = {Gun("dinosaur"), Gun("rifle")};
    level.forced = level.guns.front();
    auto* a = MakeEggFor("Player_Brain", true, 12, {0, 0, 0});
    auto* b = MakeEggFor("Bot_Brain_0_1", false, 7, {6, 0, 0});
    b->_gunsInContainer.clear();
    level.guns = {Gun("dinosaur"), Gun("dinosaur_again")};  // every pick hatches a dinosaur
    level.forced = nullptr;
    int done = 0;
    for (auto* egg : {a, b}) {
        // The egg is captured by value because the loop variable is gone by the time the callback
        // runs. The unbox itself does not set the hit points here: the callback passes the brick
        // count to the new fighter.
        egg->UnboxContainer([egg, &done] {
            ++done;
            egg->GetContainerWeapon()->SetUpWeapon(egg->IsPlayer(), egg->ContainerHP(), nullptr);
        });
    }
    // Four seconds cover both unboxes, which run side by side: opening 0.4, a roll of several
    // weapons 2.4 and the closing 0.5 make 3.3.
    Run(4.f, kDt);
    ASSERT_EQ(done, 2);
    for (auto* egg : {a, b}) {
        auto* f = egg->GetContainerWeapon();
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->HP(), egg->ContainerHP());
        EXPECT_FLOAT_EQ(f->GetTransform().LocalScale().x, egg->GetTransform().LocalScale().x);
        EXPECT_NEAR(glm::length(f->GetTransform().Position() - egg->GetTransform().Position()), 0.f, 1e-4f);
        EXPECT_FALSE(egg->_boxSkin->ActiveSelf());
        EXPECT_FALSE(egg->_gunSpawner->GetGameObject().ActiveSelf());
        EXPECT_TRUE(egg->GetGameObject().ActiveSelf()) << "the egg stays in the scene";
    }
    EXPECT_EQ(a->GetContainerWeapon()->HP(), 12);
    EXPECT_EQ(b->GetContainerWeapon()->HP(), 7);
    // Both fighters are dinosaurs, so the longer range comes from the 12 bricks against 7 and not
    // from the kind of weapon.
    EXPECT_GT(a->GetContainerWeapon()->GetWeaponRange(), b->GetContainerWeapon()->GetWeaponRange());
}

struct TimingCase {
    const char* name;
    int guns;
    double fighterAt;  // seconds after the unbox starts
};
// Runs the same check for a roll of several weapons and for a single one, since the two take
// different times: 0.4 + 2.4 + 0.5 = 3.3 s against 0.4 + 0.25 + 0.5 = 1.15 s.
class UnboxTiming : public EggTest, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(UnboxTiming, TheFighterComesAtTheRollsEndPlusHalfASecond) {
    const TimingCase c = GetParam();
    // The same weapon is listed again and again because only the number of entries matters for the
    // timing.
    for (int i = 0; i < c.guns; ++i) level.guns.push_back(Gun("dinosaur"));
    auto* egg = MakeEggFor("Player_Brain", true, 5);
    Step(10);
    int done = 0;
    const double start = Unbox(*egg, &done);
    // The two waits bracket the expected moment by 0.03 s, just under two steps of a sixtieth. For
    // the single weapon they stop at 1.12 s, with no fighter yet, and at 1.18 s, with the fighter
    // out and the callback called once.
    RunUntil(start, c.fighterAt - 0.03);
    EXPECT_EQ(egg->GetContainerWeapon(), nullptr) << "not before " << c.fighterAt;
    EXPECT_EQ(done, 0);
    RunUntil(start, c.fighterAt + 0.03);
    EXPECT_NE(egg->GetContainerWeapon(), nullptr);
    EXPECT_EQ(done, 1);
    // The 0.9 is the 0.4 s opening plus the 0.5 s after the roll, so what remains is the roll
    // alone: 2.4 s for several weapons, 0.25 s for one.
    EXPECT_FLOAT_EQ(egg->_gunSpawner->RollDuration(level.guns.size()), static_cast<float>(c.fighterAt - 0.9));
}

// The roll's authored step is 0.2 s: ten steps and the final (two steps) make 12.
INSTANTIATE_TEST_SUITE_P(Rolls, UnboxTiming,
                         ::testing::Values(TimingCase{"several", 3, 0.4 + 12 * 0.2 + 0.5},
                                           TimingCase{"single", 1, 0.4 + 0.25 + 0.5}),
                         [](const auto& info) { return std::string(info.param.name); });

// The bot goes first so that the chest camera can be seen to stay off before the player's egg
// switches it on. The completion counter and the sound counts run on from one egg to the next,
// hence the expected totals of 1 and then 2.
TEST_F(EggTest, ThePlayersEggOpensWithTheChestCameraAndSoundsABotsDoesNot) {
    level.guns = {Gun("dinosaur"), Gun("rifle")};
    level.forced = level.guns.front();
    auto* camGo = engine::Resources::Instantiate(kGameplayCameraTemplate);
    auto* cam = camGo->GetComponent<GameplayCameraSystem>();
    Step(2);
    auto* chest = cam->_playerChestCamera.Get();
    ASSERT_NE(chest, nullptr);
    // Taken before any unbox, because the player's egg pulls the camera back by 0.35 per brick and
    // the later check needs the untouched distance: 10 bricks add 3.5.
    const float distance = chest->CameraDistance();

    auto* bot = MakeEggFor("Bot_Brain_0_1", false, 4, {6, 0, 0});
    int done = 0;
    Unbox(*bot, &done);
    // Five steps are well inside the 0.4 s opening, so the tube has begun to fill but need not be
    // full. It is checked for full only after the unbox has ended.
    Step(5);
    EXPECT_FALSE(chest->GetGameObject().ActiveSelf()) << "a bot's egg never touches the camera";
    EXPECT_TRUE(bot->_boxSkin->GetComponentInChildren<engine::anim::Animator>()->IsInState("Open"));
    EXPECT_TRUE(bot->_shineVfx->IsPlaying());
    EXPECT_TRUE(bot->lightFX->GetGameObject().ActiveSelf());
    EXPECT_GT(bot->_tubeFX->FillAmount(), 0.f);
    // The opening sound plays for a bot's egg too. Only the transform sound and the camera are
    // kept for the player.
    EXPECT_EQ(Plays("open_treasure"), 1);
    // Together with the five steps above this makes 0.5 s, past the 0.4 s opening, so the roll is
    // under way and a visible frame would show.
    Step(25);
    EXPECT_FALSE(bot->_gunSpawner->_frameMain->ActiveSelf()) << "a bot rolls unseen";
    Run(3.f, kDt);
    ASSERT_EQ(done, 1);
    EXPECT_NEAR(bot->_tubeFX->FillAmount(), 1.f, 1e-5f);
    EXPECT_EQ(Plays("transform"), 0);

    auto* player = MakeEggFor("Player_Brain", true, 10);
    Step(10);
    Unbox(*player, &done);
    Step(1);
    EXPECT_TRUE(chest->GetGameObject().ActiveSelf());
    EXPECT_NEAR(chest->CameraDistance(), distance + 10 * 0.35f, 1e-3f);
    Step(25);
    EXPECT_TRUE(player->_gunSpawner->_frameMain->ActiveSelf());
    Run(3.5f, kDt);
    ASSERT_EQ(done, 2);
    EXPECT_FALSE(chest->GetGameObject().ActiveSelf()) << "off again once the fighter is out";
    EXPECT_EQ(Plays("transform"), 1);
    EXPECT_EQ(Plays("open_treasure"), 2);
}

// With no bricks the growth adds nothing, so the fighter keeps scale 1 and gets 0 hit points. A
// single weapon hatches after 1.15 s, inside the 1.5 s run.
TEST_F(EggTest, AnEggWithNoBricksStillHatchesAZeroHitPointFighter) {
    level.guns = {Gun("dinosaur")};
    auto* egg = MakeEggFor("Player_Brain", true, 0);
    int done = 0;
    egg->UnboxContainer([&] {
        ++done;
        egg->GetContainerWeapon()->SetUpWeapon(true, egg->ContainerHP(), nullptr);
    });
    Run(1.5f, kDt);
    ASSERT_EQ(done, 1);
    EXPECT_EQ(egg->GetContainerWeapon()->HP(), 0);
    EXPECT_FLOAT_EQ(egg->GetContainerWeapon()->GetTransform().LocalScale().x, 1.f);
}

// Both failures must still call the callback exactly once and leave the egg opened, with a null
// weapon. A callback for such an egg therefore has to check the weapon before using it.
TEST_F(EggTest, AnEmptyWeaponListOrAMissingTemplateEndsTheUnboxWithoutAFighter) {
    for (bool emptyList : {true, false}) {
        SCOPED_TRACE(emptyList ? "no weapons" : "unknown template");
        level.guns.clear();
        if (!emptyList) level.guns = {Gun("ghost", "Prefabs/Weapons/Nothing")};
        auto* egg = MakeEggFor(emptyList ? "Bot_Brain_0_1" : "Bot_Brain_1_2", false, 3);
        int done = 0;
        Unbox(*egg, &done);
        Run(2.f, kDt);
        EXPECT_EQ(done, 1) << "the brain is never left waiting";
        EXPECT_EQ(egg->GetContainerWeapon(), nullptr);
        EXPECT_TRUE(egg->IsOpened());
    }
    EXPECT_TRUE(log.Contains("created no fighter"));
}

// --- the roll -----------------------------------------------------------------------------

TEST_F(EggTest, TheRollScrollsTwoFramesAndLandsTheFinalChoiceInTheCentre) {
    level.guns = {Gun("pistol"), Gun("rifle"), Gun("dinosaur")};
    level.forced = Gun("superhero");  // not in the theme's list: the player's roll still ends on it
    auto* egg = MakeEggFor("Player_Brain", true, 3);
    Step(10);
    auto* roll = egg->_gunSpawner.Get();
    EXPECT_FLOAT_EQ(roll->_frameMain->GetTransform().LocalScale().x, 0.f) << "hidden until the egg opens";
    // Starts the roll by itself, without an unbox, so there is no opening delay and no fighter.
    // The routine runs up to its first wait inside StartRoutine, which is why the frames can be
    // checked without a step.
    engine::RoutineHandle h = roll->StartRoutine(roll->Co_SpawnGun(level.guns, true));
    ASSERT_EQ(roll->Frames().size(), 2u);
    EXPECT_FLOAT_EQ(roll->Frames()[0]->GetTransform().LocalPosition().y, 0.f);
    EXPECT_FLOAT_EQ(roll->Frames()[1]->GetTransform().LocalPosition().y, roll->_yFrameDistance);
    EXPECT_EQ(roll->GunsList().size(), 3u);
    EXPECT_FALSE(roll->iconBg->ActiveSelf());
    Run(3.f, kDt);
    EXPECT_EQ(roll->GetFinalGun(), level.forced);
    EXPECT_TRUE(roll->iconBg->ActiveSelf());
    // Either of the two scrolling frames may be the one that stops in the centre, so it is looked
    // up by its height and not by its index.
    GunChestFrame* centre = nullptr;
    for (auto& f : roll->Frames())
        if (std::abs(f->GetTransform().LocalPosition().y) < 1e-3f) centre = f.Get();
    ASSERT_NE(centre, nullptr) << "a frame rests in the window's centre";
    EXPECT_EQ(centre->GunData(), level.forced);
    EXPECT_NEAR(roll->_frameMain->GetTransform().LocalScale().x, 1.f, 1e-3f) << "the punch settles back";

    // A bot's roll ignores the forced weapon.
    auto* botEgg = MakeEggFor("Bot_Brain_0_1", false, 3);
    Step(2);
    auto* botRoll = botEgg->_gunSpawner.Get();
    botRoll->StartRoutine(botRoll->Co_SpawnGun(level.guns, false));
    Run(3.f, kDt);
    ASSERT_NE(botRoll->GetFinalGun(), nullptr);
    EXPECT_NE(botRoll->GetFinalGun(), level.forced);
    // The bot's pick is not fixed by the test, so it is only required to come from the list.
    EXPECT_NE(std::find(level.guns.begin(), level.guns.end(), botRoll->GetFinalGun()), level.guns.end());
}

// With one weapon there is nothing to scroll: a single frame is made, the icon background stays
// off, and the roll ends on that weapon.
TEST_F(EggTest, AOneWeaponRollShowsOneFrameAndNoBackground) {
    level.guns = {Gun("superhero")};
    auto* egg = MakeEggFor("Player_Brain", true, 3);
    Step(2);
    auto* roll = egg->_gunSpawner.Get();
    roll->StartRoutine(roll->Co_SpawnGun(level.guns, true));
    EXPECT_EQ(roll->Frames().size(), 1u);
    Run(1.f, kDt);
    EXPECT_EQ(roll->GetFinalGun(), level.guns.front());
    EXPECT_EQ(roll->Frames()[0]->GunData(), level.guns.front());
    EXPECT_FALSE(roll->iconBg->ActiveSelf());
}

// --- the whole fight start -------------------------------------------------------------

TEST_F(EggTest, FightSceneEggsHatchDinosaursThatFightAndDropMeatByTheRule) {
    MakeGround();
    level.guns = {Gun("dinosaur"), Gun("dinosaur_too")};
    auto* mine = MakeEggFor("Player_Brain", true, 12, {-3, 0, 0});
    auto* theirs = MakeEggFor("Bot_Brain_0_1", false, 7, {3, 0, 0});
    std::vector<Dinosaur*> dinos;
    for (auto* egg : {mine, theirs})
        egg->UnboxContainer([egg, &dinos] {
            // The failed assert leaves only this callback, not the test. A wrong kind of fighter
            // is then never added, and the size check after the run stops the test.
            auto* d = dynamic_cast<Dinosaur*>(egg->GetContainerWeapon());
            ASSERT_NE(d, nullptr);
            d->SetUpWeapon(egg->IsPlayer(), egg->ContainerHP(), nullptr);
            dinos.push_back(d);
        });
    Run(3.5f, kDt);
    ASSERT_EQ(dinos.size(), 2u);
    for (auto* d : dinos) d->SetWeaponReadyToFight();
    // The list is in the order of hatching, so the two are told apart by their flag and not by
    // position.
    Dinosaur* player = dinos[0]->IsPlayer() ? dinos[0] : dinos[1];
    Dinosaur* bot = player == dinos[0] ? dinos[1] : dinos[0];
    EXPECT_EQ(player->HP(), 12);
    EXPECT_EQ(bot->HP(), 7);

    // They walk at each other and snap, and nobody falls to a bite.
    for (int i = 0; i < 150; ++i) {
        // The direction is normalised first and then loses its vertical part, so the dinosaurs
        // steer along the ground.
        player->Move(glm::normalize(bot->GetTransform().Position() - player->GetTransform().Position()) * Vec3(1, 0, 1));
        bot->Move(glm::normalize(player->GetTransform().Position() - bot->GetTransform().Position()) * Vec3(1, 0, 1));
        Step();
    }
    EXPECT_TRUE(player->GetAnimator()->GetBool("Attack"));
    EXPECT_TRUE(bot->GetAnimator()->GetBool("Attack"));
    EXPECT_FALSE(player->IsDead());
    EXPECT_FALSE(bot->IsDead());

    // Strikes by a bot's gun of 12: the rule spares the player's equal dinosaur and fells the bot's.
    auto* gun = MakeFighter({0, 0, -3}, 12);
    // Equal hit points, 12 against 12, do not let a bot's striker kill the player's fighter, while
    // 12 against 7 kills the bot's.
    EXPECT_FALSE(gun->TryKill(*player));
    EXPECT_TRUE(gun->TryKill(*bot));
    ASSERT_NE(bot->Meat(), nullptr);
    EXPECT_EQ(bot->Meat()->_valueHeal, 0) << "7 hit points drop meat worth nothing";
    for (auto* f : player->EnemiesInRange()) EXPECT_FALSE(f->IsDead()) << "the fallen one left the player's list";
    // A striker carrying the player's flag wins the tie at 12.
    auto* playerGun = MakeFighter({0, 0, -6}, 12, true);
    EXPECT_TRUE(playerGun->TryKill(*player));
    ASSERT_NE(player->Meat(), nullptr);
    // The dropped meat follows the victim's hit points: 12 give a heal value of 1, where the bot's
    // 7 gave 0.
    EXPECT_EQ(player->Meat()->_valueHeal, 1);
}

}  // namespace
}  // namespace fighttest
