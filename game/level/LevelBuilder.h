#pragma once
// Builds a level template into the scene: stages with their meshes on the
// ground layer with colliders, painted with a theme's map materials; spawn
// markers; the arena markers on layer 2; pick-up places; brick spots. One
// builder serves every "LevelData/Level_{n}" template path.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "level/LevelTemplate.h"

namespace engine {
namespace render { class Material; }
}

namespace OrvanGames {

class SO_ThemeMapData;
struct MaterialData;

/// On a built level's root: the template it came from and its named parts.
class LevelDesign : public engine::Component {
public:
    const std::shared_ptr<const LevelTemplate>& Template() const { return _template; }
    const LevelControllerData& ControllerData() const { return _template->_controller; }
    /// Parent of the arena markers (`_fightPositions`).
    engine::GameObject* FightPositions() const { return _fightPositions.Get(); }
    /// Parent of the brick spots (`_brickHolder`).
    engine::GameObject* BrickHolderParent() const { return _brickHolder.Get(); }
    engine::GameObject* SpawnMarker(const std::string& name) const;
    /// Every spawn marker, in template order.
    std::vector<engine::GameObject*> SpawnMarkers() const;

    std::shared_ptr<const LevelTemplate> _template;
    engine::Handle<engine::GameObject> _fightPositions;
    engine::Handle<engine::GameObject> _brickHolder;
    engine::Handle<engine::GameObject> _spawns;
};

/// A place where a pick-up stands, with its designer values; the pick-up
/// itself is put there by the level objects.
class PickUpPlace : public engine::Component {
public:
    LevelPickUpData _data;
};

/// The designer's slot names of a painted mesh, so painting again (another
/// theme) still knows which slot is a walking surface or a border.
class LevelMeshSlots : public engine::Component {
public:
    std::vector<std::string> _slotNames;
};

class LevelBuilder {
public:
    static constexpr int ARENA_MARKER_LAYER = 2;
    static constexpr const char* LEVEL_TAG = "Level";
    static constexpr const char* OBSTACLES_TAG = "Level_Obstacles";

    /// Registers the builder under the path of every level file in content/LevelData/.
    static void RegisterLevelTemplates();
    /// Builds `level` under `root` and paints it with the theme of its template number.
    static void Build(engine::GameObject& root, const std::shared_ptr<const LevelTemplate>& level);
    /// A new root object with the level built under it (for templates read from any file).
    static engine::GameObject* Instantiate(const std::shared_ptr<const LevelTemplate>& level,
                                           engine::Transform* parent = nullptr);

    /// Paints every used stage with the map materials (the level controller repaints for its theme).
    static void SetUpMapMaterials(engine::GameObject& level, const SO_ThemeMapData& map);
    /// A brick spot at `position` under the level's brick-spot parent: the brick-spot
    /// template when one is registered, else an empty object "BrickHolder".
    static engine::GameObject* PlaceBrickHolder(engine::GameObject& level, const engine::Vec3& position);

    static std::shared_ptr<engine::render::Material> MakeMaterial(const MaterialData& data);
};

}  // namespace OrvanGames
