#pragma once
// The level HUD: its templates, which the gameplay screen instantiates.
namespace OrvanGames {

inline constexpr const char* kGameplayHudTemplate = "UI/GameplayHUD";
inline constexpr const char* kDirectionArrowTemplate = "Prefabs/Tutorial/DirectionArrow";
inline constexpr const char* kChestArrowTemplate = "Prefabs/Tutorial/ChestArrow";
inline constexpr const char* kKeyCollectedFxTemplate = "UI/KeyCollectedFx";

void InstallHud();

}  // namespace OrvanGames
