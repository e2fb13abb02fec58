#pragma once
// Poses the dinosaur's body parts from its animator: legs stride with
// "SpeedMove", the head lunges and the jaw snaps in the attack state, the
// legs tuck in while it jumps, and a dead dinosaur keels over on its side.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"

namespace OrvanGames {

class AbstractWeaponController;

class DinosaurFigure : public engine::Component {
public:
    engine::Handle<engine::anim::Animator> _animator;
    engine::Handle<AbstractWeaponController> _weapon;
    engine::Handle<engine::GameObject> _body, _head, _jaw, _tail, _legLeft, _legRight;
    void LateUpdate() override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    float _walkPhase = 0;
    float _clock = 0;
    float _fall = 0;
};

}  // namespace OrvanGames
