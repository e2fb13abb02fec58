#pragma once
// A pooled bullet (or flame puff, or grenade): flies straight a little past
// the gun's range and shows a hit effect where it strikes. It kills nothing;
// the gun's volley decides that.
#include <string>

#include "engine/core/Component.h"

namespace OrvanGames {

class BulletController : public engine::Component {
public:
    float _flySpeed = 60.f;
    /// Hit-effect template (pooled); empty shows nothing.
    std::string _hitPrefab;
    bool _isHitFxAttachedToTarget = false;
    /// The fighter that fired it: its own body and triggers never stop the bullet.
    engine::Handle<engine::GameObject> _shooter;

    /// Flies `distance` to 1.2 x `distance` along the bullet's forward, then goes back to the pool.
    void Shoot(float distance);

    void OnTriggerEnter(engine::physics::Collider& other) override;

private:
    // A bullet strikes once per flight; the pool resets it on the next spawn.
    bool _struck = false;
};

}  // namespace OrvanGames
