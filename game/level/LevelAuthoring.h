#pragma once
// Level authoring on a built level (the level-bricks tool runs these; nothing
// calls them while the game plays): lays brick spots in a grid over the walking
// surfaces of the collect stages with downward sphere casts against the ground.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"

namespace OrvanGames {

class LevelAuthoring {
public:
    /// Destroys every brick spot of the level.
    static void EditorClearBrick(engine::GameObject& level);
    /// Clears the spots, puts every used stage mesh on the ground layer with a
    /// collider, generates spots over each collect stage's ground and paints the
    /// stages. Returns the number of spots made.
    static int EditorSetUpBrick(engine::GameObject& level);
    /// The grid of spots over one mesh; logs "Spawned {0} items.". Returns the count.
    static int GenerateBrickOnMeshes(engine::GameObject& level, engine::render::MeshRenderer& targetMesh);
    /// World positions of the level's active brick spots, in hierarchy order.
    static std::vector<engine::Vec3> BrickSpots(engine::GameObject& level);
};

}  // namespace OrvanGames
