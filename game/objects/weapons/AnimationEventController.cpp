/*
 * Ties the event name carried by a clip to TriggerOnShoot, so that the playing clip ends up
 * raising OnShoot.
 */
#include "objects/weapons/AnimationEventController.h"

#include "engine/anim/MethodRegistry.h"

namespace OrvanGames {

void AnimationEventController::RegisterEvents() {
    engine::anim::MethodRegistry::Register<AnimationEventController>("TriggerOnShoot",
                                                                     &AnimationEventController::TriggerOnShoot);
}

}  // namespace OrvanGames
