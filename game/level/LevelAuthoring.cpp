/*
 * Lays out the brick spots of a built level and reads them back. EditorSetUpBrick clears the old
 * spots, turns the meshes of each used stage into ground with colliders, then has
 * GenerateBrickOnMeshes cover one mesh per collect stage and finally applies the theme's
 * materials. Colliders and layers must come before the covering, because it finds the surface with
 * physics sweeps masked to the ground. LevelDesign supplies the spacing, the spawn markers and the
 * parent whose children BrickSpots lists.
 */
#include "level/LevelAuthoring.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "data/assets/SO_GameGlobalParameters.h"
#include "data/assets/SO_ThemeMapData.h"
#include "data/events/GameConsts.h"
#include "level/LevelBuilder.h"
#include "level/StageController.h"

namespace OrvanGames {
namespace {

using engine::GameObject;
using engine::Vec3;

/// The stage's meshes as the painting gathers them: layer-2 meshes and children of layer-2 objects left out.
std::vector<engine::render::MeshRenderer*> StageMeshes(StageController& stage) {
    std::vector<engine::render::MeshRenderer*> out;
    for (auto* r : stage.GetGameObject().GetComponentsInChildren<engine::render::MeshRenderer>()) {
        GameObject& go = r->GetGameObject();
        // Only the direct parent is checked, so a mesh two levels below a marker object is still
        // gathered.
        engine::Transform* p = go.GetTransform().Parent();
        if (go.Layer() == LevelBuilder::ARENA_MARKER_LAYER ||
            (p && p->GetGameObject()->Layer() == LevelBuilder::ARENA_MARKER_LAYER))
            continue;
        // High fences stay out, so they are neither moved to the ground layer nor picked as the
        // mesh to cover.
        if (go.GetComponent<HighFenceCollider>()) continue;
        out.push_back(r);
    }
    return out;
}

}  // namespace

void LevelAuthoring::EditorClearBrick(GameObject& level) {
    auto* design = level.GetComponent<LevelDesign>();
    // Spots are gathered first and destroyed afterwards, so neither walk runs over a hierarchy
    // that is changing.
    std::vector<GameObject*> spots;
    if (GameObject* parent = design ? design->BrickHolderParent() : nullptr)
        for (std::size_t i = 0; i < parent->GetTransform().ChildCount(); ++i)
            spots.push_back(parent->GetTransform().GetChild(i)->GetGameObject());
    level.VisitDepthFirst([&](const GameObject& go) {
        if (go.Name() == "BrickHolder" && go.ActiveSelf()) spots.push_back(const_cast<GameObject*>(&go));
        return true;
    });
    // Destroy switches each off at once, so nothing below counts it as a spot any more.
    for (auto* s : spots)
        if (!s->IsDestroyPending()) engine::Destroy(s);
}

int LevelAuthoring::EditorSetUpBrick(GameObject& level) {
    EditorClearBrick(level);
    auto* design = level.GetComponent<LevelDesign>();
    int made = 0;
    for (auto* stage : level.GetComponentsInChildren<StageController>()) {
        if (stage->StageGroundType() == StageController::GroundType::NotUse) continue;
        // The order matters: all these meshes become ground, but bricks are laid only on the first
        // one of a collect stage.
        auto meshes = StageMeshes(*stage);
        for (auto* r : meshes) {
            GameObject& go = r->GetGameObject();
            go.SetLayer(GameConsts::GROUND_LAYER);
            // An existing collider is kept, so running the setup again does not stack a second one
            // on the same object.
            if (!go.GetComponent<engine::physics::Collider>() && r->mesh) {
                std::vector<Vec3> v;
                for (const auto& mv : r->mesh->vertices) v.push_back(mv.position);
                std::vector<int> idx(r->mesh->indices.begin(), r->mesh->indices.end());
                go.AddComponent<engine::physics::MeshCollider>()->SetMesh(std::move(v), std::move(idx));
            }
        }
        // The engine's mesh colliders are always exact triangle meshes; `_isConvexOn` has nothing to switch.
        if (!meshes.empty() && stage->StageGroundType() == StageController::GroundType::Collect)
            made += GenerateBrickOnMeshes(level, *meshes.front());
    }
    if (auto params = SO_GameGlobalParameters::Instance()) {
        // A level without a template uses theme number 1, and the call below raises any smaller
        // number to 1.
        int number = design && design->Template() ? design->Template()->TemplateNumber() : 1;
        if (const auto* theme = params->GetCurrentTheme(std::max(1, number)); theme && theme->_themeMapData)
            LevelBuilder::SetUpMapMaterials(level, *theme->_themeMapData);
    }
    return made;
}

int LevelAuthoring::GenerateBrickOnMeshes(GameObject& level, engine::render::MeshRenderer& target) {
    auto* design = level.GetComponent<LevelDesign>();
    if (!design || !design->Template() || !target.mesh) {
        engine::Log::Error("GenerateBrickOnMeshes: '" + level.Name() + "' is not a built level with a mesh to cover");
        return 0;
    }
    const LevelControllerData& c = design->ControllerData();
    const engine::Vec2 step = c._brickDistance;
    // The template refuses such spacings; without this guard the walk below would never end.
    if (!(step.x > 0.f) || !(step.y > 0.f)) {
        engine::Log::Error("GenerateBrickOnMeshes: _brickDistance must be above 0");
        return 0;
    }
    const engine::render::Bounds& b = target.mesh->GetBounds();
    engine::Transform& t = target.GetTransform();
    const Vec3 p = t.Position(), k = t.LossyScale();
    // World box from the mesh bounds, for an unrotated mesh with positive scale. Position 10,
    // centre 0, half size 5 and scale 2 give x from 0 to 20.
    const float xMin = p.x + (b.center.x - b.extents.x) * k.x, xMax = p.x + (b.center.x + b.extents.x) * k.x;
    const float zMin = p.z + (b.center.z - b.extents.z) * k.z, zMax = p.z + (b.center.z + b.extents.z) * k.z;
    const float yTop = p.y + (b.center.y + b.extents.y) * k.y;

    // Places to keep free of bricks: the player's marker whenever it exists, an enemy's only while
    // it is active in the level.
    std::vector<Vec3> spawnPoints;
    if (GameObject* player = design->SpawnMarker(c._playerData._stickmanPos))
        spawnPoints.push_back(player->GetTransform().Position());
    for (const auto& slot : c._enemyList)
        if (GameObject* m = design->SpawnMarker(slot._stickmanPos); m && m->ActiveInHierarchy())
            spawnPoints.push_back(m->GetTransform().Position());

    int count = 0;
    // One step stays free along every edge: from 0 to 10 with a step of 2, bricks are tried at 2,
    // 4, 6 and 8. A mesh narrower than two steps gets none.
    for (float x = xMin + step.x; x <= xMax - step.x; x += step.x) {
        for (float z = zMin + step.y; z <= zMax - step.y; z += step.y) {
            // The sphere of radius 2 starts 5 above the top, so it meets a flat top after 3 units.
            // Its travel of 6 lets it reach 3 below the top, and the height check then drops such
            // low hits.
            engine::physics::RaycastHit hit;
            if (!engine::physics::Physics::SphereCast({x, yTop + 5.f, z}, 2.f, {0, -1, 0}, hit, 6.f,
                                             static_cast<engine::physics::LayerMask>(GameConsts::GetGroundLayerMask())))
                continue;
            // A hair of tolerance below the top: the sweep lands on the surface up to rounding.
            if (hit.point.y < yTop - 0.01f || hit.point.y > yTop + 0.5f) continue;
            // Another ground object at the same height passes the height check, but its surface is
            // not the one being covered.
            if (hit.gameObject != &target.GetGameObject()) continue;
            bool nearSpawn = false;
            // Measured in all three axes from the surface point. A spot exactly at the limit is
            // kept, since only smaller distances count as near.
            for (const Vec3& s : spawnPoints) nearSpawn = nearSpawn || glm::distance(s, hit.point) < c._distanceAwayFromContainer;
            if (nearSpawn) continue;
            LevelBuilder::PlaceBrickHolder(level, hit.point + Vec3(0.f, 0.35f, 0.f));
            ++count;
        }
    }
    engine::Log::Info("Spawned " + std::to_string(count) + " items.");
    return count;
}

// World positions of the spots under the holder parent, in child order. Inactive spots and those
// waiting to be destroyed are left out, so a call right after clearing does not return the old
// ones.
std::vector<Vec3> LevelAuthoring::BrickSpots(GameObject& level) {
    std::vector<Vec3> out;
    auto* design = level.GetComponent<LevelDesign>();
    GameObject* parent = design ? design->BrickHolderParent() : nullptr;
    if (!parent) return out;
    for (std::size_t i = 0; i < parent->GetTransform().ChildCount(); ++i) {
        GameObject* s = parent->GetTransform().GetChild(i)->GetGameObject();
        if (s->ActiveSelf() && !s->IsDestroyPending()) out.push_back(s->GetTransform().Position());
    }
    return out;
}

}  // namespace OrvanGames
