#pragma once
// The fighters' shared parts and the dinosaur as object templates.
namespace OrvanGames {

inline constexpr const char* kDinosaurTemplate = "Prefabs/Weapons/Weapon_Dinosaur";
/// The range trigger (a sphere of radius 0.5 before scaling) with its ring.
inline constexpr const char* kRangeDetectorTemplate = "Prefabs/Weapons/RangeDetector";
inline constexpr const char* kMeatTemplate = "Prefabs/Weapons/Meat";

void RegisterWeaponTemplates();

}  // namespace OrvanGames
