// A shipped level's collect phase played by its bots in the window: the
// level set up with its contestants, the collect phase started after a short
// count-down, and a camera over the collect stage. The player's stickman is
// steered with the mouse on the joystick (WASD and the arrows too).
//   brickhatch_bot_scene [--level N] [--seed S] [--seconds N] [--screenshot FILE]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>

#include "BotArena.h"
#include "data/assets/SO_GameGlobalParameters.h"
#include "engine/core/Core.h"
#include "engine/render/Render.h"
#include "scene-support/SceneWindow.h"
#include "level/StageController.h"
#include "stickmen/body/StickmanController.h"
#include "stickmen/inventory/StickmanInventory.h"

namespace {

using namespace OrvanGames;
using engine::GameObject;
using engine::Vec3;

// Starts the collect phase after a short count-down, then moves the crown to whoever carries most.
class CollectDriver : public engine::Component {
public:
    botarena::BotArena* arena = nullptr;
    float countDown = 1.5f;
    void Start() override { StartRoutine(Run()); }

private:
    engine::Routine Run() {
        co_await engine::WaitForSeconds(countDown);
        arena->StartCollect();
        while (true) {
            co_await engine::WaitForSeconds(1.f);
            Crown();
        }
    }
    void Crown() {
        std::vector<AbstractStickmanLogicController*> brains;
        if (auto* p = arena->Player()) brains.push_back(p);
        for (auto* b : arena->Bots()) brains.push_back(b);
        AbstractStickmanLogicController* king = nullptr;
        int most = -1;
        for (auto* b : brains) {
            const int n = b->Character() ? b->Character()->GetNumberOfBrickLeft() : 0;
            if (n > most) most = n, king = b;
        }
        for (auto* b : brains)
            if (b->Crown()) b->Crown()->SetActive(b == king);
    }
};

/// Looks down the collect stage from behind the spawn side, the whole stage in the portrait frame.
void CollectCamera(GameObject& level) {
    Vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    for (auto* stage : level.GetComponentsInChildren<StageController>()) {
        if (stage->StageGroundType() != StageController::GroundType::Collect) continue;
        for (auto* r : stage->GetGameObject().GetComponentsInChildren<engine::render::MeshRenderer>()) {
            engine::render::Bounds b = r->WorldBounds();
            lo = glm::min(lo, b.Min());
            hi = glm::max(hi, b.Max());
        }
    }
    if (lo.x > hi.x) lo = hi = Vec3(0.f);
    const Vec3 centre = (lo + hi) * 0.5f;
    GameObject* camGo = GameObject::Create("Camera");
    camGo->SetTag("MainCamera");
    auto* cam = camGo->AddComponent<engine::render::Camera>();
    cam->fieldOfView = 50.f;
    const float aspect = 540.f / 960.f;
    const float halfWidth = (hi.x - lo.x) * 0.5f;
    const float hHalf = std::atan(std::tan(glm::radians(cam->fieldOfView * 0.5f)) * aspect);
    const float dist = halfWidth / std::tan(hHalf) * 0.8f;
    const Vec3 dir = engine::math::Euler(52.f, 0.f, 0.f) * engine::math::kForward;
    // Toward the spawn side, so the eggs stand clear of the joystick at the bottom.
    const Vec3 target = centre + Vec3(0, 0, -(hi.z - lo.z) * 0.2f);
    camGo->GetTransform().SetPosition(target - dir * dist);
    camGo->GetTransform().SetRotation(engine::math::LookRotation(dir));
    cam->farClipPlane = dist * 4.f;
}

}  // namespace

int main(int argc, char** argv) {
    int levelNumber = 15;
    std::uint64_t seed = 3;
    scenesupport::SceneOptions options;
    const auto extra = [&](const std::string& name, const char* value) {
        if (name == "--level") levelNumber = std::max(1, std::atoi(value));
        else if (name == "--seed") seed = std::strtoull(value, nullptr, 10);
        else return false;
        return true;
    };
    if (!scenesupport::ParseSceneOptions(argc, argv, "brickhatch_bot_scene", options, " [--level N] [--seed S]", extra))
        return 2;
    scenesupport::SceneWindow scene("brickhatch_bot_scene", "Brickhatch: bots", {.input = true, .ui = true});
    if (!scene.Ok()) return 1;
    engine::Random::Global().Seed(seed);
    botarena::BotArena::InstallTemplates();

    botarena::BotArena arena;
    std::string error;
    if (!arena.Build(levelNumber, error)) {
        std::fprintf(stderr, "brickhatch_bot_scene: %s\n", error.c_str());
        return 1;
    }
    auto params = SO_GameGlobalParameters::Instance();
    if (const GameThemeData* theme = params ? params->GetCurrentTheme(levelNumber) : nullptr)
        engine::render::RenderSettings::SetSkybox(LevelBuilder::MakeMaterial(theme->_skyBox));
    engine::render::RenderSettings::SetAmbientLight({0.47f, 0.47f, 0.52f, 1.f});
    GameObject* sun = GameObject::Create("Directional Light");
    sun->GetTransform().SetEulerAngles({58.f, 150.f, 0.f});
    sun->AddComponent<engine::render::Light>()->intensity = 0.75f;
    CollectCamera(*arena.Root());
    GameObject::Create("CollectDriver")->AddComponent<CollectDriver>()->arena = &arena;

    return scene.Run(options, [&](float frame) { scene.GetEngine().Step(frame); });
}
