#pragma once
// The egg and its weapon roll as object templates.
namespace OrvanGames {

inline constexpr const char* kEggTemplate = "Prefabs/Containers/Egg";
/// The roll above an egg: window, icon background and the first slot frame.
inline constexpr const char* kGunRollTemplate = "Prefabs/Containers/GunRoll";
/// One slot frame of the roll (an icon).
inline constexpr const char* kGunChestFrameTemplate = "Prefabs/Containers/GunChestFrame";

void RegisterContainerTemplates();

}  // namespace OrvanGames
