#pragma once
// What the bots ask of the level they play on: the level's bot tuning, the
// bricks ready to pick, random walkable points, the rivals still in play and
// the player's brain, and how far a fighter strikes. The level controller
// installs itself as the current level; without one, SceneBotLevel answers
// from the built level in the open scenes (the root tagged "Level", its
// brains and its bricks).
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

namespace OrvanGames {

class AbstractStickmanLogicController;

class IBotLevel {
public:
    virtual ~IBotLevel() = default;
    /// The level's bot smartness and aggressiveness (`_levelData._botSmart`, `_botAggressive`), 0 to 1.
    virtual float BotSmart() const = 0;
    virtual float BotAggressive() const = 0;
    /// Positions of the bricks ready to pick, in spot order; `requesting` is not used.
    virtual std::vector<engine::Vec3> GetAvailableBrickList(const AbstractStickmanLogicController* requesting) const = 0;
    /// A random point within 10 of `startPos` on the ground plane, snapped to the navigation
    /// mesh within 25; the raw point when the mesh is not that near.
    virtual engine::Vec3 GetRandomPositionOnMap(const engine::Vec3& startPos) const = 0;
    /// The level's active brains except `requesting`, in level order.
    virtual std::vector<AbstractStickmanLogicController*> GetOtherAvailableStickman(
        const AbstractStickmanLogicController* requesting) const = 0;
    /// The player's brain; nullptr when there is none.
    virtual AbstractStickmanLogicController* GetPlayerBrain() const = 0;
    /// How far `brain`'s fighter strikes in the world; 0 without a fighter.
    virtual float GetWeaponRange(const AbstractStickmanLogicController& brain) const = 0;

    /// The installed level, or the scene default.
    static const IBotLevel& Current();
    /// Installs `level` (nullptr goes back to the default). The installer clears it before it goes.
    static void SetCurrent(const IBotLevel* level);
};

/// The default answers, read from the open scenes each time they are asked.
class SceneBotLevel : public IBotLevel {
public:
    /// The level template's defaults, since the tuning lives with the level controller.
    float BotSmart() const override { return 0.5f; }
    float BotAggressive() const override { return 0.5f; }
    std::vector<engine::Vec3> GetAvailableBrickList(const AbstractStickmanLogicController* requesting) const override;
    engine::Vec3 GetRandomPositionOnMap(const engine::Vec3& startPos) const override;
    std::vector<AbstractStickmanLogicController*> GetOtherAvailableStickman(
        const AbstractStickmanLogicController* requesting) const override;
    AbstractStickmanLogicController* GetPlayerBrain() const override;
    /// A fighter's default reach (5 x its scale x 0.5): the fighters live above the stickmen.
    float GetWeaponRange(const AbstractStickmanLogicController& brain) const override;

protected:
    /// The built level's root (tagged "Level"); nullptr when none is open.
    static engine::GameObject* LevelRoot();
    /// Every brain of the level (or of the open scenes without one), in hierarchy order.
    static std::vector<AbstractStickmanLogicController*> Brains();
};

}  // namespace OrvanGames
