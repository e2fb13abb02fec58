#pragma once
// Registers the level objects' templates: the in-game stickman bodies
// ("Prefabs/Stickman/Character_0" to "_5"), the brick ("Prefabs/Bricks/Brick"),
// the brick spot ("Prefabs/Bricks/BrickHolder") and the pooled pick-up effect
// ("Prefabs/Effects/BrickPickUp"), the egg with its weapon roll
// ("Prefabs/Containers/Egg", "/GunRoll", "/GunChestFrame") and the dinosaur
// fighter with its parts ("Prefabs/Weapons/Weapon_Dinosaur", "/RangeDetector",
// "/Meat").
namespace engine {
class GameObject;
namespace render { class HumanoidFigure; }
}  // namespace engine

namespace OrvanGames {

void InstallObjects();

/// What character `index` wears on the head, following `figure` (the bodies and the shop models share it).
void AddCharacterLook(engine::GameObject& character, engine::render::HumanoidFigure& figure, int index);

/// The template paths registered by InstallObjects.
inline constexpr const char* kBrickTemplate = "Prefabs/Bricks/Brick";
inline constexpr const char* kBrickHolderTemplate = "Prefabs/Bricks/BrickHolder";
inline constexpr const char* kBrickPickUpTemplate = "Prefabs/Effects/BrickPickUp";
inline constexpr int kCharacterCount = 6;

}  // namespace OrvanGames
