#pragma once
// Turns a stickman's head toward another stickman that comes near: on a
// trigger entry by an object on the stickman layer more than 2 away, the
// look-at animator takes it as its target. Leaving changes nothing.
#include "engine/anim/LookAtAnimator.h"
#include "engine/core/Component.h"

namespace OrvanGames {

class AutoLookController : public engine::Component {
public:
    engine::Handle<engine::anim::LookAtAnimator> _lookAnimator;

    void Start() override;
    void OnTriggerEnter(engine::physics::Collider& other) override;
    void OnCloned(const engine::CloneMap& map) override { map.Remap(_lookAnimator); }
};

/// Marks a character model as the player's skin; it has no behaviour.
class PlayerSkinController : public engine::Component {};

}  // namespace OrvanGames
