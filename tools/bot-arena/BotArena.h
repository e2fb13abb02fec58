#pragma once
// A shipped level with its contestants, set up the way the level controller
// does it, for watching and measuring the bots before that controller runs
// the level: the level built and painted, its navigation mesh, the player's
// brain and a bot brain at every active bot marker (each with its body and
// egg), and the bots' level queries answered from the built level. Used by
// the bot scene in the window, the bot tests and the bot benchmark.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "level/LevelBuilder.h"
#include "stickmen/ai/IBotLevel.h"
#include "stickmen/brain/AbstractStickmanLogicController.h"
#include "stickmen/brain/BotController.h"

namespace OrvanGames {
class BrickHolder;
}

namespace botarena {

/// The bots' level queries, read from a built level and its brains.
class DesignBotLevel final : public OrvanGames::SceneBotLevel {
public:
    engine::Handle<OrvanGames::LevelDesign> design;
    std::vector<engine::Handle<OrvanGames::AbstractStickmanLogicController>> brains;
    /// The level's brick spots, gathered once at set-up as the level controller does.
    std::vector<engine::Handle<OrvanGames::BrickHolder>> brickHolders;

    float BotSmart() const override;
    float BotAggressive() const override;
    std::vector<engine::Vec3> GetAvailableBrickList(const OrvanGames::AbstractStickmanLogicController*) const override;
    std::vector<OrvanGames::AbstractStickmanLogicController*> GetOtherAvailableStickman(
        const OrvanGames::AbstractStickmanLogicController* requesting) const override;
    OrvanGames::AbstractStickmanLogicController* GetPlayerBrain() const override;
    float GetWeaponRange(const OrvanGames::AbstractStickmanLogicController& brain) const override;
};

class BotArena {
public:
    /// Installs the game's templates once per engine (call after the engine exists).
    static void InstallTemplates();

    BotArena() = default;
    ~BotArena();
    BotArena(const BotArena&) = delete;
    BotArena& operator=(const BotArena&) = delete;

    /// Builds template `templateNumber` ("LevelData/Level_{n}") with its contestants; false with
    /// `error` set when the level, its navigation mesh or a contestant cannot be made.
    bool Build(int templateNumber, std::string& error);
    /// The collect phase begins: name tags, then every brain collects.
    void StartCollect();
    /// The collect phase is over: every brain parks at its egg.
    void PrepareForFight();

    OrvanGames::LevelDesign* Design() const { return _level.design.Get(); }
    engine::GameObject* Root() const { return _root.Get(); }
    OrvanGames::AbstractStickmanLogicController* Player() const;
    std::vector<OrvanGames::BotController*> Bots() const;
    float CollectTime() const;
    /// The bricks fed into `brain`'s egg so far.
    static int EggBricks(const OrvanGames::AbstractStickmanLogicController& brain);

private:
    OrvanGames::AbstractStickmanLogicController* Spawn(const std::string& templ, const std::string& id,
                                                       engine::GameObject& marker,
                                                       std::shared_ptr<const OrvanGames::SO_StickmanData> skin,
                                                       std::shared_ptr<const OrvanGames::SO_ColorData> colour,
                                                       std::shared_ptr<const OrvanGames::SO_ThemeData> theme,
                                                       bool isPlayer);
    DesignBotLevel _level;
    engine::Handle<engine::GameObject> _root;
};

}  // namespace botarena
