// A collect scene on a flat test ground, for looking at the stickmen in the
// window: the player's stickman runs a loop over brick spots with a stack on
// its back, two rivals stand by with their own, and one lies knocked down.
//   brickhatch_stickman_scene [--seconds N] [--screenshot FILE]
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "data/assets/DataAssets.h"
#include "data/assets/SO_ColorData.h"
#include "data/events/GameConsts.h"
#include "data/events/GameEvents.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Core.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/Collider.h"
#include "engine/render/GLRenderBackend.h"
#include "engine/render/Render.h"
#include "engine/render/Window.h"
#include "objects/ObjectsInstaller.h"
#include "scene-support/SceneWindow.h"
#include "objects/effects/MaterialUpdateController.h"
#include "objects/effects/TeamMaterials.h"
#include "stickmen/body/StickmanController.h"
#include "stickmen/brain/IStickmanBrain.h"
#include "stickmen/inventory/StickmanInventory.h"

namespace {

using namespace OrvanGames;
using engine::Color;
using engine::GameObject;
using engine::Vec3;

// Stands in for a contestant's brain: gives the body its id and colour and steers it round a loop.
class SceneBrain : public engine::Component, public IStickmanBrain {
public:
    bool isPlayer = false;
    // Null when the colour data did not load; Contestant() then skips the painting.
    std::shared_ptr<const SO_ColorData> color;
    // Filled in by Contestant() once the body is set up. While it is empty, FixedUpdate does
    // nothing.
    engine::Handle<StickmanController> body;
    float loopRadius = 0;  // round the brain; 0 goes straight along `steer`
    Vec3 steer{0.f};
    engine::Component& BrainComponent() override { return *this; }
    bool IsPlayer() const override { return isPlayer; }
    std::shared_ptr<const SO_ColorData> ColorData() const override { return color; }
    engine::GameObject* Crown() const override { return nullptr; }
    void FixedUpdate() override {
        if (!body) return;
        if (loopRadius <= 0) {
            // With the default steer of zero this is a Move with no direction, which is how the
            // rivals stand by.
            body->Move(steer);
            return;
        }
        // Steer along a circle round the brain.
        const Vec3 c = GetTransform().Position();
        Vec3 r = body->GetTransform().Position() - c;
        // Height must count neither in the distance from the centre nor in the direction.
        r.y = 0;
        // The offset turned a quarter: a body at +x heads for +z, one at +z for -x. A body exactly
        // on the centre would have no direction to normalize, so Contestant() starts a looping one
        // loopRadius out.
        Vec3 tangent = glm::normalize(Vec3(-r.z, 0, r.x));
        // Positive outside the circle, negative inside. With radius 5 and the body 6 out along +x,
        // pull is 0.4 and the heading about (-0.37, 0, 0.93), forward and inward; at 4 out it
        // leans outward instead.
        const float pull = (glm::length(r) - loopRadius) * 0.4f;
        // Tangent and radius are at right angles, so their sum is never shorter than 1 and can be
        // normalized.
        body->Move(glm::normalize(tangent - glm::normalize(r) * pull));
    }
};

// Keeps the camera behind and above the player, as the gameplay camera frames the collect phase.
class FollowCamera : public engine::Component {
public:
    // While this is empty the camera stays where it is.
    engine::Handle<GameObject> target;
    Vec3 offset{1.5f, 11.5f, -8.5f};
    void LateUpdate() override {
        if (!target) return;
        const Vec3 p = target->GetTransform().Position();
        GetTransform().SetPosition(p + offset);
        // Aims 4 units ahead along +z, the way the player runs. With the player at (0, 0, -19) the
        // camera sits at (1.5, 11.5, -27.5) and looks at (0, 0.5, -15).
        GetTransform().LookAt(p + Vec3(0, 0.5f, 4.f));
    }
};

std::shared_ptr<engine::render::Material> Lit(const char* name, Color c) { return engine::render::Material::Create(name, c); }

void Ground() {
    auto* g = GameObject::Create("Ground");
    g->SetLayer(GameConsts::GROUND_LAYER);
    auto* box = g->AddComponent<engine::physics::BoxCollider>();
    box->SetSize({36, 1, 48});
    box->SetCenter({0, -0.5f, 0});
    auto* r = g->AddComponent<engine::render::MeshRenderer>();
    r->SetMesh(engine::render::Mesh::Box({36, 1, 48}));
    r->SetSharedMaterial(Lit("Ground", Color(0.33f, 0.62f, 0.55f)));
    g->GetTransform().SetPosition({0, -0.5f, 0});
    // This is the centre that holds: the collider lies exactly over the mesh, from y -1 to 0, when
    // the nav mesh is built.
    box->SetCenter({0, 0, 0});
    auto* nav = g->AddComponent<engine::nav::NavMeshSurface>();
    nav->SetCollectLayers(static_cast<engine::physics::LayerMask>(GameConsts::GetGroundLayerMask()));
    // Built before the path, borders, spots and contestants are created, so the walkable area
    // comes from the ground alone.
    nav->BuildNavMesh();
    // A lighter path and a raised border, so the ground reads as a play field.
    auto* path = GameObject::Create("Path");
    auto* pr = path->AddComponent<engine::render::MeshRenderer>();
    pr->SetMesh(engine::render::Mesh::Box({8, 0.02f, 44}));
    pr->SetSharedMaterial(Lit("Path", Color(0.45f, 0.72f, 0.66f)));
    pr->castShadows = false;
    path->GetTransform().SetPosition({0, 0.01f, 0});
    const Color border(0.98f, 0.74f, 0.36f);
    // Side takes just -1 and 1, giving one long and one short border on each pass. They have no
    // collider and are only drawn.
    for (int side = -1; side <= 1; side += 2) {
        auto* w = GameObject::Create("Border");
        w->AddComponent<engine::render::MeshRenderer>()->SetMesh(engine::render::Mesh::Box({1, 0.6f, 48}));
        w->GetComponent<engine::render::MeshRenderer>()->SetSharedMaterial(Lit("Border", border));
        w->GetTransform().SetPosition({side * 18.f, 0.3f, 0});
        auto* e = GameObject::Create("Border");
        // One unit longer than the ground is wide: the long borders straddle the edges at 18 and
        // reach out to 18.5, so 37 closes the corners.
        e->AddComponent<engine::render::MeshRenderer>()->SetMesh(engine::render::Mesh::Box({37, 0.6f, 1}));
        e->GetComponent<engine::render::MeshRenderer>()->SetSharedMaterial(Lit("Border", border));
        e->GetTransform().SetPosition({0, 0.3f, side * 24.f});
    }
}

// Builds a brain object at the given place with the stickman as its child, then links the two both
// ways. The prefab must carry a StickmanController, as body is used unchecked.
StickmanController* Contestant(const std::string& id, int character, const char* color, const Vec3& at,
                               bool isPlayer, float loopRadius, int bricks, const Vec3& steer = Vec3(0.f)) {
    auto* brainGo = GameObject::Create(id);
    brainGo->GetTransform().SetPosition(at);
    auto* brain = brainGo->AddComponent<SceneBrain>();
    brain->isPlayer = isPlayer;
    brain->color = DataAssets::Load<SO_ColorData>(std::string("Inventory/ColorData/") + color);
    brain->loopRadius = loopRadius;
    brain->steer = steer;
    auto* go = engine::Resources::Instantiate("Prefabs/Stickman/Character_" + std::to_string(character),
                                              &brainGo->GetTransform());
    // Relative to the brain, which is the centre of the loop; with radius 0 the body starts right
    // on it.
    go->GetTransform().SetLocalPosition({loopRadius, 0, 0});
    if (loopRadius > 0) go->GetTransform().SetLocalRotation(engine::math::Euler(0, 180, 0));
    auto* body = go->GetComponent<StickmanController>();
    // The brain's role, colour and steering are set before this call, so the body can ask for them
    // from here on.
    body->SetUpStickmanController(brain);
    brain->body.Reset(body);
    if (brain->color)
        MaterialUpdateController::PaintModel(*go, TeamMaterials::Get(brain->color->GetMainMaterial()),
                                             TeamMaterials::Get(brain->color->GetDarkMaterial()));
    if (bricks > 0) body->Inventory()->AddBrickManually(bricks);
    return body;
}

}  // namespace

int main(int argc, char** argv) {
    scenesupport::SceneOptions options;
    if (!scenesupport::ParseSceneOptions(argc, argv, "brickhatch_stickman_scene", options)) return 2;
    scenesupport::SceneWindow scene("brickhatch_stickman_scene", "Brickhatch: stickmen");
    if (!scene.Ok()) return 1;
    engine::Engine& eng = scene.GetEngine();
    const double seconds = options.seconds;
    InstallObjects();

    scenesupport::SceneWindow::SetOutdoorLook(Color(0.36f, 0.62f, 0.98f), Color(0.8f, 0.92f, 1.f), Color(0.7f, 0.85f, 0.9f), Color(0.38f, 0.4f, 0.46f));

    Ground();
    // Spots in rows across the field; the player's lane runs up the middle.
    for (int x = -4; x <= 4; ++x)
        for (int z = -6; z <= 6; ++z) {
            // Leaves a checkerboard; an odd sum counts as true even when negative, as -9 % 2 is
            // -1. In the middle column only z -6, -4 and -2 stay, so the lane is clear further up.
            // That makes 55 spots.
            if ((x + z) % 2 || (x == 0 && z > -2)) continue;
            auto* spot = engine::Resources::Instantiate(kBrickHolderTemplate);
            spot->GetTransform().SetPosition({x * 3.4f, 0, z * 3.4f});
        }
    // Radius 0 with steer (0, 0, 1) sends the player straight up the lane from z -19, over the
    // spots at z -13.6 and -6.8.
    auto* player = Contestant("Player_Brain", 1, "Color_Blue", {0, 0, -19}, true, 0, 9, {0, 0, 1});
    Contestant("Bot_Brain_0_1", 3, "Color_Red", {3.6f, 0, 3.5f}, false, 0, 5);
    Contestant("Bot_Brain_1_2", 5, "Color_Green", {-4.2f, 0, 6.5f}, false, 0, 2);
    // Kept because the step below knocks this one down; it has no steer and no bricks.
    auto* knocked = Contestant("Bot_Brain_2_3", 2, "Color_Yellow", {-5.f, 0, 2.f}, false, 0, 0);
    // Raised once, after the ground, the spots and all contestants exist.
    GameEvents::TriggerGameEvent(GameEvents::EventType::OnCollectStarted);

    auto* camGo = GameObject::Create("Camera");
    camGo->SetTag("MainCamera");
    auto* cam = camGo->AddComponent<engine::render::Camera>();
    cam->fieldOfView = 55;
    auto* follow = camGo->AddComponent<FollowCamera>();
    // Follows the body, not the brain, which stays at the starting place.
    follow->target.Reset(&player->GetGameObject());

    const float frame = 1.f / 60.f;
    bool knockedOnce = false;
    auto step = [&] {
        eng.Step(frame);
        // For a 5 s run the hit falls just after 4.3 s, leaving about 0.7 s for the fall before
        // the screenshot. In the window seconds is -1, so the 0.2 s floor applies, as it does for
        // runs shorter than 0.9 s.
        if (!knockedOnce && engine::Time::GameTime() > std::max(0.2, seconds - 0.7)) {
            knocked->GetHit(glm::normalize(Vec3(1, 0, 0.2f)), {});
            // The flag keeps the hit to a single one, as the time condition stays true on all
            // later frames.
            knockedOnce = true;
        }
    };
    // Run takes the screenshot frame by stepping the engine itself, so the knock-down check does
    // not run on that last frame.
    const int exitCode = scene.Run(options, [&](float) { step(); });
    return exitCode;
}
