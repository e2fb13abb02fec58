#pragma once
// Spins its object at a constant rate (game time, so it stops while paused).
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Halvorin {

class Rotate : public engine::Component {
public:
    float speed = 1.f;
    /// Degrees per second before `speed`, about the object's own axes.
    engine::Vec3 eulerAngles{0.f};

    void Update() override;
};

}  // namespace Halvorin
