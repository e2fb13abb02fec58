#pragma once
// The "Gameplay" scene and the end screens over it.
namespace OrvanGames {

/// Registers "Gameplay", "Win", "Lose" and "Result", and hands the ad gate the running level number.
void RegisterGameplayScreens();

/// Starts the level half a second after the screen starts, as the player's
/// HUD does; the scene carries it until the HUD takes over that call.
class GameplayAutoStart;

}  // namespace OrvanGames
