#pragma once
// Whatever a brain steers: the stickman body in the collect phase, the weapon
// in the fight phase.
#include "engine/core/Math.h"

namespace OrvanGames {

class IControllable {
public:
    virtual ~IControllable() = default;
    /// `targetDirection` lies on the ground plane (y 0); its length is the wanted
    /// speed fraction, 0 to 1 (the joystick's deflection, 1 for bots).
    virtual void Move(const engine::Vec3& targetDirection) = 0;
};

}  // namespace OrvanGames
