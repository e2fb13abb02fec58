/*
 * Turns its object a little each frame, in proportion to the frame's length.
 */
#include "app/util/Rotate.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Halvorin {

void Rotate::Update() {
    float dt = engine::Time::DeltaTime();
    if (dt == 0.f) return;
    GetTransform().Rotate(eulerAngles * speed * dt);
}

}  // namespace Halvorin
