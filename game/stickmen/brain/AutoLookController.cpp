/*
 * Finds the look-at animator when none was assigned, then retargets it on trigger entries, keeping
 * the last accepted stickman as the target.
 */
#include "stickmen/brain/AutoLookController.h"

#include "data/events/GameConsts.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"

namespace OrvanGames {

void AutoLookController::Start() {
    if (!_lookAnimator) _lookAnimator.Reset(GetComponentInChildren<engine::anim::LookAtAnimator>(true));
}

void AutoLookController::OnTriggerEnter(engine::physics::Collider& other) {
    engine::GameObject& go = other.GetGameObject();
    if (go.Layer() != GameConsts::STICKMAN_LAYER || !_lookAnimator) return;
    // Measured between the two origins, height included; an entry at exactly 2 or nearer keeps the
    // previous target.
    if (glm::distance(GetTransform().Position(), go.GetTransform().Position()) > 2.f)
        _lookAnimator->SetTarget(&go.GetTransform());
}

}  // namespace OrvanGames
