/*
 * Each update reads the animator's state and flags and the parent body's brick count, and hands
 * the figure a matching pose function and stride speed.
 */
#include "stickmen/body/StickmanFigureDriver.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "stickmen/body/StickmanController.h"
#include "stickmen/body/StickmanPoses.h"

namespace OrvanGames {

void StickmanFigureDriver::Update() {
    engine::render::HumanoidFigure* figure = _figure.Get();
    engine::anim::Animator* anim = _animator.Get();
    if (!figure || !anim) return;
    const std::string& state = anim->CurrentStateName();
    auto* body = GetComponentInParent<StickmanController>();
    const bool carrying = body && body->GetNumberOfBrickLeft() > 0;
    // _posed forces the first assignment even if state and stack already equal the initial fields.
    if (!_posed || state != _shownState || carrying != _shownCarrying) {
        figure->pose = StickmanPoses::For(state, carrying);
        _shownState = state;
        _shownCarrying = carrying;
        _posed = true;
    }
    // A speed boost can push "Speed" above 1, hence the clamp.
    figure->moveSpeed = anim->GetBool("IsRunning") ? std::clamp(anim->GetFloat("Speed"), 0.f, 1.f) : 0.f;
}

void StickmanFigureDriver::OnCloned(const engine::CloneMap& map) {
    map.Remap(_figure);
    map.Remap(_animator);
}

}  // namespace OrvanGames
