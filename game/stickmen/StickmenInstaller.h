#pragma once
// Registers the stickmen's templates: the player and bot brains (the player's
// with its joystick canvas), the name tag with its crown and the fly effect
// of the jump to the arena.
namespace OrvanGames {

inline constexpr const char* kPlayerBrainTemplate = "Prefabs/Brains/PlayerBrain";
inline constexpr const char* kBotBrainTemplate = "Prefabs/Brains/BotBrain";
inline constexpr const char* kNameTagTemplate = "Prefabs/UI/NameTag";
inline constexpr const char* kFlyToArenaFxTemplate = "Prefabs/Effects/FlyToArena";

void InstallStickmen();

}  // namespace OrvanGames
