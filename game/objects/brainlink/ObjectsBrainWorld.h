#pragma once
// The objects a brain reaches (its egg, the hatched fighter, the gameplay
// camera, the team paint), offered to the stickmen through their views.
namespace OrvanGames {

/// Installs the objects' side of the brains' views (see stickmen/brain/IBrainParts.h).
void InstallBrainWorld();

}  // namespace OrvanGames
