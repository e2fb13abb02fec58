// A gun fight on a flat test ground, for looking at the fighters in the
// window: the player's rifle (12 bricks) and the bots' superhero (10),
// pistol (8), flamethrower (6) and grenade launcher (9) close in on each other
// and fight to the last one standing by the rule of combat.
//   brickhatch_gun_scene [--seconds N] [--screenshot FILE]
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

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
#include "objects/effects/MaterialUpdateController.h"
#include "objects/effects/TeamMaterials.h"
#include "objects/weapons/AbstractWeaponController.h"
#include "objects/weapons/SuperHero.h"
#include "objects/weapons/WeaponTemplates.h"

namespace {

using namespace OrvanGames;
using engine::Color;
using engine::GameObject;
using engine::Vec3;

// Shared by all the brains: Fighter() appends to it, each SceneBrain scans it on every fixed step
// to find rivals, and main empties it after the run. An entry can yield null, so readers check
// Get() first.
std::vector<engine::Handle<AbstractWeaponController>> g_fighters;

// Walks its fighter at the nearest live rival and stops once the rival is well inside its range.
class SceneBrain : public engine::Component {
public:
    engine::Handle<AbstractWeaponController> fighter;
    void FixedUpdate() override {
        auto* f = fighter.Get();
        // A dead or not yet ready fighter gets no Move call at all, not even a zero one.
        if (!f || f->IsDead() || !f->IsFightReady()) return;
        const Vec3 here = f->GetTransform().Position();
        AbstractWeaponController* best = nullptr;
        float bestD = std::numeric_limits<float>::max();
        for (auto& h : g_fighters) {
            auto* o = h.Get();
            // The fighter must skip itself: at distance 0 it would win as its own nearest rival.
            if (!o || o == f || o->IsDead()) continue;
            const float d = glm::length(o->GetTransform().Position() - here);
            // The comma keeps both assignments under the one if. On a tie the earlier entry in the
            // list stays chosen.
            if (d < bestD) bestD = d, best = o;
        }
        Vec3 dir(0.f);
        // The fighter stops at three quarters of its range: with a range of 8 it walks while the
        // rival is more than 6 away and then stands. With no rival left, dir also stays zero.
        if (best && bestD > f->GetWeaponRange() * 0.75f) {
            dir = best->GetTransform().Position() - here;
            dir.y = 0;
            // Height is dropped first so the fighter walks level. The length is 0.7 at any
            // distance: an offset of (3, 0, 4) gives (0.42, 0, 0.56).
            dir = glm::normalize(dir) * 0.7f;
        }
        // Runs with the zero vector too, which is how a fighter in range is told to stand.
        f->Move(dir);
    }
};

std::shared_ptr<engine::render::Material> Lit(const char* name, Color c) { return engine::render::Material::Create(name, c); }

void Ground() {
    auto* g = GameObject::Create("Ground");
    g->SetLayer(GameConsts::GROUND_LAYER);
    auto* box = g->AddComponent<engine::physics::BoxCollider>();
    box->SetSize({40, 1, 50});
    auto* r = g->AddComponent<engine::render::MeshRenderer>();
    r->SetMesh(engine::render::Mesh::Box({40, 1, 50}));
    r->SetSharedMaterial(Lit("Ground", Color(0.62f, 0.66f, 0.72f)));
    // Half the slab's height below zero, so its top lies at y 0, the height the fighters are
    // placed at.
    g->GetTransform().SetPosition({0, -0.5f, 0});
    auto* arena = GameObject::Create("Arena");
    auto* ar = arena->AddComponent<engine::render::MeshRenderer>();
    // Arena and ring have a mesh but no collider, so they are only drawn; the collider is the
    // ground box.
    ar->SetMesh(engine::render::Mesh::Cylinder(8.5f, 0.04f, 64));
    ar->SetSharedMaterial(Lit("Arena", Color(0.9f, 0.84f, 0.66f)));
    ar->castShadows = false;
    arena->GetTransform().SetPosition({0, 0.02f, 0});
    auto* ring = GameObject::Create("ArenaRing");
    auto* rr = ring->AddComponent<engine::render::MeshRenderer>();
    rr->SetMesh(engine::render::Mesh::Cylinder(8.9f, 0.02f, 64));
    rr->SetSharedMaterial(Lit("ArenaRing", Color(0.95f, 0.55f, 0.25f)));
    rr->castShadows = false;
    // The ring is a whole disc under the arena. Its top is at 0.02 and the arena's at 0.04, so
    // only the rim between 8.5 and 8.9 shows.
    ring->GetTransform().SetPosition({0, 0.01f, 0});
    // City blocks round the arena.
    for (int i = 0; i < 16; ++i) {
        // 0.3927 is a sixteenth of a full turn in radians, so the 16 blocks close the circle
        // evenly.
        const float a = i * 0.3927f;
        auto* b = GameObject::Create("Block");
        auto* br = b->AddComponent<engine::render::MeshRenderer>();
        br->SetMesh(engine::render::Mesh::Box(Vec3(1.f)));
        const Color c = i % 3 == 0 ? Color(0.55f, 0.62f, 0.8f) : (i % 3 == 1 ? Color(0.85f, 0.75f, 0.6f) : Color(0.7f, 0.72f, 0.75f));
        br->SetSharedMaterial(Lit("Block", c));
        // Heights repeat every four blocks: 1.5, 2.6, 3.7, 4.8.
        const float h = 1.5f + (i % 4) * 1.1f;
        // The unit cube is scaled to height h about its centre, so lifting it by h / 2 rests it on
        // the ground.
        b->GetTransform().SetPosition({std::cos(a) * 13.f, h * 0.5f, std::sin(a) * 13.f});
        b->GetTransform().SetLocalScale({2.6f, h, 2.6f});
    }
}

// Makes two objects, one for the brain and one from the weapon template, and links them at the
// end. The template must carry an AbstractWeaponController, as f is used without a check.
AbstractWeaponController* Fighter(const char* templatePath, const char* color, const Vec3& at, bool isPlayer, int hp) {
    auto* brainGo = GameObject::Create(std::string(isPlayer ? "Player_" : "Bot_") + color);
    auto* brain = brainGo->AddComponent<SceneBrain>();
    auto* go = engine::Resources::Instantiate(templatePath);
    go->GetTransform().SetPosition(at);
    // The target is the arena's centre at the fighter's own height, so it turns inward without
    // tilting.
    go->GetTransform().LookAt(Vec3(0, 0, 0) * 1.f + Vec3(0, at.y, 0));
    auto* f = go->GetComponent<AbstractWeaponController>();
    f->SetUpWeapon(isPlayer, hp, nullptr);
    // If the colour data does not load, the model keeps the look it was instantiated with.
    if (auto c = DataAssets::Load<SO_ColorData>(std::string("Inventory/ColorData/") + color))
        MaterialUpdateController::PaintModel(*go, TeamMaterials::Get(c->GetMainMaterial()),
                                             TeamMaterials::Get(c->GetDarkMaterial()));
    f->SetWeaponReadyToFight();
    f->ToggleRangeDetectorVisibility(isPlayer);
    // The cast gives null for the other weapons, so only the superhero gets this call.
    if (auto* hero = dynamic_cast<SuperHero*>(f)) hero->OnSentToArea();
    brain->fighter.Reset(f);
    // All five are added before the first engine step, so every brain sees the full list from the
    // start.
    g_fighters.emplace_back(f);
    // A floating hit-point label over each fighter.
    auto* label = GameObject::Create("HP", &go->GetTransform());
    // Local to the fighter, so the label moves along with it.
    label->GetTransform().SetLocalPosition({0, 2.7f, 0});
    auto* text = label->AddComponent<engine::render::TextMesh>();
    text->text = std::to_string(hp);
    text->characterSize = 0.7f;
    text->color = isPlayer ? Color(0.3f, 0.7f, 1.f) : Color(1.f, 1.f, 1.f);
    return f;
}

}  // namespace

// Exit codes: 2 for bad options, 1 when the window or renderer could not be set up, otherwise what
// Run returns.
int main(int argc, char** argv) {
    scenesupport::SceneOptions options;
    if (!scenesupport::ParseSceneOptions(argc, argv, "brickhatch_gun_scene", options)) return 2;
    scenesupport::SceneWindow scene("brickhatch_gun_scene", "Brickhatch: gun fight");
    if (!scene.Ok()) return 1;
    engine::Engine& eng = scene.GetEngine();
    InstallObjects();
    // A fixed seed makes the draws from the global generator start the same in each run.
    engine::Random::Global().Seed(11);

    scenesupport::SceneWindow::SetOutdoorLook(Color(0.36f, 0.6f, 0.95f), Color(0.9f, 0.93f, 1.f), Color(0.75f, 0.8f, 0.88f), Color(0.45f, 0.45f, 0.5f));

    Ground();
    // The start places decide the first targets: blue and purple are 4.7 apart and pick each
    // other, as do green and yellow at 5.1, while red goes for yellow at 5.7.
    Fighter(kRifleTemplate, "Color_Blue", {0, 0, -5.5f}, true, 12);
    Fighter(kSuperheroTemplate, "Color_Green", {-4.f, 0, 1.5f}, false, 10);
    Fighter(kPistolTemplate, "Color_Red", {3.6f, 0, 3.5f}, false, 8);
    Fighter(kFlameThrowerTemplate, "Color_Yellow", {-1.5f, 0, 6.f}, false, 6);
    Fighter(kGrenadeLauncherTemplate, "Color_Purple", {3.6f, 0, -2.5f}, false, 9);

    auto* camGo = GameObject::Create("Camera");
    camGo->SetTag("MainCamera");
    auto* cam = camGo->AddComponent<engine::render::Camera>();
    cam->fieldOfView = 60;
    camGo->GetTransform().SetPosition({0.f, 12.f, -11.f});
    camGo->GetTransform().LookAt({0.f, 0.5f, 0.8f});

    const float frame = 1.f / 60.f;
    // The lambda ignores the frame length Run passes, as it is the same 1/60 s.
    const int exitCode = scene.Run(options, [&](float) { eng.Step(frame); });
    // The list is global and would outlive the local scene, so its handles are dropped while the
    // engine still exists.
    g_fighters.clear();
    return exitCode;
}
