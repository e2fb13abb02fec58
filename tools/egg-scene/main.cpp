// The fight start on a flat test ground, for looking at the eggs in the
// window: the player's egg (12 bricks) opens and rolls over the weapons, the
// rival's egg (7 bricks) follows with a one-weapon roll, both hatch
// dinosaurs, and the two walk at each other and snap.
//   brickhatch_egg_scene [--seconds N] [--screenshot FILE]
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "data/assets/DataAssets.h"
#include "data/assets/SO_ColorData.h"
#include "data/events/GameConsts.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Core.h"
#include "engine/physics/Collider.h"
#include "engine/render/GLRenderBackend.h"
#include "engine/render/Render.h"
#include "engine/render/Window.h"
#include "objects/ObjectsInstaller.h"
#include "scene-support/SceneWindow.h"
#include "objects/container/ContainerController.h"
#include "objects/container/IFightLevel.h"
#include "objects/effects/MaterialUpdateController.h"
#include "objects/effects/TeamMaterials.h"
#include "objects/weapons/AbstractWeaponController.h"
#include "stickmen/brain/IStickmanBrain.h"

namespace {

using namespace OrvanGames;
using engine::Color;
using engine::GameObject;
using engine::Vec3;

// The level as this scene plays it: the player's roll runs over every weapon
// and lands on the dinosaur; the rival's roll sees only the dinosaur.
class SceneLevel final : public IFightLevel {
public:
    // LevelThemeGuns hands this list out by value, so a roll keeps the copy it was given. main
    // relies on that when it replaces the list between the two unboxings.
    std::vector<std::shared_ptr<const SO_GunData>> guns;
    // Set once by main to the first gun that loaded, and null if none did. Both rolls are given
    // the same target.
    std::shared_ptr<const SO_GunData> forced;
    std::vector<std::shared_ptr<const SO_GunData>> LevelThemeGuns() const override { return guns; }
    std::shared_ptr<const SO_GunData> TargetPlayerGun() const override { return forced; }
};

// Stands in for a contestant's brain: owns the egg, takes over its fighter and walks it at the rival.
class SceneBrain : public engine::Component, public IStickmanBrain {
public:
    bool isPlayer = false;
    std::shared_ptr<const SO_ColorData> color;
    // The egg, fighter and rival are held through handles, and the code that runs later tests them
    // before use, because those objects belong to the scene and not to this component.
    engine::Handle<ContainerController> egg;
    // Empty until the egg's callback fills it in Unbox. FixedUpdate does nothing before then, and
    // main waits for both fighters before it links the rivals.
    engine::Handle<AbstractWeaponController> fighter;
    engine::Handle<GameObject> rival;
    engine::Component& BrainComponent() override { return *this; }
    bool IsPlayer() const override { return isPlayer; }
    std::shared_ptr<const SO_ColorData> ColorData() const override { return color; }
    engine::GameObject* Crown() const override { return nullptr; }

    // Opens the egg and returns at once; the rest happens in callbacks. When the egg reports back,
    // its weapon is set up, painted in the contestant's colours and stored as the fighter. A
    // second, delayed callback then makes it ready to fight. Needs `egg` to be set, which
    // Contestant does.
    void Unbox() {
        // The callbacks capture this handle and not `this`, since they run later and look the
        // brain up again each time.
        engine::Handle<SceneBrain> self(this);
        egg->UnboxContainer([self] {
            auto* b = self.Get();
            if (!b || !b->egg) return;
            auto* f = b->egg->GetContainerWeapon();
            if (!f) return;
            // Set-up comes before painting and well before SetWeaponReadyToFight. The hit points
            // are read from the egg here, after its bricks were added.
            f->SetUpWeapon(b->isPlayer, b->egg->ContainerHP(), nullptr);
            if (b->color)
                MaterialUpdateController::PaintModel(f->GetGameObject(), TeamMaterials::Get(b->color->GetMainMaterial()),
                                                     TeamMaterials::Get(b->color->GetDarkMaterial()));
            b->fighter.Reset(f);
            // Gives the fighter 0.6 s between appearing and fighting. Brain and fighter are tested
            // again because either may have gone in that time.
            b->Invoke([self] {
                if (auto* bb = self.Get(); bb && bb->fighter) {
                    bb->fighter->SetWeaponReadyToFight();
                    bb->fighter->ToggleRangeDetectorVisibility(bb->isPlayer);
                }
            }, 0.6f);
        });
    }
    // Steers the fighter on the fixed step. While `rival` is empty `to` stays zero, so the fighter
    // gets a zero direction and stands still.
    void FixedUpdate() override {
        auto* f = fighter.Get();
        if (!f || !f->IsFightReady()) return;
        Vec3 to(0.f);
        if (auto* r = rival.Get()) to = r->GetTransform().Position() - f->GetTransform().Position();
        // Height is dropped so that distance and direction are measured along the ground, even if
        // one fighter stands higher than the other.
        to.y = 0;
        // With the rival 5 units ahead on z, the direction is (0, 0, 1) at full strength. At 2
        // units it is (-0.4, 0, 0): a quarter turn to the side at 0.4 strength, which makes the
        // circling. Under 0.01 it is zero, which avoids dividing by a vanishing length.
        const float d = glm::length(to);
        // Close in, then circle the rival at snapping distance.
        Vec3 dir = d > 2.6f ? to / d : (d > 0.01f ? Vec3(-to.z, 0, to.x) / d * 0.4f : Vec3(0.f));
        f->Move(dir);
    }
};

std::shared_ptr<engine::render::Material> Lit(const char* name, Color c) { return engine::render::Material::Create(name, c); }

void Ground() {
    auto* g = GameObject::Create("Ground");
    g->SetLayer(GameConsts::GROUND_LAYER);
    auto* box = g->AddComponent<engine::physics::BoxCollider>();
    box->SetSize({36, 1, 48});
    auto* r = g->AddComponent<engine::render::MeshRenderer>();
    r->SetMesh(engine::render::Mesh::Box({36, 1, 48}));
    r->SetSharedMaterial(Lit("Ground", Color(0.55f, 0.74f, 0.38f)));
    // Half the box's height of 1, which puts its top face at y = 0, the height the contestants are
    // placed at.
    g->GetTransform().SetPosition({0, -0.5f, 0});
    auto* arena = GameObject::Create("Arena");
    auto* ar = arena->AddComponent<engine::render::MeshRenderer>();
    ar->SetMesh(engine::render::Mesh::Cylinder(7.f, 0.04f, 48));
    ar->SetSharedMaterial(Lit("Arena", Color(0.86f, 0.76f, 0.52f)));
    ar->castShadows = false;
    // Lifted by half its thickness so that the disc rests on the ground and does not share a plane
    // with it. It has no collider; the ground box carries the fighters.
    arena->GetTransform().SetPosition({0, 0.02f, 4});
    // Ferns and rocks round the edge, so the ground reads as a jungle clearing.
    for (int i = 0; i < 14; ++i) {
        // 0.4488 is a full turn divided by 14, so the ring closes evenly: i = 7 gives about
        // 3.1416, straight across from i = 0.
        const float a = i * 0.4488f;
        auto* rock = GameObject::Create("Rock");
        auto* rr = rock->AddComponent<engine::render::MeshRenderer>();
        rr->SetMesh(engine::render::Mesh::Sphere(0.5f, 10, 8));
        // Multiples of 3 become rocks, the rest ferns: five rocks and nine ferns out of 14.
        rr->SetSharedMaterial(i % 3 ? Lit("Fern", Color(0.25f, 0.55f, 0.25f)) : Lit("Rock", Color(0.6f, 0.58f, 0.55f)));
        rock->GetTransform().SetPosition({std::cos(a) * 10.5f, 0.2f, 4 + std::sin(a) * 10.5f});
        // The two remainders run at different periods, so neighbours differ in size. For i = 5 the
        // width is 1.6 + 0.4 = 2.0 and the height 1.2 + 1.0 = 2.2.
        rock->GetTransform().SetLocalScale(Vec3(1.6f + (i % 4) * 0.4f, 1.2f + (i % 3) * 0.5f, 1.6f));
    }
}

// Builds a brain object with an egg as its child and returns the brain, still closed. main calls
// Unbox on it later.
SceneBrain* Contestant(const std::string& id, const char* color, const Vec3& at, bool isPlayer, int bricks) {
    auto* brainGo = GameObject::Create(id);
    brainGo->GetTransform().SetPosition(at);
    auto* brain = brainGo->AddComponent<SceneBrain>();
    brain->isPlayer = isPlayer;
    brain->color = DataAssets::Load<SO_ColorData>(std::string("Inventory/ColorData/") + color);
    auto* eggGo = engine::Resources::Instantiate("Prefabs/Containers/Egg", &brainGo->GetTransform());
    auto* egg = eggGo->GetComponent<ContainerController>();
    // The egg receives the brain as its owner, so `isPlayer` and `color` are filled in first;
    // otherwise questions asked through IStickmanBrain would get the defaults.
    egg->SetUpContaienr(brain);
    brain->egg.Reset(egg);
    if (brain->color)
        MaterialUpdateController::PaintModel(*eggGo, TeamMaterials::Get(brain->color->GetMainMaterial()),
                                             TeamMaterials::Get(brain->color->GetDarkMaterial()));
    for (int i = 0; i < bricks; ++i) egg->IncreaseContainerSize();
    return brain;
}

}  // namespace

// Returns 2 when the options are not accepted, 1 when the window could not be set up, and
// otherwise the code from the scene's run.
int main(int argc, char** argv) {
    scenesupport::SceneOptions options;
    if (!scenesupport::ParseSceneOptions(argc, argv, "brickhatch_egg_scene", options)) return 2;
    scenesupport::SceneWindow scene("brickhatch_egg_scene", "Brickhatch: eggs");
    if (!scene.Ok()) return 1;
    engine::Engine& eng = scene.GetEngine();
    InstallObjects();
    // A fixed seed starts the shared random generator from the same state on each run, so
    // screenshots can be compared.
    engine::Random::Global().Seed(7);

    SceneLevel level;
    // The order matters: the first gun that loads becomes the forced result, so Dinosaur has to
    // stay in front. Guns whose data does not load are left out of the list.
    for (const char* w : {"Dinosaur", "Rifle", "Pistol", "FlameThrower", "GrenadeLauncher", "Superhero"})
        if (auto g = DataAssets::Load<SO_GunData>(std::string("Weapons/Gun_") + w)) level.guns.push_back(g);
    level.forced = level.guns.empty() ? nullptr : level.guns.front();
    IFightLevel::SetCurrent(&level);

    scenesupport::SceneWindow::SetOutdoorLook(Color(0.4f, 0.68f, 0.98f), Color(0.86f, 0.94f, 1.f), Color(0.7f, 0.85f, 0.9f), Color(0.42f, 0.42f, 0.48f));

    Ground();
    auto* player = Contestant("Player_Brain", "Color_Blue", {0, 0, 0}, true, 12);
    auto* bot = Contestant("Bot_Brain_0_1", "Color_Red", {3.6f, 0, 6.5f}, false, 7);

    auto* camGo = GameObject::Create("Camera");
    camGo->SetTag("MainCamera");
    auto* cam = camGo->AddComponent<engine::render::Camera>();
    cam->fieldOfView = 55;
    camGo->GetTransform().SetPosition({0.4f, 7.6f, -9.4f});
    camGo->GetTransform().LookAt({1.0f, 2.9f, 2.f});

    // The simulation advances by this fixed amount per call. The time that Run passes to the
    // lambda is ignored, so the openings depend on game time and not on drawing speed.
    const float frame = 1.f / 60.f;
    bool playerOpened = false, botOpened = false, linked = false;
    auto step = [&] {
        eng.Step(frame);
        const double t = engine::Time::GameTime();
        // The flags make each opening happen once, although the time test stays true on later
        // frames.
        if (!playerOpened && t > 0.6) {
            player->Unbox();
            playerOpened = true;
        }
        if (!botOpened && t > 1.4) {
            // The rival's roll sees one weapon: no scroll, its fighter comes 0.25 s into the roll.
            level.guns = {level.forced};
            bot->Unbox();
            botOpened = true;
        }
        // The fighters appear at different moments, so this is tried each frame until both exist.
        // The rivals are the fighters' own objects, because the brains stay where they were
        // placed.
        if (!linked && player->fighter && bot->fighter) {
            player->rival.Reset(&bot->fighter->GetGameObject());
            bot->rival.Reset(&player->fighter->GetGameObject());
            linked = true;
        }
    };
    const int exitCode = scene.Run(options, [&](float) { step(); });
    // `level` lives on main's stack and is destroyed before `scene`, so the global pointer is
    // cleared first and the exit code is held until afterwards.
    IFightLevel::SetCurrent(nullptr);
    return exitCode;
}
