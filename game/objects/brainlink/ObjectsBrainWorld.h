#pragma once
// The objects a brain reaches (its egg, the hatched fighter, the gameplay
// camera, the team paint), offered to the stickmen through their views.
namespace OrvanGames {

class AbstractStickmanLogicController;
class AbstractWeaponController;
class ContainerController;

/// Installs the objects' side of the brains' views (see stickmen/brain/IBrainParts.h).
void InstallBrainWorld();

/// The brain's egg as the level objects know it; nullptr when it has none.
ContainerController* EggOf(const AbstractStickmanLogicController& brain);
/// The fighter the brain took from its egg; nullptr before the unbox.
AbstractWeaponController* FighterOf(const AbstractStickmanLogicController& brain);

}  // namespace OrvanGames
