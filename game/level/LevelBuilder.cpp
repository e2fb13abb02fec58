/*
 * Turns level templates into object trees, either directly through Instantiate or through builders
 * registered under each level's resource path; both end in Build. Build fills the root in a fixed
 * order: the design record and controllers first, then stages, markers, pick-ups and brick spots,
 * and the theme paint last, since painting walks the finished stages. LevelDesign on the root is
 * the shared record that later lookups and brick placement go through. Layers, tags and stored
 * slot names set while building tell the painter which meshes to paint and which to leave alone.
 */
#include "level/LevelBuilder.h"

#include <filesystem>
#include <regex>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "data/assets/SO_GameGlobalParameters.h"
#include "data/assets/SO_ThemeMapData.h"
#include "data/events/GameConsts.h"
#include "level/LevelMeshKit.h"
#include "level/LevelPickUps.h"
#include "level/controller/LevelController.h"
#include "level/StageController.h"

namespace OrvanGames {
namespace {

using engine::GameObject;
using engine::Vec3;

GameObject* Child(GameObject& parent, const std::string& name) {
    return GameObject::Create(name, &parent.GetTransform());
}

// The number of materials decides how the mesh is split: with two or more, LevelMeshKit makes
// separate index ranges for the walking surface and the rest; with fewer, one list for everything.
// The ground layer is what the navigation surface added in Build collects from, and obstacles get
// it too because they are built here as well.
GameObject* BuildMesh(GameObject& parent, const LevelMeshData& m, const std::vector<std::shared_ptr<engine::render::Material>>& materials) {
    GameObject* go = Child(parent, m._name);
    go->SetLayer(GameConsts::GROUND_LAYER);
    auto& t = go->GetTransform();
    t.SetLocalPosition(m._position);
    t.SetLocalEulerAngles({0.f, m._rotationY, 0.f});
    int slots = static_cast<int>(materials.size());
    auto mesh = LevelMeshKit::Build(m._shape, m._size, slots);
    auto* r = go->AddComponent<engine::render::MeshRenderer>();
    r->SetMesh(mesh);
    r->SetSharedMaterials(materials);
    if (m._collider) {
        std::vector<Vec3> vertices;
        vertices.reserve(mesh->vertices.size());
        // The collider takes the same vertices and triangles as the visible mesh, in the mesh's
        // own space, so it matches the drawn shape exactly. A mesh with _collider off is only
        // drawn.
        for (const auto& v : mesh->vertices) vertices.push_back(v.position);
        std::vector<int> indices(mesh->indices.begin(), mesh->indices.end());
        go->AddComponent<engine::physics::MeshCollider>()->SetMesh(std::move(vertices), std::move(indices));
    }
    return go;
}

/// Placeholder slot materials until the stage is painted: a neutral grey named after the slot.
std::vector<std::shared_ptr<engine::render::Material>> SlotMaterials(const std::vector<std::string>& slots) {
    std::vector<std::shared_ptr<engine::render::Material>> out;
    for (const auto& s : slots) out.push_back(engine::render::Material::Create(s, {0.75f, 0.75f, 0.75f, 1.f}));
    return out;
}

// Stage meshes are added before the obstacles group, and their order matters: SetUpMapMaterials
// takes the first renderer it meets under a stage as its ground and paints the others as borders
// or glass.
void BuildStage(GameObject& stages, const LevelStageData& s) {
    GameObject* stage = Child(stages, s._name);
    auto* controller = stage->AddComponent<StageController>();
    // The ground type is carried over by its numeric value, so the template's numbering and the
    // enum must stay in step.
    controller->_groundType = static_cast<StageController::GroundType>(s._groundType);
    for (const auto& m : s._meshes) {
        GameObject* go = BuildMesh(*stage, m, SlotMaterials(m._slots));
        go->AddComponent<LevelMeshSlots>()->_slotNames = m._slots;
    }
    if (!s._obstacles.empty()) {
        GameObject* group = Child(*stage, "Obstacles");
        // The painter looks for this tag on a renderer's direct parent, so obstacles must stay
        // immediate children of this group to keep the materials made for them here.
        group->SetTag(LevelBuilder::OBSTACLES_TAG);
        for (const auto& m : s._obstacles) {
            std::vector<std::shared_ptr<engine::render::Material>> own;
            for (const auto& md : m._materials) own.push_back(LevelBuilder::MakeMaterial(md));
            BuildMesh(*group, m, own);
        }
    }
    stage->SetActive(s._active);
}

// Template numbers below 1 use the theme of level 1, so 0 looks up 1 while 7 looks up 7. The
// result is null when the parameters, the theme or its map data are absent, and Build then leaves
// the stages with their grey placeholders. The pointer is borrowed from the theme.
const SO_ThemeMapData* ThemeMapOf(int templateNumber) {
    auto params = SO_GameGlobalParameters::Instance();
    if (!params) return nullptr;
    const GameThemeData* theme = params->GetCurrentTheme(std::max(1, templateNumber));
    return theme && theme->_themeMapData ? theme->_themeMapData.get() : nullptr;
}

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

}  // namespace

// Null means either that the spawns object is gone or that no marker has this name, so callers
// have to check the result.
engine::GameObject* LevelDesign::SpawnMarker(const std::string& name) const {
    GameObject* spawns = _spawns.Get();
    if (!spawns) return nullptr;
    engine::Transform* t = spawns->GetTransform().Find(name);
    return t ? t->GetGameObject() : nullptr;
}

// The active state is not looked at, so markers the template switches off are in the list too.
// Without a spawns object the list is empty.
std::vector<engine::GameObject*> LevelDesign::SpawnMarkers() const {
    std::vector<GameObject*> out;
    if (GameObject* spawns = _spawns.Get())
        for (std::size_t i = 0; i < spawns->GetTransform().ChildCount(); ++i)
            out.push_back(spawns->GetTransform().GetChild(i)->GetGameObject());
    return out;
}

// Shader names match exactly, and anything unknown falls back to Lit: "Unlit" gives Unlit, but
// "unlit" gives Lit. Each call makes a new material, so meshes that should share one must be
// handed the same pointer.
std::shared_ptr<engine::render::Material> LevelBuilder::MakeMaterial(const MaterialData& data) {
    engine::render::ShaderKind kind = engine::render::ShaderKind::Lit;
    if (data._shader == "Unlit") kind = engine::render::ShaderKind::Unlit;
    else if (data._shader == "Fill") kind = engine::render::ShaderKind::Fill;
    else if (data._shader == "Sky") kind = engine::render::ShaderKind::Sky;
    else if (data._shader == "Particle") kind = engine::render::ShaderKind::Particle;
    auto m = std::make_shared<engine::render::Material>(data._name, kind);
    for (const auto& [k, c] : data._colors) m->SetColor(k, c);
    for (const auto& [k, f] : data._floats) m->SetFloat(k, f);
    return m;
}

// Without a template this logs an error and leaves the root with no components or children added.
// Otherwise the root receives LevelDesign before anything else, because the steps below store
// their parent objects in it and PlaceBrickHolder reads it back.
void LevelBuilder::Build(GameObject& root, const std::shared_ptr<const LevelTemplate>& level) {
    if (!level) {
        engine::Log::Error("LevelBuilder: no level template to build '" + root.Name() + "' from");
        return;
    }
    const LevelTemplate& t = *level;
    root.SetTag(LEVEL_TAG);
    auto* design = root.AddComponent<LevelDesign>();
    design->_template = level;
    // The level's root component and its three phases; set up by the gameplay screen.
    auto* controller = root.AddComponent<LevelController>();
    controller->_prepareState.Reset(root.AddComponent<PrepareState>());
    controller->_collectState.Reset(root.AddComponent<CollectState>());
    controller->_fightState.Reset(root.AddComponent<FightState>());
    // The level controller builds the navigation mesh from the ground when it sets the level up.
    root.AddComponent<engine::nav::NavMeshSurface>()->SetCollectLayers(GameConsts::GetGroundLayerMask());

    GameObject* stages = Child(root, "Stages");
    for (const auto& s : t._stages) BuildStage(*stages, s);

    GameObject* spawns = Child(root, "Spawns");
    design->_spawns = spawns;
    for (const auto& m : t._spawnMarkers) {
        GameObject* marker = Child(*spawns, m._name);
        marker->GetTransform().SetLocalPosition(m._position);
        marker->GetTransform().SetLocalEulerAngles({0.f, m._rotationY, 0.f});
        marker->SetActive(m._active);
    }

    GameObject* arena = Child(root, "FightPositions");
    design->_fightPositions = arena;
    for (std::size_t i = 0; i < t._fightPositions.size(); ++i) {
        // Marker names count from 1, so index 0 becomes "FightPos_1". The layer set below makes
        // SetUpMapMaterials skip renderers on the marker or directly under it.
        GameObject* marker = Child(*arena, "FightPos_" + std::to_string(i + 1));
        marker->SetLayer(ARENA_MARKER_LAYER);
        marker->GetTransform().SetLocalPosition(t._fightPositions[i]);
    }

    GameObject* pickUps = Child(root, "PickUps");
    for (std::size_t i = 0; i < t._pickUps.size(); ++i) {
        const auto& p = t._pickUps[i];
        // The number runs over all pick-ups and not per kind: the third entry ends in "_3" even if
        // it is the first of its kind.
        GameObject* place = Child(*pickUps, p._kind + "_" + std::to_string(i + 1));
        place->GetTransform().SetLocalPosition(p._position);
        place->GetTransform().SetLocalEulerAngles({0.f, p._rotationY, 0.f});
        auto* record = place->AddComponent<PickUpPlace>();
        // Place gets nothing but the record, so the data has to be in it before the call.
        record->_data = p;
        LevelPickUps::Place(*record);
    }

    // Set before the loop, since PlaceBrickHolder asks the design for this parent and would
    // otherwise hang the spots straight under the root.
    design->_brickHolder = Child(root, "BrickHolders");
    for (const auto& spot : t._brickSpots) PlaceBrickHolder(root, spot);

    if (const SO_ThemeMapData* map = ThemeMapOf(t.TemplateNumber())) SetUpMapMaterials(root, *map);
    else engine::Log::Warning("LevelBuilder: no theme map materials for '" + root.Name() + "'; stages stay unpainted");
}

// The root is named after the last part of the resource path: "LevelData/Level_12" has its slash
// at index 9, so the name starts at 10 and reads "Level_12". A null template or an empty path
// gives "Level". A null template still returns a root, a bare one, so a non-null result does not
// prove that a level was built.
engine::GameObject* LevelBuilder::Instantiate(const std::shared_ptr<const LevelTemplate>& level, engine::Transform* parent) {
    std::string name = "Level";
    if (level && !level->ResourcePath().empty()) {
        auto slash = level->ResourcePath().find_last_of('/');
        name = level->ResourcePath().substr(slash == std::string::npos ? 0 : slash + 1);
    }
    // Held until the function returns, so both the creation of the root and the whole of Build run
    // inside it.
    engine::Engine::ConstructionScope scope;
    GameObject* root = GameObject::Create(name, parent);
    Build(*root, level);
    return root;
}

// Only names that match in full are registered: "Level_12.json" becomes "LevelData/Level_12",
// while "Level_12.json.tmp", the name LevelBricks writes to first, is passed over.
void LevelBuilder::RegisterLevelTemplates() {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(engine::Resources::ContentRoot()) / "LevelData";
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        engine::Log::Warning("LevelBuilder: no level folder at " + dir.string());
        return;
    }
    static const std::regex kName(R"(Level_([0-9]+)\.json)");
    for (const auto& e : fs::directory_iterator(dir, ec)) {
        std::string file = e.path().filename().string();
        if (!std::regex_match(file, kName)) continue;
        std::string path = "LevelData/" + e.path().stem().string();
        // The level file is loaded when the template is instantiated, not here, so registering
        // stays cheap. The path is captured by value because the callback outlives this loop.
        engine::Resources::RegisterTemplate(path, [path](GameObject& root) { Build(root, LevelTemplate::Load(path)); });
    }
}

// The position is in world space, matching what LevelAuthoring::BrickSpots reports and LevelBricks
// saves. A level without a design record or holder still works: the spot then goes directly under
// the level.
engine::GameObject* LevelBuilder::PlaceBrickHolder(GameObject& level, const Vec3& position) {
    auto* design = level.GetComponent<LevelDesign>();
    GameObject* parent = design ? design->BrickHolderParent() : nullptr;
    if (!parent) parent = &level;
    // ControllerData reads through the template pointer without a check, so Template() has to be
    // tested first.
    const std::string prefab =
        design && design->Template() ? design->ControllerData()._brickHolderPrefab : std::string("Prefabs/Bricks/BrickHolder");
    GameObject* spot = nullptr;
    if (engine::Resources::HasTemplate(prefab)) spot = engine::Resources::Instantiate(prefab, &parent->GetTransform());
    // Reached when no template is registered under the name and also when instantiating it gave
    // nothing, so there is a spot in both cases.
    if (!spot) spot = GameObject::Create("BrickHolder", &parent->GetTransform());
    spot->GetTransform().SetPosition(position);
    // The identity rotation is set in world space, so a turned parent or prefab does not tilt the
    // spot.
    spot->GetTransform().SetRotation(engine::Quat(1, 0, 0, 0));
    return spot;
}

// The six materials are made once per call and shared by all the stages painted. Stages marked
// NotUse are skipped and keep the materials they have.
void LevelBuilder::SetUpMapMaterials(GameObject& level, const SO_ThemeMapData& map) {
    auto mainM = MakeMaterial(map.GetMapMainMaterial()), sideM = MakeMaterial(map.GetMapSideMaterial());
    auto fightM = MakeMaterial(map.GetMapFightMaterial()), glassM = MakeMaterial(map.GetGlassSMaterial());
    auto borderM = MakeMaterial(map.GetBorderMaterial()), borderFightM = MakeMaterial(map.GetBorderFightMaterial());
    for (auto* stage : level.GetComponentsInChildren<StageController>()) {
        if (stage->StageGroundType() == StageController::GroundType::NotUse) continue;
        const bool fight = stage->StageGroundType() == StageController::GroundType::Fight;
        bool first = true;
        for (auto* r : stage->GetGameObject().GetComponentsInChildren<engine::render::MeshRenderer>()) {
            GameObject& go = r->GetGameObject();
            engine::Transform* parentT = go.GetTransform().Parent();
            GameObject* parent = parentT ? parentT->GetGameObject() : nullptr;
            if (go.Layer() == ARENA_MARKER_LAYER || (parent && parent->Layer() == ARENA_MARKER_LAYER)) continue;
            // Ground is the first renderer of the stage that is not an arena marker. The flag is
            // used up before the obstacle and fence checks, so those checks do not pass the ground
            // role on to a later mesh.
            const bool ground = first;
            first = false;
            if (!ground && parent && parent->CompareTag(OBSTACLES_TAG)) continue;  // obstacles keep their own look
            if (r->GetComponent<HighFenceCollider>()) continue;
            const auto* slots = go.GetComponent<LevelMeshSlots>();
            std::vector<std::shared_ptr<engine::render::Material>> out(r->MaterialCount());
            for (std::size_t i = 0; i < out.size(); ++i) {
                const auto& current = r->SharedMaterials()[i];
                // The stored slot name wins over the current material's name, because after one
                // painting the material carries the name of a map material and no longer that of
                // the slot.
                std::string slot = slots && i < slots->_slotNames.size() ? slots->_slotNames[i]
                                   : current ? current->Name() : std::string();
                if (ground) {
                    // A fight stage's ground gets one material in every slot. On other stages a
                    // slot such as "TopSurface" gets the main material and "Wall" the side one,
                    // but a mesh with "platform" in its name is painted main throughout. Both
                    // tests are case-sensitive.
                    if (fight) out[i] = fightM;
                    else out[i] = Contains(slot, "Surface") || Contains(go.Name(), "platform") ? mainM : sideM;
                } else {
                    out[i] = Contains(slot, "Border") ? (fight ? borderFightM : borderM) : glassM;
                }
            }
            r->SetSharedMaterials(std::move(out));
        }
    }
}

}  // namespace OrvanGames
