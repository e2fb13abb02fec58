#pragma once
// What the stickmen ask of the level they run on: the nearest walkable point
// and the theme's brick template. The level controller installs itself as the
// current level; without one, the navigation meshes in use and the first
// theme's brick answer.
#include <string>

#include "engine/core/Math.h"

namespace OrvanGames {

class IStickmanLevel {
public:
    virtual ~IStickmanLevel() = default;
    /// The nearest navigation-mesh point within 25 units; `position` itself when there is none.
    virtual engine::Vec3 GetClosetNavMeshPos(const engine::Vec3& position) const = 0;
    /// Resource path of the current theme's brick template.
    virtual std::string GetLevelBrickPrefab() const = 0;

    /// The installed level, or the default answers.
    static const IStickmanLevel& Current();
    /// Installs `level` (nullptr goes back to the default). The installer clears it before it goes.
    static void SetCurrent(const IStickmanLevel* level);
};

}  // namespace OrvanGames
