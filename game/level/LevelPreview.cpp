/*
 * Builds two development scenes for a chosen level: a still overview and a level that plays from
 * its controller. Registering only hands the scene manager a builder that carries the level
 * number. The overview instantiates the level, paints it with the theme, fills empty spots with
 * simple shapes and places its camera last, since the camera is fitted to whatever renderers exist
 * by then. The playing scene leaves the level's set-up to LevelController and needs the saved
 * level number written before that.
 */
#include "level/LevelPreview.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "data/events/GameEvents.h"
#include "data/save/UserProgressManager.h"
#include "level/controller/LevelController.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/HumanoidFigure.h"
#include "data/assets/DataAssets.h"
#include "data/assets/SO_ColorData.h"
#include "data/assets/SO_GameGlobalParameters.h"
#include "data/assets/SO_ThemeMapData.h"
#include "level/LevelBuilder.h"
#include "level/LevelMeshKit.h"
#include "level/LevelWrapper.h"

namespace OrvanGames {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec3;

// The position is in world space, even with a parent. The number of materials becomes the number
// of mesh slots, so pass one or two; it is read before the list is moved into the renderer.
GameObject* Shape(GameObject* parent, const std::string& name, LevelMeshData::Shape shape, const Vec3& size,
                  const Vec3& position, std::vector<std::shared_ptr<engine::render::Material>> materials) {
    GameObject* go = GameObject::Create(name, parent ? &parent->GetTransform() : nullptr);
    go->GetTransform().SetPosition(position);
    auto* r = go->AddComponent<engine::render::MeshRenderer>();
    r->SetMesh(LevelMeshKit::Build(shape, size, static_cast<int>(materials.size())));
    r->SetSharedMaterials(std::move(materials));
    return go;
}

std::shared_ptr<engine::render::Material> Lit(const std::string& name, Color c) { return engine::render::Material::Create(name, c); }

/// The contestants as they will stand at the count-down: a stickman in team colours with its egg behind.
void Contestants(GameObject& level, const LevelDesign& design, const SO_GameGlobalParameters* params) {
    // Blue goes in first, so the player, who is first in the marker list, gets it. A bot colour
    // that is the same asset as one already listed is left out.
    std::vector<std::shared_ptr<const SO_ColorData>> colours;
    if (auto blue = DataAssets::Load<SO_ColorData>("Inventory/ColorData/Color_Blue")) colours.push_back(blue);
    if (params)
        for (const auto& c : params->GetBotColorData())
            if (std::find(colours.begin(), colours.end(), c) == colours.end()) colours.push_back(c);
    const auto& data = design.ControllerData();
    std::vector<std::string> markers{data._playerData._stickmanPos};
    for (const auto& e : data._enemyList) markers.push_back(e._stickmanPos);
    // Colours repeat when they run out: with 4 colours, contestant 4 gets colour 0 again. A
    // skipped marker still uses up its index, so switching one off does not recolour the others.
    for (std::size_t i = 0; i < markers.size(); ++i) {
        GameObject* marker = design.SpawnMarker(markers[i]);
        if (!marker || !marker->ActiveInHierarchy()) continue;
        // These blues stay only when no colour asset was found.
        Color main{0.3f, 0.5f, 1.f, 1.f}, dark{0.15f, 0.25f, 0.6f, 1.f};
        if (!colours.empty()) {
            const auto& c = colours[i % colours.size()];
            main = c->GetMainMaterial().MainColor();
            dark = c->GetDarkMaterial().MainColor();
        }
        engine::Transform& mt = marker->GetTransform();
        GameObject* man = GameObject::Create("Stickman_" + markers[i], &level.GetTransform());
        // The stickman stands 1.4 ahead of the marker along its facing, since the egg takes the
        // marker's own spot.
        man->GetTransform().SetPositionAndRotation(mt.Position() + mt.Forward() * 1.4f, mt.Rotation());
        man->GetTransform().SetLocalScale(Vec3(0.9f));
        auto* fig = man->AddComponent<engine::render::HumanoidFigure>();
        fig->SetSharedMaterials({Lit("Body", main), Lit("Head", Color{1.f, 1.f, 1.f, 1.f})});
        Vec3 back = mt.Position();
        // Shapes are centred on their origin, so the egg is raised by half its height, 1.7 / 2 =
        // 0.85, to rest at the marker's level. The base below is raised by 0.2 / 2 = 0.1 for the
        // same reason.
        Shape(&level, "Egg_" + markers[i], LevelMeshData::Shape::Sphere, {1.3f, 1.7f, 1.3f}, back + Vec3(0, 0.85f, 0),
              {Lit("Egg", main)});
        // The top's material comes first because a cylinder with two slots has its top in slot 0.
        Shape(&level, "EggBase_" + markers[i], LevelMeshData::Shape::Cylinder, {1.7f, 0.2f, 1.7f}, back + Vec3(0, 0.1f, 0),
              {Lit("EggBaseTop", dark), Lit("EggBase", dark)});
    }
}

void Bricks(const LevelDesign& design) {
    GameObject* spots = design.BrickHolderParent();
    if (!spots) return;
    auto top = Lit("BrickTop", Color{1.f, 0.78f, 0.3f, 1.f}), side = Lit("Brick", Color{0.95f, 0.55f, 0.18f, 1.f});
    for (std::size_t i = 0; i < spots->GetTransform().ChildCount(); ++i) {
        GameObject* spot = spots->GetTransform().GetChild(i)->GetGameObject();
        if (spot->GetTransform().ChildCount() > 0) continue;  // a real brick stands there
        // With a height of 0.4 and a centre 0.15 below the spot, the brick reaches from 0.35 below
        // it to 0.05 above. It becomes a child of the spot, not of the holder, so the loop's child
        // count does not change.
        Shape(spot, "Brick", LevelMeshData::Shape::Box, {1.0f, 0.4f, 0.55f}, spot->GetTransform().Position() - Vec3(0, 0.15f, 0),
              {top, side});
    }
}

void PickUps(GameObject& level) {
    for (auto* place : level.GetComponentsInChildren<PickUpPlace>()) {
        GameObject* go = &place->GetGameObject();
        if (go->GetTransform().ChildCount() > 0) continue;  // the real pick-up stands there
        const Vec3 p = go->GetTransform().Position();
        const auto& d = place->_data;
        if (d._kind == "PowerGate") {
            // In the order the template reader uses, 0 and 2 are the adding and multiplying gates,
            // shown green; 1 and 3 subtract and divide, shown red.
            bool good = d._gateType == 0 || d._gateType == 2;
            Color c = good ? Color{0.2f, 0.85f, 0.35f, 0.55f} : Color{0.95f, 0.25f, 0.25f, 0.55f};
            auto panel = engine::render::Material::Create("GatePanel", c, engine::render::ShaderKind::Unlit);
            auto post = Lit("GatePost", Color{0.95f, 0.95f, 0.95f, 1.f});
            Vec3 right = go->GetTransform().Right();
            // Shape sets only a position, so the panel is turned to the place's rotation
            // afterwards. It spans heights 0.2 to 2.0 above the place.
            Shape(go, "Panel", LevelMeshData::Shape::Box, {3.f, 1.8f, 0.15f}, p + Vec3(0, 1.1f, 0), {panel})
                ->GetTransform().SetRotation(go->GetTransform().Rotation());
            // The posts stand along the place's own right axis, so they follow a turned gate.
            // Their inner sides lie at 1.6 - 0.15 = 1.45, just within the panel's edge at 1.5,
            // which leaves no gap.
            for (float s : {-1.6f, 1.6f})
                Shape(go, "Post", LevelMeshData::Shape::Cylinder, {0.3f, 2.2f, 0.3f}, p + right * s + Vec3(0, 1.1f, 0), {post, post});
        } else {
            // The last colour is the fallback, which a KeyItem gets.
            Color c = d._kind == "PowerMagnet" ? Color{0.9f, 0.2f, 0.25f, 1.f}
                      : d._kind == "PowerSpeed" ? Color{0.2f, 0.8f, 1.f, 1.f}
                                                : Color{1.f, 0.82f, 0.2f, 1.f};
            Shape(go, "Pad", LevelMeshData::Shape::Cylinder, {1.6f, 0.12f, 1.6f}, p + Vec3(0, 0.06f, 0),
                  {Lit("PadTop", Color{1.f, 1.f, 1.f, 1.f}), Lit("Pad", c)});
            Shape(go, "Icon", LevelMeshData::Shape::Sphere, {0.8f, 0.8f, 0.8f}, p + Vec3(0, 1.f, 0), {Lit("Icon", c)});
        }
    }
}

/// Frames the whole level from behind the start side, looking down at the arena's direction.
void OverviewCamera(GameObject& level) {
    // The limits start inside out, so the first renderer's bounds replace both.
    Vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    for (auto* r : level.GetComponentsInChildren<engine::render::MeshRenderer>()) {
        engine::render::Bounds b = r->WorldBounds();
        lo = glm::min(lo, b.Min());
        hi = glm::max(hi, b.Max());
    }
    // With no renderer the limits are still inside out; both drop to the origin, which gives the
    // camera a finite place to look at.
    if (lo.x > hi.x) lo = hi = Vec3(0.f);
    Vec3 centre = (lo + hi) * 0.5f;
    float halfWidth = (hi.x - lo.x) * 0.5f + 1.f, depth = hi.z - lo.z;
    GameObject* camGo = GameObject::Create("Overview Camera");
    camGo->SetTag("MainCamera");
    auto* cam = camGo->AddComponent<engine::render::Camera>();
    cam->fieldOfView = 50.f;
    // Portrait: the width decides the distance; the long side of the level runs away from the camera.
    float aspect = 540.f / 960.f;
    float hHalf = std::atan(std::tan(glm::radians(cam->fieldOfView * 0.5f)) * aspect);
    // The larger need wins. A level 18 wide and 60 deep has halfWidth 10, and the half angle's
    // tangent is about 0.262, so the width asks for about 38 and the depth for 57; with the 5%
    // margin the distance is 59.85.
    float dist = std::max(halfWidth / std::tan(hHalf), depth * 0.95f) * 1.05f;
    const float pitch = 52.f;
    Vec3 dir = engine::math::Euler(pitch, 0.f, 0.f) * engine::math::kForward;
    // Aims a tenth of the depth short of the centre, towards lower z.
    Vec3 target = centre + Vec3(0, 0, -depth * 0.1f);
    camGo->GetTransform().SetPosition(target - dir * dist);
    camGo->GetTransform().SetRotation(engine::math::LookRotation(dir));
    // The far plane grows with the distance, so a large level is not cut off at its far end.
    cam->farClipPlane = dist * 4.f;
}

void BuildPreview(int levelNumber) {
    auto params = SO_GameGlobalParameters::Instance();
    auto level = LevelWrapper::GetLevelPrefabFromIndex(levelNumber);
    if (!level) {
        engine::Log::Warning("LevelPreview: no template for level " + std::to_string(levelNumber) + "; showing level 1");
        level = LevelWrapper::GetLevelPrefabFromIndex(1);
    }
    if (!level) {
        engine::Log::Error("LevelPreview: no level template to show");
        return;
    }
    // When level 1 stands in for a missing level, the theme below is still picked by the number
    // that was asked for.
    GameObject* root = engine::Resources::Instantiate(level->ResourcePath());
    if (!root) return;
    // Painted for the saved level number, as the level controller does.
    const GameThemeData* theme = params ? params->GetCurrentTheme(levelNumber) : nullptr;
    if (theme && theme->_themeMapData) LevelBuilder::SetUpMapMaterials(*root, *theme->_themeMapData);
    if (theme) engine::render::RenderSettings::SetSkybox(LevelBuilder::MakeMaterial(theme->_skyBox));
    engine::render::RenderSettings::SetAmbientLight({0.47f, 0.47f, 0.52f, 1.f});

    GameObject* lightGo = GameObject::Create("Directional Light");
    lightGo->GetTransform().SetEulerAngles({58.f, 150.f, 0.f});
    lightGo->AddComponent<engine::render::Light>()->intensity = 0.7f;

    // A level without a LevelDesign gets no contestants or bricks, but its pick-ups and camera are
    // still made.
    if (auto* design = root->GetComponent<LevelDesign>()) {
        Contestants(*root, *design, params.get());
        Bricks(*design);
    }
    PickUps(*root);
    OverviewCamera(*root);
}

/// The level as it is played: set up by its controller under the gameplay camera and started at once.
void BuildPlay(int levelNumber) {
    auto params = SO_GameGlobalParameters::Instance();
    // Written before SetupLevel, because the controller paints the level for the saved number.
    // This changes the progress data itself, and the number stays as asked even if level 1 is
    // loaded instead.
    UserSaveData::UserProgressManager::Instance().Data().LevelIndex = levelNumber;
    auto level = LevelWrapper::GetLevelPrefabFromIndex(levelNumber);
    if (!level) level = LevelWrapper::GetLevelPrefabFromIndex(1);
    if (!level) {
        engine::Log::Error("LevelPlay: no level template to play");
        return;
    }
    GameObject* root = engine::Resources::Instantiate(level->ResourcePath());
    if (!root) return;
    const GameThemeData* theme = params ? params->GetCurrentTheme(levelNumber) : nullptr;
    // Only the sky and light are set here; the map's materials are left to the controller.
    if (theme) engine::render::RenderSettings::SetSkybox(LevelBuilder::MakeMaterial(theme->_skyBox));
    engine::render::RenderSettings::SetAmbientLight({0.47f, 0.47f, 0.52f, 1.f});
    GameObject* lightGo = GameObject::Create("Directional Light");
    lightGo->GetTransform().SetEulerAngles({58.f, 150.f, 0.f});
    lightGo->AddComponent<engine::render::Light>()->intensity = 0.7f;
    if (GameObject* rig = engine::Resources::Instantiate("Prefabs/Gameplay/GameplayCamera"))
        if (engine::Transform* main = rig->GetTransform().Find("Main Camera")) main->GetGameObject()->SetTag("MainCamera");
    auto* controller = root->GetComponent<LevelController>();
    if (!controller) return;
    // Set-up has to be finished before the started event goes out, and the event goes out before
    // the controller starts the level.
    controller->SetupLevel();
    GameEvents::TriggerGameEvent(GameEvents::EventType::OnLevelStarted);
    controller->StartLevel();
}

}  // namespace

// The number is captured by value, so the builder does not depend on this call's parameter still
// being alive.
void LevelPreview::RegisterPlay(int levelNumber) {
    engine::SceneManager::RegisterScene(PLAY_SCENE_NAME, [levelNumber](engine::Scene&) { BuildPlay(levelNumber); });
}

void LevelPreview::Register(int levelNumber) {
    engine::SceneManager::RegisterScene(SCENE_NAME, [levelNumber](engine::Scene&) { BuildPreview(levelNumber); });
}

}  // namespace OrvanGames
