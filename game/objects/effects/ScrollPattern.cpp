/*
 * Shifts a UI image's texture window a little each frame, at a rate independent of the frame rate.
 */
#include "objects/effects/ScrollPattern.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace OrvanGames {

void ScrollPattern::Awake() {
    if (!rawImage) rawImage.Reset(GetComponent<engine::ui::RawImage>());
}

void ScrollPattern::Update() {
    engine::ui::RawImage* img = rawImage.Get();
    if (!img) return;
    const float dt = engine::Time::DeltaTime();
    // With xSpeed 0.5, two seconds take 1.0 off x.
    img->uvRect.x -= xSpeed * dt;
    img->uvRect.y -= ySpeed * dt;
}

}  // namespace OrvanGames
