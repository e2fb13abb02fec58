#pragma once
// What the egg and its weapon roll ask of the level being played: the
// weapons its theme offers and the weapon the level forces on the player's
// roll. The level controller installs itself as the current level; without
// one, the first level's theme from the global tuning answers and nothing is
// forced.
#include <memory>
#include <vector>

#include "data/assets/SO_GunData.h"

namespace OrvanGames {

class IFightLevel {
public:
    virtual ~IFightLevel() = default;
    /// The weapons the current level's theme lists (the roll draws from them).
    virtual std::vector<std::shared_ptr<const SO_GunData>> LevelThemeGuns() const = 0;
    /// The weapon the player's roll must end on; empty for a free roll.
    virtual std::shared_ptr<const SO_GunData> TargetPlayerGun() const = 0;

    /// The installed level, or the default answers.
    static const IFightLevel& Current();
    /// Installs `level` (nullptr goes back to the default).
    static void SetCurrent(const IFightLevel* level);
};

}  // namespace OrvanGames
