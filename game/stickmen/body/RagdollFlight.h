#pragma once
// Gives a stickman's ragdoll puppet a hip that flies: while the hip is not
// kinematic, the character root moves ballistically with the hip's velocity
// under gravity and spins with its angular velocity (capped, as a physics
// body's spin is). The brain throws the rider this way when its fighter dies.
#include <memory>

#include "engine/anim/RagdollPuppet.h"
#include "engine/core/Component.h"

namespace OrvanGames {

class RagdollFlight : public engine::Component {
public:
    /// Spin cap in radians per second.
    float maxAngularSpeed = 7.f;
    engine::Vec3 gravity{0.f, -9.81f, 0.f};

    void Awake() override;
    void FixedUpdate() override;

private:
    class Hip;
    std::shared_ptr<Hip> _hip;
};

}  // namespace OrvanGames
