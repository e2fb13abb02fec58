#pragma once
// The fight start over the real templates: eggs from "Prefabs/Containers/Egg",
// dinosaurs from "Prefabs/Weapons/Weapon_Dinosaur", a level stand-in that
// says which weapons the roll draws from, and a bare fighter of the parts the
// base rules need. Physics steps at 0.02 s; frames are 0.02 s too, so waits
// land on known frames.
#include <memory>
#include <string>
#include <vector>

#include "game/stickmen/StickmenFixture.h"
#include "objects/container/ContainerController.h"
#include "objects/container/ContainerTemplates.h"
#include "objects/container/GunRandomVfxController.h"
#include "objects/container/IFightLevel.h"
#include "objects/weapons/AbstractWeaponController.h"
#include "objects/weapons/Dinosaur.h"
#include "objects/weapons/WeaponTemplates.h"

namespace fighttest {

using namespace OrvanGames;
using engine::Vec3;

class TestLevel final : public IFightLevel {
public:
    std::vector<std::shared_ptr<const SO_GunData>> guns;
    std::shared_ptr<const SO_GunData> forced;
    std::vector<std::shared_ptr<const SO_GunData>> LevelThemeGuns() const override { return guns; }
    std::shared_ptr<const SO_GunData> TargetPlayerGun() const override { return forced; }
    bool ended = false;
    bool IsGameEnded() const override { return ended; }
};

/// A fighter of the base alone: records its deaths and the hits it takes.
class BareFighter : public AbstractWeaponController {
public:
    int deaths = 0;
    int hits = 0;
    void GetHit() override { ++hits; }
    engine::Vec3 lastDirection{0.f};
    void Die(const engine::Vec3& direction) override {
        if (!IsDead()) lastDirection = direction;
        AbstractWeaponController::Die(direction);
        ++deaths;
    }
};

class FightTest : public stickmentest::StickmenTest {
protected:
    static constexpr float kDt = 0.02f;

    void SetUp() override {
        StickmenTest::SetUp();
        for (const char* n : {"open_treasure", "transform", "die"})
            std::filesystem::copy_file(std::filesystem::path(originalContent) / "sounds" / (std::string(n) + ".wav"),
                                       content / "sounds" / (std::string(n) + ".wav"));
        engine->SetFixedDeltaTime(kDt);
        IFightLevel::SetCurrent(&level);
    }
    void TearDown() override {
        IFightLevel::SetCurrent(nullptr);
        StickmenTest::TearDown();
    }

    static std::shared_ptr<const SO_GunData> Gun(const std::string& name, const std::string& prefab = kDinosaurTemplate) {
        auto g = std::make_shared<SO_GunData>();
        g->_gunChestIcon = "sprites/weapon_" + name;
        g->_gunPrefab = prefab;
        return g;
    }

    /// An egg from its template, bound to a test brain named `id`, fed `bricks`.
    ContainerController* MakeEggFor(const std::string& id, bool isPlayer, int bricks, const Vec3& at = Vec3(0.f),
                                    stickmentest::TestBrain** brainOut = nullptr) {
        auto* brainGo = engine::GameObject::Create(id);
        brainGo->GetTransform().SetPosition(at);
        auto* brain = brainGo->AddComponent<stickmentest::TestBrain>();
        brain->isPlayer = isPlayer;
        brain->color = isPlayer ? blue : red;
        auto* go = engine::Resources::Instantiate(kEggTemplate, &brainGo->GetTransform());
        auto* egg = go->GetComponent<ContainerController>();
        egg->SetUpContaienr(brain);
        for (int i = 0; i < bricks; ++i) egg->IncreaseContainerSize();
        if (brainOut) *brainOut = brain;
        return egg;
    }

    /// A dinosaur from its template, set up with `hp` (and fight-ready unless told).
    Dinosaur* MakeDinosaur(const Vec3& at, int hp, bool isPlayer = false, bool ready = true) {
        auto* go = engine::Resources::Instantiate(kDinosaurTemplate);
        go->GetTransform().SetPosition(at);
        auto* d = go->GetComponent<Dinosaur>();
        d->SetUpWeapon(isPlayer, hp, nullptr);
        if (ready) d->SetWeaponReadyToFight();
        return d;
    }

    /// A fighter of the base rules only: body, hit collider on the shootable layer, the range detector.
    BareFighter* MakeFighter(const Vec3& at, int hp, bool isPlayer = false, bool ready = true) {
        auto* go = engine::GameObject::Create("Fighter");
        go->SetLayer(GameConsts::SHOOTABLE_LAYER);
        go->GetTransform().SetPosition(at);
        auto* f = go->AddComponent<BareFighter>();
        auto* rb = go->AddComponent<engine::physics::Rigidbody>();
        rb->SetConstraints(engine::physics::RigidbodyConstraints::FreezeRotation);
        rb->SetUseGravity(false);
        auto* box = go->AddComponent<engine::physics::BoxCollider>();
        box->SetSize(Vec3(1.f));
        box->SetCenter({0, 0.5f, 0});
        auto* range = engine::Resources::Instantiate(kRangeDetectorTemplate, &go->GetTransform());
        f->_rangeDetector.Reset(range->GetComponent<RangeDetector>());
        f->SetUpWeapon(isPlayer, hp, nullptr);
        if (ready) f->SetWeaponReadyToFight();
        return f;
    }

    void Step(int frames = 1) { Frames(frames, kDt); }
    /// Steps until `seconds` of game time have gone by since `start`.
    void RunUntil(double start, double seconds) {
        while (engine::Time::GameTime() - start < seconds - 1e-6) Step();
    }

    TestLevel level;
};

}  // namespace fighttest
