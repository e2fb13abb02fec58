#pragma once
// Starting tweens. Transform shorthands target the transform's game object and
// are owned by it unless SetOwner binds them to something else; getter/setter
// tweens target the given object (a UI image, a camera, a component) and are
// owned by it. Durations are in seconds; rotations in Euler degrees.
//
// Shapes:
//  - Jump: moves along the straight line from the start to `end` with the ease,
//    and rises `power` above that line in `jumps` arcs. The arcs follow linear
//    time, so with one jump the apex is reached exactly at mid-time.
//  - Punch: swings from the start toward start + `punch` and back, `vibrato`
//    oscillations over the duration with a linearly falling amplitude; swings
//    to the opposite side are scaled by `elasticity` (0 to 1). Ends exactly at the start.
//  - Shake: `vibrato` random offsets within `strength` (per axis), each turned
//    from the opposite of the last by up to `randomness` degrees, optionally
//    fading out; ends exactly at the start. Draws from Random::Global().
// Punch and shake follow linear time; SetEase does not change them.
#include <functional>

#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"

namespace engine {
class Transform;
}

namespace engine::tween {

enum class RotateMode {
    Fast,           // each Euler angle takes the shortest way (never more than 180 degrees)
    FastBeyond360,  // from the current angles (0 to 360) to the given ones as numbers: full turns allowed
};

// Position.
Tween Move(Transform& t, const Vec3& end, float duration);
Tween LocalMove(Transform& t, const Vec3& end, float duration);
Tween LocalMoveX(Transform& t, float end, float duration);
Tween LocalMoveY(Transform& t, float end, float duration);
Tween LocalMoveZ(Transform& t, float end, float duration);

// Rotation.
Tween Rotate(Transform& t, const Vec3& endEuler, float duration, RotateMode mode = RotateMode::Fast);
Tween LocalRotate(Transform& t, const Vec3& endEuler, float duration, RotateMode mode = RotateMode::Fast);
/// Turns along the shortest arc to a world rotation.
Tween RotateTo(Transform& t, const Quat& end, float duration);
/// Turns to face `worldPoint` (as seen from where the tween starts).
Tween LookAt(Transform& t, const Vec3& worldPoint, float duration);

// Scale.
Tween Scale(Transform& t, const Vec3& end, float duration);
Tween Scale(Transform& t, float end, float duration);

// Shapes on a transform.
Tween Jump(Transform& t, const Vec3& end, float power, int jumps, float duration);
Tween LocalJump(Transform& t, const Vec3& end, float power, int jumps, float duration);
Tween PunchScale(Transform& t, const Vec3& punch, float duration, int vibrato = 10, float elasticity = 1.f);
Tween PunchPosition(Transform& t, const Vec3& punch, float duration, int vibrato = 10, float elasticity = 1.f);
Tween ShakeScale(Transform& t, const Vec3& strength, float duration, int vibrato = 10, float randomness = 90.f,
                 bool fadeOut = true);
Tween ShakePosition(Transform& t, const Vec3& strength, float duration, int vibrato = 10, float randomness = 90.f,
                    bool fadeOut = true);

// Getter/setter tweens: read the start when the tween starts, write each frame.
Tween To(const Object* target, std::function<float()> get, std::function<void(float)> set, float end, float duration);
Tween To(const Object* target, std::function<Vec2()> get, std::function<void(const Vec2&)> set, const Vec2& end,
         float duration);
Tween To(const Object* target, std::function<Vec3()> get, std::function<void(const Vec3&)> set, const Vec3& end,
         float duration);
Tween To(const Object* target, std::function<Color()> get, std::function<void(const Color&)> set, const Color& end,
         float duration);
/// Shapes over a getter/setter (local positions of UI elements and the like).
Tween JumpTo(const Object* target, std::function<Vec3()> get, std::function<void(const Vec3&)> set, const Vec3& end,
             float power, int jumps, float duration);
Tween Punch(const Object* target, std::function<Vec3()> get, std::function<void(const Vec3&)> set,
            const Vec3& punch, float duration, int vibrato = 10, float elasticity = 1.f);
Tween Shake(const Object* target, std::function<Vec3()> get, std::function<void(const Vec3&)> set,
            const Vec3& strength, float duration, int vibrato = 10, float randomness = 90.f, bool fadeOut = true);

/// A float from `from` to `to`, handed to `onValue` each frame; owned by `owner`.
Tween Value(const Object* owner, float from, float to, float duration, std::function<void(float)> onValue);

/// A delayed call as a tween: runs `fn` after `seconds` of game (or real) time
/// unless `owner` is gone or the call is killed (by handle, with
/// KillTweensOwnedBy, or inside a sequence). It has no target. The core's
/// engine::DelayedCall and Component::Invoke stay for calls nobody needs to stop.
Tween CallAfter(const Object* owner, float seconds, std::function<void()> fn, bool realtime = false);

}  // namespace engine::tween
