// The brain through a level's phases: who it steers and whether it may, the
// timings of parking, unboxing, the arena jump and the death, the name tag,
// and the player's input on every physics step.
#include <algorithm>

#include "engine/anim/RagdollPuppet.h"
#include "engine/core/Transform.h"
#include "game/stickmen/brain/BrainFixture.h"
#include "stickmen/brain/BotController.h"
#include "stickmen/inventory/StickmanInventory.h"

namespace braintest {
namespace {

using T = GameEvents::EventType;

enum class Item { None, Body, Fighter };

// Turns the controlled pointer into a value the tables can compare. Something that is neither the
// body nor the current fighter also gives None.
Item ItemOf(AbstractStickmanLogicController& b) {
    IControllable* c = b.ControllingItem();
    if (!c) return Item::None;
    // The cast makes both sides the same base type, so the comparison is between addresses of the
    // same subobject.
    if (c == static_cast<IControllable*>(b.Character())) return Item::Body;
    return b.FightWeapon() && c == b.FightWeapon()->Controls() ? Item::Fighter : Item::None;
}

// The rows build on each other: each acts on the brain as the row before left it, so they can't be
// reordered or run alone.
TEST_F(BrainTest, PhaseCallsSetWhatTheBrainSteersAndWhetherItMay) {
    struct Step {
        const char* name;
        std::function<void(PlayerController&)> act;
        Item item;
        bool active;
    };
    // The unboxing row stops 0.2 s into the 0.4 s jump. The seated row adds 1.5 s, 1.7 s in all,
    // which is past the jump plus the egg's 1 s delay. Being seated alone changes nothing: the
    // fighter takes over only with StartFight.
    const std::vector<Step> steps = {
        {"collect", [](PlayerController& b) { b.StartCollect(); }, Item::Body, true},
        {"parked", [](PlayerController& b) { b.PrepareForFightPhase(); }, Item::Body, false},
        {"unboxing", [this](PlayerController& b) { b.UnBoxContainer(); Run(0.2f); }, Item::Body, false},
        {"seated", [this](PlayerController&) { Run(1.5f); }, Item::Body, false},
        {"fighting", [](PlayerController& b) { b.StartFight(); }, Item::Fighter, true},
        {"won", [](PlayerController&) { GameEvents::TriggerGameEvent(T::OnLevelWin); }, Item::Fighter, false},
    };
    auto* brain = MakeBrain("Player_Brain", {0, 0, 0});
    EXPECT_EQ(ItemOf(*brain), Item::Body);
    EXPECT_FALSE(brain->IsAvailableForAction());
    for (const auto& s : steps) {
        s.act(*brain);
        EXPECT_EQ(ItemOf(*brain), s.item) << s.name;
        EXPECT_EQ(brain->IsAvailableForAction(), s.active) << s.name;
    }
    // A dead fighter stays what the brain holds, and it may no longer drive.
    auto* other = MakeBrain<BotController>("Bot_Brain_0_1", {10, 0, 0}, false, kBotBrainTemplate);
    FakeFighter* f = Hatch(*other);
    ASSERT_NE(f, nullptr);
    other->StartFight();
    f->OnDie.Raise();
    EXPECT_EQ(ItemOf(*other), Item::Fighter);
    EXPECT_FALSE(other->IsAvailableForAction());
}

TEST_F(BrainTest, SetUpSpawnsBodyBesideTheBrainAndEggUnderIt) {
    auto* brain = MakeBrain("Player_Brain", {4, 0, 6});
    ASSERT_NE(brain->Character(), nullptr);
    ASSERT_NE(brain->Container(), nullptr);
    EXPECT_TRUE(brain->Character()->GetTransform().IsChildOf(&brain->GetTransform()));
    // The body spawns at the brain's position plus (2, 0, -0.5), so (4, 0, 6) gives (6, 0, 5.5).
    // Other tests here count on the same offset.
    EXPECT_NEAR(glm::distance(brain->Character()->GetTransform().Position(), Vec3(6, 0, 5.5f)), 0, 1e-4f);
    EXPECT_TRUE(EggOf(*brain)->GetTransform().IsChildOf(&brain->GetTransform()));
    EXPECT_EQ(EggOf(*brain)->GetStickmanContainerID(), "Player_Brain");
    EXPECT_EQ(brain->Character()->GetStickmanID(), "Player_Brain");
    EXPECT_EQ(world.painted, 2);  // body, then egg
    EXPECT_EQ(world.collectCameras, 1);
}

// The later phase calls must cope with a brain that has neither body nor egg.
TEST_F(BrainTest, MissingSkinOrThemeIsLoggedAndLeavesAnIdleBrain) {
    GameObject* go = engine::Resources::Instantiate(kPlayerBrainTemplate);
    auto* brain = go->GetComponent<PlayerController>();
    brain->SetUpStickman(nullptr, blue, nullptr, true);
    EXPECT_EQ(brain->Character(), nullptr);
    EXPECT_EQ(brain->Container(), nullptr);
    EXPECT_TRUE(log.Contains("no character to spawn"));
    EXPECT_TRUE(log.Contains("no egg to spawn"));
    brain->StartCollect();
    brain->PrepareForFightPhase();
    brain->UnBoxContainer();
    brain->StartFight();
    // Gives a delayed call from the phases above time to fire, since one that used the absent body
    // or egg would fail only then.
    Run(1.f);
    EXPECT_TRUE(brain->IsStickmanEmptyInventory());
}

TEST_F(BrainTest, InactivePlayerSendsZeroMovesWhileThePointerEventStillGoesOut) {
    auto* brain = MakeBrain("Player_Brain", {0, 0, 0});
    FakeFighter* f = Hatch(*brain);
    ASSERT_NE(f, nullptr);
    brain->StartFight();
    // Counts the real physics steps, so the checks below need not assume how many steps fit into a
    // frame.
    auto* counter = GameObject::Create("Counter")->AddComponent<StepCounter>();

    // Active: the keys steer the fighter forward at full deflection.
    engine::input::Input::InjectKey(engine::input::Key::W, true);
    // Drops the zero or older moves recorded before the key went down.
    f->moves.clear();
    Run(0.5f);
    // Must stop the test here if it fails, because back() on an empty vector is undefined.
    ASSERT_FALSE(f->moves.empty());
    EXPECT_EQ(f->moves.back(), Vec3(0, 0, 1));
    EXPECT_EQ(brain->ControlValue(), Vec3(0, 0, 1));

    // Inactive, thumb and key held: a zero move on every step, and the pointer event on every step.
    brain->SetActive(false);
    engine::input::Input::InjectPointer(true, {270, 700});
    // One frame lets the press and the inactive state take effect before counting starts.
    Frames(1, 0.05f);
    f->moves.clear();
    inputs.clear();
    // The moves, the inputs and the steps are all cleared between the same two frames; only then
    // can their counts be compared for equality.
    counter->steps = 0;
    Run(0.5f);
    // Equality rules out both a skipped step and a doubled move. Sending zero matters, since a
    // fighter that is sent nothing could keep its last direction.
    EXPECT_EQ(static_cast<int>(f->moves.size()), counter->steps);
    EXPECT_TRUE(std::all_of(f->moves.begin(), f->moves.end(), [](const Vec3& m) { return m == Vec3(0.f); }));
    EXPECT_EQ(std::count(inputs.begin(), inputs.end(), PlayerInputEvents::InputEventType::OnInputActionTriggered),
              counter->steps);

    // Released: no pointer event.
    engine::input::Input::InjectPointer(false, {270, 700});
    // Lets the release through before the inputs are cleared, so a last event from the held
    // pointer isn't counted.
    Frames(1, 0.05f);
    inputs.clear();
    Run(0.3f);
    EXPECT_EQ(std::count(inputs.begin(), inputs.end(), PlayerInputEvents::InputEventType::OnInputActionTriggered), 0);
}

TEST_F(BrainTest, InactivePlayerBodyStopsAlthoughTheKeyIsHeld) {
    auto* brain = MakeBrain("Player_Brain", {0, 0, 0});
    brain->StartCollect();
    engine::input::Input::InjectKey(engine::input::Key::W, true);
    Run(1.f);
    StickmanController* body = brain->Character();
    const Vec3 moved = body->GetTransform().Position();
    // The body starts at z -0.5, beside a brain at 0, so passing 0 means it has gone more than 0.5
    // forward.
    EXPECT_GT(moved.z, -0.5f + 0.5f);
    brain->SetActive(false);
    // Time to come to rest; the drift is measured only over the 0.5 s after it.
    Run(0.3f);
    const Vec3 held = body->GetTransform().Position();
    Run(0.5f);
    EXPECT_NEAR(glm::distance(body->GetTransform().Position(), held), 0, 0.05f);
    EXPECT_NEAR(body->TargetVelocity().x, 0, 1e-6f);
    EXPECT_NEAR(body->TargetVelocity().z, 0, 1e-6f);
}

TEST_F(BrainTest, NameTagStandsOverTheHipAndRisesWithTheFightersScale) {
    auto* brain = MakeBrain("Player_Brain", {0, 0, 0});
    // The name tag and crown are looked for only after this event.
    GameEvents::TriggerGameEvent(T::OnLevelStarted);
    ASSERT_NE(brain->NameTag(), nullptr);
    ASSERT_NE(brain->Crown(), nullptr);
    EXPECT_EQ(brain->Crown()->GetTransform().Parent(), &brain->NameTag()->GetTransform());
    auto* label = brain->NameTag()->GetComponentInChildren<engine::render::TextMesh>(true);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, UserSaveData::UserInventorySaveManager::Instance().GetPlayername());
    // It pops in over 0.2 s.
    EXPECT_EQ(brain->NameTag()->GetTransform().LocalScale().x, 0.f);
    Frames(1, 0.1f);
    // Half-way through the 0.2 s; the bounds are wide so that the test doesn't depend on the
    // easing curve.
    EXPECT_GT(brain->NameTag()->GetTransform().LocalScale().x, 0.2f);
    EXPECT_LT(brain->NameTag()->GetTransform().LocalScale().x, 1.f);
    Frames(1, 0.1f);
    EXPECT_NEAR(brain->NameTag()->GetTransform().LocalScale().x, 1.f, 1e-5f);

    brain->StartCollect();
    engine::input::Input::InjectKey(engine::input::Key::D, true);
    Run(0.5f);
    Vec3 offset = brain->NameTag()->GetTransform().Position() - brain->Character()->Hip()->Position();
    // With no fighter hatched the tag stands 3 above the hip and 1 behind it, also while the body
    // runs.
    EXPECT_NEAR(glm::distance(offset, Vec3(0, 3, -1)), 0, 1e-4f);
    engine::input::Input::InjectKey(engine::input::Key::D, false);

    FakeFighter* f = Hatch(*brain);
    ASSERT_NE(f, nullptr);
    // At scale 2 the tag is expected 5 above the hip instead of 3; its offset of -1 in z doesn't
    // grow.
    f->GetTransform().SetLocalScale(Vec3(2.f));
    // Unboxing has turned the names off, so the tag has to be shown again.
    GameEvents::TriggerGameEvent(T::TurnOnName);
    // One frame for the tag to move to its new height.
    Frames(1, 0.05f);
    offset = brain->NameTag()->GetTransform().Position() - brain->Character()->Hip()->Position();
    EXPECT_NEAR(glm::distance(offset, Vec3(0, 5, -1)), 0, 1e-4f);
}

TEST_F(BrainTest, NameTagAndCrownFollowTheEvents) {
    auto* player = MakeBrain("Player_Brain", {0, 0, 0});
    auto* bot = MakeBrain<BotController>("Bot_Brain_0_1", {6, 0, 0}, false, kBotBrainTemplate);
    GameEvents::TriggerGameEvent(T::OnLevelStarted);
    ASSERT_TRUE(player->NameTag() && bot->NameTag());
    const std::string botName = bot->NameTag()->GetComponentInChildren<engine::render::TextMesh>(true)->text;
    EXPECT_FALSE(botName.empty());
    // Switched on by hand so that the steps below can tell the crown's own flag from that of the
    // tag it hangs under.
    bot->Crown()->SetActive(true);
    GameEvents::TriggerGameEvent(T::TurnOffName);
    EXPECT_FALSE(player->NameTag()->ActiveSelf());
    EXPECT_FALSE(bot->NameTag()->ActiveSelf());
    GameEvents::TriggerGameEvent(T::TurnOnName);
    EXPECT_TRUE(bot->NameTag()->ActiveSelf());
    // Hiding the tag left the crown's own flag alone, so the crown comes back with it; only
    // TurnOffCrown clears that flag.
    EXPECT_TRUE(bot->Crown()->ActiveSelf());
    GameEvents::TriggerGameEvent(T::TurnOffCrown);
    EXPECT_FALSE(bot->Crown()->ActiveSelf());
    // A second level start in the same scene replaces the tag rather than adding one.
    GameObject* first = player->NameTag();
    GameEvents::TriggerGameEvent(T::OnLevelStarted);
    EXPECT_NE(player->NameTag(), first);
    // Destruction is deferred, so the old tag can still be read here as no frame has run since.
    // After one, `first` would dangle.
    EXPECT_TRUE(first->IsDestroyPending());
}

TEST_F(BrainTest, ParkingPlacesTheBodyAtTheEggAndForcesTheStackIntoIt) {
    auto* brain = MakeBrain("Player_Brain", {0, 0, 0});
    FakeEgg* egg = EggOf(*brain);
    egg->GetTransform().SetLocalScale(Vec3(2.f));
    GameEvents::TriggerGameEvent(T::OnCollectStarted);
    brain->StartCollect();
    StickmanController* body = brain->Character();
    body->Inventory()->AddBrickManually(4);
    // Manual adds arrive one per frame, so the stack needs a few frames before it holds all 4.
    Run(0.3f);
    ASSERT_EQ(body->Inventory()->GetBrickLeft(), 4);
    engine::TimeScaleArbiter::SetFactor(0.5f);  // the end of parking runs in real time
    brain->PrepareForFightPhase();
    auto* rb = body->GetComponent<engine::physics::Rigidbody>();
    EXPECT_TRUE(rb->IsKinematic());
    // Checked before a frame runs: the move to (1.5, 0, -3) from the egg happens within the call
    // itself.
    EXPECT_NEAR(glm::distance(body->GetTransform().Position(), egg->GetTransform().Position() + Vec3(1.5f, 0, -3.f)),
                0, 1e-4f);
    EXPECT_FALSE(body->Inventory()->CanCollectItem());
    // 9 frames are 0.45 s and the 2 below make 0.55 s, either side of the 0.5 s. With time at half
    // speed only 0.275 s of game time has passed by then, so a call on game time would still leave
    // the body kinematic.
    Frames(9, 0.05f);
    EXPECT_TRUE(rb->IsKinematic());
    Frames(2, 0.05f);
    EXPECT_FALSE(rb->IsKinematic());
    // Forced feeding empties the stack into its own egg wherever it stands.
    Run(2.f);
    // Four bricks at 0.1 s each plus 0.4 s in the air take about 0.8 s of game time, which fits
    // into this wait even at half speed.
    EXPECT_TRUE(brain->IsStickmanEmptyInventory());
    EXPECT_EQ(egg->hp, 4);
}

TEST_F(BrainTest, UnboxingJumpsIntoTheEggThenSeatsTheRiderOnItsFighter) {
    auto* brain = MakeBrain("Player_Brain", {0, 0, 0});
    FakeEgg* egg = EggOf(*brain);
    // An unusual count set directly, so that the same 7 can be followed to the fighter and to the
    // fight camera.
    egg->hp = 7;
    brain->StartCollect();
    brain->PrepareForFightPhase();
    Run(0.6f);
    // Drops the events of the set-up and parking, so the count below belongs to the unboxing
    // alone.
    events.clear();
    brain->UnBoxContainer();
    EXPECT_EQ(Count(T::TurnOffName), 1);
    StickmanController* body = brain->Character();
    Frames(7, 0.05f);  // 0.35 s: still in the air
    EXPECT_EQ(egg->unboxes, 0);
    Frames(2, 0.05f);  // 0.45 s: landed, in the egg
    EXPECT_EQ(egg->unboxes, 1);
    // For the unboxing only the skin is moved under the egg; once the fighter is there, it returns
    // to the body and the whole body goes onto the seat.
    EXPECT_EQ(body->Skin()->Parent(), &egg->GetTransform());
    EXPECT_NEAR(glm::distance(body->Skin()->Position(), egg->GetTransform().Position()), 0, 1e-3f);
    // Brings the total to 1.55 s, past the 0.4 s jump and the 1 s the egg takes.
    Run(1.1f);
    FakeFighter* f = egg->fighter.Get();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->hp, 7);
    EXPECT_TRUE(f->isPlayer);
    EXPECT_EQ(body->Skin()->Parent(), &body->GetTransform());
    EXPECT_EQ(body->GetTransform().Parent(), &f->seat->GetTransform());
    EXPECT_FALSE(body->GetGameObject().ActiveSelf());
    EXPECT_EQ(world.fightCameras, 1);
    EXPECT_EQ(world.fightCameraHp, 7);
    // The body is inactive by now, so the search has to include inactive objects.
    auto* puppet = body->Skin()->Owner().GetComponentInChildren<engine::anim::RagdollPuppet>(true);
    ASSERT_NE(puppet, nullptr);
    // Seated, the ragdoll already has its fight settings but stays disabled; it is switched on by
    // the arena jump or by SetUpRagdollPhysics.
    EXPECT_EQ(puppet->Mode(), engine::anim::PuppetMode::Disabled);
    EXPECT_EQ(puppet->Settings(), brain->_fightConfig);
    brain->StartFight();
    EXPECT_TRUE(f->ready);
    EXPECT_TRUE(f->ringShown);
    EXPECT_TRUE(log.Contains("Player Ready"));
}

TEST_F(BrainTest, ArenaJumpTakesItsTimeAndWithoutItOnlyTheRagdollIsSetUp) {
    // Both rounds share one scene, and the first brain is still there in the second; the bot's
    // place 12 to the side keeps them apart.
    for (bool fly : {true, false}) {
        SCOPED_TRACE(fly ? "fly to the arena" : "no flight");
        auto* brain = MakeBrain(fly ? "Player_Brain" : "Bot_Brain_0_1", {fly ? 0.f : 12.f, 0, 0});
        GameEvents::TriggerGameEvent(T::OnLevelStarted);
        FakeFighter* f = Hatch(*brain);
        ASSERT_NE(f, nullptr);
        auto* puppet = brain->Character()->Skin()->Owner().GetComponentInChildren<engine::anim::RagdollPuppet>(true);
        // The wrong settings are put in first, so that finding the fight settings at the end
        // proves that they were applied again.
        puppet->ApplySettings(brain->_dieConfig);
        EXPECT_FALSE(brain->NameTag()->ActiveSelf());
        events.clear();
        // Taken before the call, as the flight moves the fighter itself and not only its rider.
        const Vec3 start = f->GetTransform().Position();
        const Vec3 target = start + Vec3(0, 0, 20);
        if (fly) brain->SendStickmanToArea(target);
        else brain->SetUpRagdollPhysics();
        EXPECT_EQ(Count(T::TurnOnName), fly ? 1 : 0);
        EXPECT_EQ(brain->NameTag()->ActiveSelf(), fly);
        Frames(42, 0.05f);  // 2.1 s
        EXPECT_EQ(f->sentToArea, 0);
        if (fly) {
            EXPECT_GT(f->GetTransform().Position().y, start.y + 1.f);
        } else {
            // Exact equality holds because nothing moves a kinematic fighter when there is no
            // flight.
            EXPECT_EQ(f->GetTransform().Position(), start);
        }
        // 45 frames make 2.25 s, just past the landing at 2.2 s.
        Frames(3, 0.05f);  // landed at 2.2 s
        EXPECT_EQ(f->sentToArea, fly ? 1 : 0);
        if (fly) {
            EXPECT_NEAR(glm::distance(f->GetTransform().Position(), target), 0, 1e-3f);
        }
        // The ragdoll: 0.5 s after the landing (or the call), active, then the hip pinned and the fight settings.
        if (!fly) {
            // Without a flight the 0.5 s began with the call, so at 2.25 s the ragdoll has long
            // been active.
            EXPECT_EQ(puppet->Mode(), engine::anim::PuppetMode::Active);
        } else {
            EXPECT_EQ(puppet->Mode(), engine::anim::PuppetMode::Disabled);
            // Brings the time to 2.8 s, past the 2.7 s made up of the flight and the 0.5 s after
            // it.
            Frames(11, 0.05f);
        }
        EXPECT_EQ(puppet->Mode(), engine::anim::PuppetMode::Active);
        EXPECT_TRUE(puppet->Hip().IsKinematic());
        EXPECT_EQ(puppet->Settings(), brain->_fightConfig);
    }
}

TEST_F(BrainTest, FighterDeathRaisesOnDieWhileActiveThenThrowsTheRider) {
    auto* brain = MakeBrain("Player_Brain", {0, 0, 0});
    GameEvents::TriggerGameEvent(T::OnLevelStarted);
    FakeFighter* f = Hatch(*brain);
    ASSERT_NE(f, nullptr);
    brain->StartFight();
    // Hatching has hidden the tag; it must be visible now, or its disappearance at the end would
    // prove nothing.
    GameEvents::TriggerGameEvent(T::TurnOnName);
    // The fighter hatches kinematic; it has to be dynamic to carry the velocity that the throw is
    // measured against.
    f->rigid->SetKinematic(false);
    f->rigid->SetVelocity({1, 0, 2});
    std::vector<bool> seenActive;
    // Reads the brain from inside the callback. A single `true` shows both that listeners still
    // find it active and that the event is raised once.
    brain->OnDie.Add([&](AbstractStickmanLogicController* b) { seenActive.push_back(b->IsAvailableForAction()); });
    f->OnDie.Raise();
    ASSERT_EQ(seenActive, std::vector<bool>{true});
    EXPECT_FALSE(brain->IsAvailableForAction());

    engine::GameObject& rider = brain->Character()->Skin()->Owner();
    auto* puppet = rider.GetComponentInChildren<engine::anim::RagdollPuppet>(true);
    EXPECT_EQ(puppet->Settings(), brain->_dieConfig);
    EXPECT_EQ(rider.GetTransform().Parent(), nullptr);  // thrown off its seat
    EXPECT_FALSE(puppet->Hip().IsKinematic());
    // Kept as the reference for the throw, which must carry twice this speed in x and z.
    const Vec3 fighterVelocity = f->rigid->Velocity();
    const float startY = rider.GetTransform().Position().y;
    Frames(1, 0.05f);
    EXPECT_LE(puppet->Hip().Velocity().y, 0.f);  // limp for 0.1 s first: it only falls
    Frames(2, 0.05f);  // past 0.1 s: thrown up at 40 plus twice the fighter's speed, then gravity pulls
    const Vec3 v = puppet->Hip().Velocity();
    EXPECT_NEAR(v.x, fighterVelocity.x * 2.f, 1e-3f);
    EXPECT_NEAR(v.z, fighterVelocity.z * 2.f, 1e-3f);
    // The throw falls somewhere within the last two frames, so up to 0.1 s of gravity is allowed
    // for: 40 - 0.981 = 39.019 is the lower bound.
    EXPECT_GT(v.y, 40.f - 9.81f * 0.1f);
    EXPECT_LE(v.y, 40.f);
    Frames(10, 0.05f);
    // Half a second at nearly 40 upward gives almost 19, so 10 leaves a wide margin.
    EXPECT_GT(rider.GetTransform().Position().y, startY + 10.f);
    Frames(48, 0.05f);  // 3.05 s after the death
    EXPECT_TRUE(rider.ActiveSelf());
    EXPECT_TRUE(brain->NameTag()->ActiveSelf());
    // Now at 3.15 s: the rider and the tag must vanish between 3.05 s and this point.
    Frames(2, 0.05f);
    EXPECT_FALSE(rider.ActiveSelf());
    EXPECT_FALSE(brain->NameTag()->ActiveSelf());
}

TEST_F(BrainTest, BodyFallingOffTheMapComesBackBesideItsBrain) {
    auto* brain = MakeBrain("Player_Brain", {3, 0, 3});
    StickmanController* body = brain->Character();
    brain->StartCollect();
    body->GetTransform().SetPosition({-15, 0, 12});
    // Called directly instead of waiting for a real fall, and the return is checked before another
    // frame runs.
    body->DieFromFall();
    EXPECT_NEAR(glm::distance(body->GetTransform().Position(), Vec3(5, 0, 2.5f)), 0, 1e-4f);
    // A second collect start does not bind the return twice.
    brain->StartCollect();
    // With two bindings, one fall would bring the body back twice.
    EXPECT_EQ(body->OnDie.Count(), 1u);
}

}  // namespace
}  // namespace braintest

namespace braintest {
namespace {

// Leaves three things pending at the moment of destruction: the call that ends parking, the jump,
// and the unboxing that the jump's end would start.
TEST_F(BrainTest, NothingOfADestroyedBrainRunsOnAfterIt) {
    // As when the gameplay screen reloads mid-level: the brain goes while its tweens and calls are pending.
    auto* brain = MakeBrain("Player_Brain", {0, 0, 0});
    GameEvents::TriggerGameEvent(T::OnLevelStarted);
    // A handle turns false once its object is gone, where a raw pointer would dangle. The egg is
    // held the same way for the check after the run.
    engine::Handle<GameObject> tag(brain->NameTag());
    brain->StartCollect();
    brain->PrepareForFightPhase();  // a real-time call 0.5 s out
    brain->UnBoxContainer();        // a 0.4 s jump whose end starts the unbox
    FakeEgg* egg = EggOf(*brain);
    engine::Handle<FakeEgg> eggHandle(egg);
    engine::Destroy(&brain->GetGameObject());
    // Longer than the 0.5 s call and than the jump and unboxing together, 1.4 s, so whatever
    // survived would have fired.
    Run(2.f);
    EXPECT_FALSE(eggHandle);
    EXPECT_FALSE(tag);
    EXPECT_EQ(engine::EventBus::ListenerCount<GameEvents>(), 1u);  // only this test's own
    // Raised last, so that a listener left behind by the brain would run on a destroyed object
    // here.
    GameEvents::TriggerGameEvent(T::TurnOnName);
}

}  // namespace
}  // namespace braintest
