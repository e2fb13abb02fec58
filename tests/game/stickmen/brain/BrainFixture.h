/*
 * Stands in for the egg, the fighter and the world a brain works with, so that a test can drive
 * the brain through its phases and read back what it asked of each. FakeWorld hands out an EggView
 * over a FakeEgg component, the egg hatches a FakeFighter, and the egg's view returns that fighter
 * wrapped in a FighterView. Recorded state lives in the components and the views hold only a
 * handle, so two views of one object agree. BrainTest installs the world before a brain is made,
 * then builds and names brains from templates and records the events raised.
 */
#pragma once
// Brains on the flat test ground with the game's stickman bodies and brain
// templates. The egg and its fighter are small stand-ins behind the brain's
// views: the egg counts its bricks and, asked to unbox, hatches a fighter
// after `unboxSeconds` that records every move it is given.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/events/GameEvents.h"
#include "data/events/PlayerInputEvents.h"
#include "engine/core/EventBus.h"
#include "engine/input/Input.h"
#include "stickmen/StickmenInstaller.h"
#include "stickmen/brain/AbstractStickmanLogicController.h"
#include "stickmen/brain/IBrainParts.h"
#include "stickmen/brain/PlayerController.h"
#include "game/stickmen/StickmenFixture.h"

namespace braintest {

using namespace OrvanGames;
using engine::GameObject;
using engine::Vec3;

class FakeFighter : public engine::Component, public IControllable {
public:
    // Grows by one entry for each Move call and is not trimmed here, so a test clears it before
    // the stretch it wants to measure.
    std::vector<Vec3> moves;
    engine::Event<> OnDie;
    int hp = 0;
    bool isPlayer = false;
    bool ready = false;
    bool ringShown = false;
    int sentToArea = 0;
    engine::Handle<GameObject> seat;
    engine::Handle<engine::physics::Rigidbody> rigid;
    void Move(const Vec3& d) override { moves.push_back(d); }
};

// Built afresh on each GetContainerWeapon call, so the address of a view says nothing about which
// fighter it stands for; compare Controls() instead.
class FighterView final : public IBrainWeapon {
public:
    explicit FighterView(FakeFighter& f) : f_(&f) {}
    engine::Component* WeaponComponent() const override { return f_.Get(); }
    IControllable* Controls() override { return f_.Get(); }
    void SetUpWeapon(bool isPlayer, int hp, std::shared_ptr<const SO_StickmanData>) override {
        f_->isPlayer = isPlayer;
        f_->hp = hp;
    }
    void SetWeaponReadyToFight() override { f_->ready = true; }
    void ToggleRangeDetectorVisibility(bool v) override { f_->ringShown = v; }
    engine::Event<>* DieEvent() override { return &f_->OnDie; }
    // Null until the egg has given the fighter a seat.
    engine::Transform* AimCameraTarget() const override { return f_->seat ? &f_->seat->GetTransform() : nullptr; }
    engine::physics::Rigidbody* Rigid() const override { return f_->rigid.Get(); }
    engine::anim::Animator* GetAnimator() const override { return nullptr; }
    int HP() const override { return f_->hp; }
    void OnSentToArea() override { ++f_->sentToArea; }

private:
    engine::Handle<FakeFighter> f_;
};

class FakeEgg : public IBrickContainer {
public:
    IStickmanBrain* brain = nullptr;
    int hp = 0;
    int unboxes = 0;
    float unboxSeconds = 1.f;
    engine::Handle<FakeFighter> fighter;
    std::string GetStickmanContainerID() const override {
        // Read from the brain's object on each call, so a later rename changes the answer. An egg
        // without a brain answers with the empty string.
        return brain ? brain->BrainComponent().GetGameObject().Name() : "";
    }
    void IncreaseContainerSize() override { ++hp; }
    void Unbox(std::function<void()> done) {
        // Counted when asked, not when hatched, so a test can see the request up to `unboxSeconds`
        // before a fighter exists.
        ++unboxes;
        Invoke(
            [this, done] {
                auto* go = GameObject::Create("Fighter");
                go->GetTransform().SetPosition(GetTransform().Position());
                auto* f = go->AddComponent<FakeFighter>();
                auto* rb = go->AddComponent<engine::physics::Rigidbody>();
                // Without gravity and kinematic, the fighter stays where it hatched until a test
                // moves it or makes it dynamic.
                rb->SetUseGravity(false);
                rb->SetKinematic(true);
                f->rigid.Reset(rb);
                f->seat.Reset(GameObject::Create("Seat", &go->GetTransform()));
                f->seat->GetTransform().SetLocalPosition({0, 1.5f, 0});
                // Set before done() runs: GetContainerWeapon returns null while this handle is
                // empty, and the callback may ask for the weapon.
                fighter.Reset(f);
                done();
            },
            unboxSeconds);
    }
};

class EggView final : public IBrainEgg {
public:
    explicit EggView(FakeEgg& e) : e_(&e) {}
    engine::Component* EggComponent() const override { return e_.Get(); }
    void SetUpContaienr(IStickmanBrain* brain) override { e_->brain = brain; }
    void UnboxContainer(std::function<void()> done) override { e_->Unbox(std::move(done)); }
    int ContainerHP() const override { return e_ ? e_->hp : 0; }
    std::unique_ptr<IBrainWeapon> GetContainerWeapon() const override {
        return e_ && e_->fighter ? std::make_unique<FighterView>(*e_->fighter) : nullptr;
    }

private:
    engine::Handle<FakeEgg> e_;
};

class FakeWorld final : public IBrainWorld {
public:
    // The counters are mutable because the interface's methods that raise them are const.
    mutable int painted = 0;
    mutable int collectCameras = 0;
    mutable int fightCameras = 0;
    // Starts at -1 so that a camera never set up differs from one set up with 0 hit points.
    mutable int fightCameraHp = -1;
    std::unique_ptr<IBrainEgg> EggOf(GameObject& root) const override {
        // The first call adds the component to the bare template object; later calls find the same
        // one, so its hit points and hatched fighter are kept.
        auto* egg = root.GetComponent<FakeEgg>();
        if (!egg) egg = root.AddComponent<FakeEgg>();
        return std::make_unique<EggView>(*egg);
    }
    void Paint(GameObject&, const SO_ColorData&) const override { ++painted; }
    void SetUpCameraCollect(StickmanController&) const override { ++collectCameras; }
    void SetUpCameraFight(engine::Transform*, int hp) const override {
        ++fightCameras;
        fightCameraHp = hp;
    }
    void DoHitTargetSlomoEffect(const Vec3&) const override {}
};

/// Counts the physics steps.
class StepCounter : public engine::Component {
public:
    int steps = 0;
    void FixedUpdate() override { ++steps; }
};

class BrainTest : public stickmentest::StickmenTest {
protected:
    void SetUp() override {
        StickmenTest::SetUp();
        engine->AddSystem(&input);
        InstallStickmen();
        IBrainWorld::SetCurrent(&world);
        // A theme whose egg is the stand-in above.
        std::ofstream(content / "Themes" / "ThemeData_Test.json")
            << R"({"_type": "SO_ThemeData", "_brickPrefab": "Prefabs/Bricks/Brick", "_containerPrefab": "Test/Egg", "_guns": ["Weapons/Gun_Pistol"]})";
        // Builds an empty object on purpose; FakeWorld::EggOf puts the egg component on it.
        engine::Resources::RegisterTemplate("Test/Egg", [](GameObject&) {});
        theme = DataAssets::Load<SO_ThemeData>("Themes/ThemeData_Test");
        skin = DataAssets::Load<SO_StickmanData>("Inventory/SkinData/Character_0");
        ASSERT_TRUE(theme && skin);
        // This is the one GameEvents listener that the destroyed-brain test expects to be left at
        // its end.
        gameEvents = engine::EventBus::Register<GameEvents>([this](const GameEvents& e) { events.push_back(e.eventType); });
        inputEvents = engine::EventBus::Register<PlayerInputEvents>(
            [this](const PlayerInputEvents& e) { inputs.push_back(e.eventType); });
        MakeGround();
    }
    void TearDown() override {
        // The world is a member of this fixture, so the current pointer must be cleared before the
        // fixture goes or it would dangle.
        IBrainWorld::SetCurrent(nullptr);
        // Several tests end with a key still held; the reset keeps it from steering the next
        // test's brain.
        engine::input::Input::Reset();
        engine->RemoveSystem(&input);
        StickmenTest::TearDown();
    }

    /// A brain from its template, named `id`, set up at `position`.
    template <typename Brain = PlayerController>
    Brain* MakeBrain(const std::string& id, const Vec3& position, bool isPlayer = true,
                     const char* templ = kPlayerBrainTemplate) {
        GameObject* go = engine::Resources::Instantiate(templ);
        // Named before the set-up, because the name serves as the id of both the body and the egg.
        go->SetName(id);
        go->GetTransform().SetPosition(position);
        auto* brain = go->GetComponent<Brain>();
        brain->SetUpStickman(skin, isPlayer ? blue : red, theme, isPlayer);
        return brain;
    }
    FakeEgg* EggOf(AbstractStickmanLogicController& b) const {
        return dynamic_cast<FakeEgg*>(b.Container()->EggComponent());
    }
    /// Collect, park, unbox and wait for the fighter to be seated.
    FakeFighter* Hatch(AbstractStickmanLogicController& b) {
        // The waits follow the phases: 0.6 s covers the 0.5 s of parking, then 0.45 s covers the
        // 0.4 s jump into the egg, and the egg's own delay comes on top. With the default delay of
        // 1 s the second wait is 1.45 s. The result is null if nothing hatched, so callers assert
        // on it.
        b.StartCollect();
        b.PrepareForFightPhase();
        Run(0.6f);
        b.UnBoxContainer();
        Run(0.45f + EggOf(b)->unboxSeconds);
        return EggOf(b)->fighter.Get();
    }
    int Count(GameEvents::EventType t) const { return static_cast<int>(std::count(events.begin(), events.end(), t)); }

    engine::input::InputSystem input;
    FakeWorld world;
    std::shared_ptr<const SO_ThemeData> theme;
    std::shared_ptr<const SO_StickmanData> skin;
    std::vector<GameEvents::EventType> events;
    std::vector<PlayerInputEvents::InputEventType> inputs;
    engine::EventToken gameEvents = 0, inputEvents = 0;
};

}  // namespace braintest
