#pragma once
// What the gameplay screen asks of the level in play: set it up once the
// screen has started, start it when the player is ready, and force the
// player's weapon from the debug list.
#include <memory>

namespace OrvanGames {

class SO_GunData;

class ILevelPlay {
public:
    virtual ~ILevelPlay() = default;
    virtual void SetupLevel() = 0;
    virtual void StartLevel() = 0;
    virtual void DEBUG_SetTargetPlayerGun(std::shared_ptr<const SO_GunData> gun) = 0;
};

}  // namespace OrvanGames
