/*
 * Animates one property of an object, its position, rotation or scale, each frame. Start records
 * the starting pose, and Update either swings around that pose on a sine or adds a small step to
 * the current one.
 */
#include "objects/effects/AutoMovement.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace OrvanGames {

void AutoMovement::Start() {
    const engine::Transform& t = GetTransform();
    const bool local = _movementData.IsLocal;
    switch (_movementData.MovementTransformType) {
        case MovementTransform::Rotation:
            _startValue = local ? t.LocalEulerAngles() : t.EulerAngles();
            _startRotation = local ? t.LocalRotation() : t.Rotation();
            break;
        case MovementTransform::Scale: _startValue = t.LocalScale(); break;
        case MovementTransform::Position: _startValue = local ? t.LocalPosition() : t.Position(); break;
    }
}

void AutoMovement::Update() {
    const MovementData& m = _movementData;
    // Also keeps the divisions below from dividing by zero.
    if (m.TimePerInterval == 0) return;
    const float dt = engine::Time::DeltaTime();
    _timeCounting += dt / m.TimePerInterval;
    const float d = dt / m.TimePerInterval;
    // The sine takes elapsed intervals as radians, so a full swing lasts about 6.28 intervals and
    // first peaks after about 1.57.
    const float s = std::sin(_timeCounting);
    const bool backForth = m.MovementType == AutoMovement::MovementType::BackForth;
    engine::Transform& t = GetTransform();
    switch (m.MovementTransformType) {
        case MovementTransform::Position: {
            const engine::Vec3 cur = m.IsLocal ? t.LocalPosition() : t.Position();
            // BackForth is worked out from the start value and overwrites whatever else moved the
            // object; Continuous builds on the current value and keeps such changes. With a
            // MovementValue of 3 and an interval of 2 s, Continuous moves 1.5 units a second.
            const engine::Vec3 p = backForth ? _startValue + m.MovementValue * s : cur + m.MovementValue * d;
            if (m.IsLocal) t.SetLocalPosition(p);
            else t.SetPosition(p);
            break;
        }
        case MovementTransform::Rotation: {
            const engine::Quat cur = m.IsLocal ? t.LocalRotation() : t.Rotation();
            // The step is applied on the right: about the object's own axes.
            const engine::Quat r = backForth ? _startRotation * engine::math::Euler(m.MovementValue * s)
                                             : cur * engine::math::Euler(m.MovementValue * d);
            if (m.IsLocal) t.SetLocalRotation(r);
            else t.SetRotation(r);
            break;
        }
        case MovementTransform::Scale:
            t.SetLocalScale(backForth ? _startValue + m.MovementValue * s : t.LocalScale() + m.MovementValue * d);
            break;
    }
}

}  // namespace OrvanGames
