#pragma once
// A level template as the designer writes it: one JSON file per level under
// content/LevelData/ ("LevelData/Level_3" is LevelData/Level_3.json, "_type"
// "LevelTemplate"). It holds the level controller's designer values, the spawn
// and arena markers, the stages with their meshes, the pick-up places and the
// brick spots. Validated when it loads: a bad field is logged with the file and
// the field's path and the template reads as missing.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.h"
#include "data/assets/MaterialData.h"

namespace OrvanGames {

class SO_ColorData;
class SO_GunData;
class SO_StickmanData;

/// Designer values of the level controller, read by it when it sets the level up.
struct LevelControllerData {
    /// Bot tuning of `LevelController.LevelData`; the theme fields are chosen at set-up.
    struct LevelData {
        float _botSmart = 0.5f;
        float _botAggressive = 0.5f;
    };
    /// One contestant slot: its spawn marker (by name) and optional skin and colour.
    struct StickmanData {
        std::shared_ptr<const SO_StickmanData> _stickmanData;
        std::shared_ptr<const SO_ColorData> _stickmanColor;
        std::string _stickmanPos;
    };

    LevelData _levelData;
    float _prepareTime = 3.f;
    float _collectTime = 45.f;
    std::vector<std::shared_ptr<const SO_GunData>> _targetPlayerGuns;
    StickmanData _playerData;
    std::vector<StickmanData> _enemyList;
    /// Grid spacing of generated brick spots along world x and world z.
    engine::Vec2 _brickDistance{3.f, 3.f};
    float _distanceAwayFromContainer = 5.f;
    bool _isConvexOn = false;
    std::string _playerBrain = "Prefabs/Brains/PlayerBrain";
    std::string _botBrain = "Prefabs/Brains/BotBrain";
    std::string _brickHolderPrefab = "Prefabs/Bricks/BrickHolder";
};

enum class StageGroundKind { Collect = 0, Fight = 1, NotUse = 2 };

/// One mesh of a stage: a primitive shape with named material slots.
struct LevelMeshData {
    enum class Shape { Box, Ramp, Cylinder, Sphere };
    std::string _name;
    Shape _shape = Shape::Box;
    engine::Vec3 _position{0.f};
    /// Full size (a ramp rises along its local +z to the full height).
    engine::Vec3 _size{1.f};
    float _rotationY = 0.f;
    /// Names of the material slots; a box, ramp or cylinder with two slots has its top in slot 0.
    std::vector<std::string> _slots;
    /// Own materials (obstacles keep theirs); empty for meshes the stage painting colours.
    std::vector<MaterialData> _materials;
    bool _collider = true;
};

struct LevelStageData {
    std::string _name;
    StageGroundKind _groundType = StageGroundKind::Collect;
    bool _active = true;
    /// The first mesh is the stage's ground.
    std::vector<LevelMeshData> _meshes;
    /// Placed under a child tagged "Level_Obstacles".
    std::vector<LevelMeshData> _obstacles;
};

struct LevelMarkerData {
    std::string _name;
    engine::Vec3 _position{0.f};
    float _rotationY = 0.f;
    bool _active = true;
};

/// A place where a pick-up stands: its kind and designer values.
struct LevelPickUpData {
    std::string _kind;  // "KeyItem", "PowerGate", "PowerMagnet" or "PowerSpeed"
    engine::Vec3 _position{0.f};
    float _rotationY = 0.f;
    std::string _itemID;
    int _adRequired = 0;  // NotRequired = 0, Reward = 1
    bool _playerPickOnly = true;
    float _resetTime = 0.f;
    int _gateType = 0;  // Add, Subtract, Mutiply, Divide
    int _amount = 0;
};

class LevelTemplate {
public:
    static constexpr const char* TypeName = "LevelTemplate";

    /// The template at a resource path ("LevelData/Level_3"): shared with the
    /// levels that hold it, read again once none does; nullptr (logged, tried
    /// again next time) when missing or invalid.
    static std::shared_ptr<const LevelTemplate> Load(const std::string& path);
    /// Reads a template from JSON; `file` names it in error messages. nullptr with a log line when invalid.
    static std::shared_ptr<const LevelTemplate> FromJson(const std::string& file, const nlohmann::json& json);
    static void ClearCache();

    const std::string& ResourcePath() const { return _resourcePath; }
    /// The template number of a "LevelData/Level_{n}" path; 0 for any other.
    int TemplateNumber() const;

    /// Marker by name, or nullptr.
    const LevelMarkerData* FindMarker(const std::string& name) const;
    /// Player first, then the bots whose marker is active.
    int ContestantCount() const;

    LevelControllerData _controller;
    std::vector<LevelMarkerData> _spawnMarkers;
    std::vector<engine::Vec3> _fightPositions;
    std::vector<LevelStageData> _stages;
    std::vector<LevelPickUpData> _pickUps;
    std::vector<engine::Vec3> _brickSpots;

private:
    std::string _resourcePath;
};

}  // namespace OrvanGames
