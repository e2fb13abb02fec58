#pragma once
// Moves, turns or scales a decorative object back and forth around where it
// started, or continuously.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace OrvanGames {

class AutoMovement : public engine::Component {
public:
    enum class MovementType { BackForth = 0, Continuous = 1 };
    enum class MovementTransform { Position = 0, Rotation = 1, Scale = 2 };
    struct MovementData {
        OrvanGames::AutoMovement::MovementType MovementType = OrvanGames::AutoMovement::MovementType::BackForth;
        OrvanGames::AutoMovement::MovementTransform MovementTransformType = OrvanGames::AutoMovement::MovementTransform::Position;
        /// Local or world position and rotation; scale is always local.
        bool IsLocal = false;
        /// Amplitude (BackForth) or change per interval (Continuous); degrees for rotation.
        engine::Vec3 MovementValue{0.f};
        /// Seconds of one interval; 0 stops the component.
        float TimePerInterval = 1;
    };

    MovementData _movementData;

    void Start() override;
    void Update() override;

private:
    engine::Vec3 _startValue{0.f};
    engine::Quat _startRotation{1, 0, 0, 0};
    float _timeCounting = 0;
};

}  // namespace OrvanGames
