/*
 * Builds the tweens the game asks for. Each factory fills a core with a getter, a setter and an
 * end or shape, binds it to its objects and hands it to TweenSystem, whose later Seek calls drive
 * Begin and Render. Begin captures the start once for the whole life of the tween, so further
 * loops replay from the same value. Render computes an absolute value from that start and writes
 * it, replacing whatever else changed the property since the last frame.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"

namespace engine::tween {
namespace {

using detail::TweenCore;

// The factor is used as given, so an ease that leaves the range 0 to 1 carries the value past its
// ends: from 2 to 6, a factor of 1.1 gives 6.4.
float LerpValue(float a, float b, float t) { return a + (b - a) * t; }
Vec2 LerpValue(const Vec2& a, const Vec2& b, float t) { return a + (b - a) * t; }
Vec3 LerpValue(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * t; }
Color LerpValue(const Color& a, const Color& b, float t) { return engine::Lerp(a, b, t); }

// Blends any type that has a LerpValue overload. The ends bypass both ease and arithmetic, so the
// last write is the stored end without rounding.
template <typename T>
class ToCore final : public TweenCore {
public:
    std::function<T()> get;
    std::function<void(const T&)> set;
    T start{};
    T end{};
    bool hasFrom = false;

protected:
    void Begin() override {
        // Without a getter the start stays at the default value of T; with hasFrom the factory's
        // own start is kept.
        if (!hasFrom && get) start = get();
    }
    void Render(float p) override {
        if (!set) return;
        if (p <= 0.f) set(start);
        else if (p >= 1.f) set(end);
        else set(LerpValue(start, end, Eased(p)));
    }
};

// Turns by blending three angles as plain numbers, with the path fixed in Begin by the mode.
class EulerCore final : public TweenCore {
public:
    std::function<Vec3()> get;
    std::function<void(const Vec3&)> set;
    Vec3 end{0.f};
    RotateMode mode = RotateMode::Fast;

protected:
    void Begin() override {
        start_ = get();
        // From 350 to 10, Fast stores a change of +20 and passes through 360, while the other mode
        // stores -340 and turns the long way back.
        if (mode == RotateMode::Fast)
            delta_ = {math::DeltaAngle(start_.x, end.x), math::DeltaAngle(start_.y, end.y),
                      math::DeltaAngle(start_.z, end.z)};
        else
            delta_ = end - start_;
    }
    void Render(float p) override {
        if (p <= 0.f) set(start_);
        else if (p >= 1.f) set(end);
        else set(start_ + delta_ * Eased(p));
    }

private:
    Vec3 start_{0.f};
    Vec3 delta_{0.f};
};

// Blends whole rotations by slerp, so the turn follows a single arc where separate Euler angles
// would not.
class QuatCore final : public TweenCore {
public:
    std::function<Quat()> get;
    std::function<void(const Quat&)> set;
    std::function<Quat()> endAtStart;  // when set, the end is decided as the tween starts
    Quat end{1, 0, 0, 0};

protected:
    void Begin() override {
        start_ = get();
        // Runs after the delay, so the end is computed from where the object stands then and
        // replaces any end set earlier.
        if (endAtStart) end = endAtStart();
    }
    void Render(float p) override {
        if (p <= 0.f) set(start_);
        else if (p >= 1.f) set(end);
        else set(glm::normalize(glm::slerp(start_, end, Eased(p))));
    }

private:
    Quat start_{1, 0, 0, 0};
};

// Adds parabolic arcs to the y of a straight, eased path. Expects jumps to be at least 1, which
// JumpTo ensures.
class JumpCore final : public TweenCore {
public:
    std::function<Vec3()> get;
    std::function<void(const Vec3&)> set;
    Vec3 end{0.f};
    float power = 0.f;
    int jumps = 1;

protected:
    void Begin() override { start_ = get(); }
    void Render(float p) override {
        if (p <= 0.f) return set(start_);
        if (p >= 1.f) return set(end);
        Vec3 v = start_ + (end - start_) * Eased(p);
        float f = p * static_cast<float>(jumps);
        // Keeps the fraction within the current arc. With jumps 2, p 0.25 gives f 0.5, where 4 * f
        // * (1 - f) is 1 and the rise is the full power; at p 0.5 f is 0 again and the path
        // touches the line.
        f -= std::floor(f);
        v.y += power * 4.f * f * (1.f - f);
        set(v);
    }

private:
    Vec3 start_{0.f};
};

// Swings around the start with a sine; both ends of a loop write the start itself, so nothing is
// left over from rounding.
class PunchCore final : public TweenCore {
public:
    std::function<Vec3()> get;
    std::function<void(const Vec3&)> set;
    Vec3 punch{0.f};
    int vibrato = 10;
    float elasticity = 1.f;

protected:
    void Begin() override { start_ = get(); }
    void Render(float p) override {
        if (p <= 0.f || p >= 1.f) return set(start_);
        // Half-waves: out, back past the start (scaled by elasticity), out again, ...
        const float halves = 2.f * static_cast<float>(std::max(1, vibrato));
        const float s = p * halves;
        const float k = std::floor(s);
        // The amplitude drops in steps, one per half-wave, but the sine is 0 where a step falls,
        // so the motion has no jump. With vibrato 2 there are 4 half-waves: p 0.125 shows 1 times
        // punch, and p 0.375 shows 0.75 times punch on the other side, scaled by elasticity.
        const float amp = (halves - k) / halves;
        const float side = static_cast<int>(k) % 2 == 0 ? 1.f : -elasticity;
        set(start_ + punch * (amp * side * std::sin(math::kPi * (s - k))));
    }

private:
    Vec3 start_{0.f};
};

// Draws its offsets once in Begin and then only interpolates between them, so Render uses no
// random numbers and each loop repeats the same shake.
class ShakeCore final : public TweenCore {
public:
    std::function<Vec3()> get;
    std::function<void(const Vec3&)> set;
    Vec3 strength{0.f};
    int vibrato = 10;
    float randomness = 90.f;
    bool fadeOut = true;

protected:
    void Begin() override {
        start_ = get();
        Random& rng = Random::Global();
        const int n = std::max(1, vibrato);
        // The two extra points, first and last, stay zero, so the shake leaves from the start and
        // comes back to it without a jump.
        points_.assign(static_cast<std::size_t>(n) + 2, Vec3(0.f));
        Vec3 dir = rng.OnUnitSphere();
        for (int k = 1; k <= n; ++k) {
            // Starting from the opposite direction makes the offsets swing across the start
            // instead of wandering off to one side.
            if (k > 1) dir = Turn(-dir, rng);
            // With n 10 the first offset keeps its full size and the tenth is down to 0.1.
            const float fade = fadeOut ? static_cast<float>(n - k + 1) / static_cast<float>(n) : 1.f;
            points_[static_cast<std::size_t>(k)] = strength * dir * fade;
        }
    }
    void Render(float p) override {
        if (p <= 0.f || p >= 1.f || points_.size() < 2) return set(start_);
        // With vibrato 10 there are 12 points and 11 segments, so p 0.5 gives s 5.5: halfway from
        // point 5 to point 6.
        const float s = p * static_cast<float>(points_.size() - 1);
        const auto k = static_cast<std::size_t>(s);
        const Vec3& a = points_[std::min(k, points_.size() - 1)];
        const Vec3& b = points_[std::min(k + 1, points_.size() - 1)];
        set(start_ + a + (b - a) * (s - static_cast<float>(k)));
    }

private:
    // Tilts dir by a random angle about an axis perpendicular to it, so the angle between the old
    // and new direction is the size of the drawn angle.
    Vec3 Turn(const Vec3& dir, Random& rng) const {
        Vec3 axis = glm::cross(dir, rng.OnUnitSphere());
        // A random vector nearly parallel to dir gives a cross product too short to normalize. The
        // fallback crosses with up, or with right when dir itself is close to vertical.
        if (glm::length(axis) < 1e-4f) axis = glm::cross(dir, std::abs(dir.y) < 0.9f ? math::kUp : math::kRight);
        axis = glm::normalize(axis);
        const float angle = rng.Range(-randomness, randomness) * math::kDeg2Rad;
        // Each result feeds the next turn, so it is normalized to keep rounding from building up
        // along the chain.
        return glm::normalize(glm::angleAxis(angle, axis) * dir);
    }
    Vec3 start_{0.f};
    std::vector<Vec3> points_;
};

// Zero is a valid length: the tween then shows its final value and completes the first time it is
// advanced past its delay.
float SafeDuration(float d) { return d > 0.f ? d : 0.f; }  // also NaN

// Last step for the factories that have a target. The owner starts out as the target, and SetOwner
// can change it afterwards. With a null target both references stay unset, so no object's end
// stops the tween and only its handle can reach it.
template <typename Core>
Tween Start(const std::shared_ptr<Core>& core, const Object* target, float duration) {
    core->duration = SafeDuration(duration);
    core->target.Set(target);
    core->owner.Set(target);
    return TweenSystem::Install().Add(core);
}

template <typename T, typename Get, typename Set>
Tween StartTo(const Object* target, Get get, Set set, const T& end, float duration) {
    auto c = std::make_shared<ToCore<T>>();
    c->get = std::move(get);
    c->set = std::move(set);
    c->end = end;
    return Start(c, target, duration);
}

// Binds the tween to the game object, because the getters and setters hold a bare Transform
// pointer. The target check made before Begin and Render is what stops them from being called once
// the object is destroyed.
Tween TransformVec3(Transform& t, std::function<Vec3()> get, std::function<void(const Vec3&)> set, const Vec3& end,
                    float duration) {
    return StartTo<Vec3>(t.GetGameObject(), std::move(get), std::move(set), end, duration);
}

Tween LocalAxis(Transform& t, int axis, float end, float duration) {
    Transform* tp = &t;
    return StartTo<float>(
        t.GetGameObject(), [tp, axis] { return tp->LocalPosition()[axis]; },
        [tp, axis](float v) {
            // Reads the position afresh and changes a single component, so tweens on different
            // axes of one transform can run at the same time.
            Vec3 p = tp->LocalPosition();
            p[axis] = v;
            tp->SetLocalPosition(p);
        },
        end, duration);
}

// The local flag picks both accessors together, so the start is read in the same space the result
// is written to.
Tween EulerOn(Transform& t, bool local, const Vec3& end, float duration, RotateMode mode) {
    Transform* tp = &t;
    auto c = std::make_shared<EulerCore>();
    if (local) {
        c->get = [tp] { return tp->LocalEulerAngles(); };
        c->set = [tp](const Vec3& e) { tp->SetLocalEulerAngles(e); };
    } else {
        c->get = [tp] { return tp->EulerAngles(); };
        c->set = [tp](const Vec3& e) { tp->SetEulerAngles(e); };
    }
    c->end = end;
    c->mode = mode;
    return Start(c, t.GetGameObject(), duration);
}

// Makes a core that has get and set; the caller then fills in the shape's own settings and passes
// it to Start. Both functions must be callable, as the shape cores call them without a test.
template <typename Core>
std::shared_ptr<Core> ShapeOn(std::function<Vec3()> get, std::function<void(const Vec3&)> set) {
    auto c = std::make_shared<Core>();
    c->get = std::move(get);
    c->set = std::move(set);
    return c;
}

std::function<Vec3()> LocalPositionOf(Transform* t) {
    return [t] { return t->LocalPosition(); };
}
std::function<void(const Vec3&)> SetLocalPositionOf(Transform* t) {
    return [t](const Vec3& v) { t->SetLocalPosition(v); };
}
std::function<Vec3()> LocalScaleOf(Transform* t) {
    return [t] { return t->LocalScale(); };
}
std::function<void(const Vec3&)> SetLocalScaleOf(Transform* t) {
    return [t](const Vec3& v) { t->SetLocalScale(v); };
}

}  // namespace

// --- position -------------------------------------------------------------------

Tween Move(Transform& t, const Vec3& end, float duration) {
    Transform* tp = &t;
    return TransformVec3(
        t, [tp] { return tp->Position(); }, [tp](const Vec3& v) { tp->SetPosition(v); }, end, duration);
}
Tween LocalMove(Transform& t, const Vec3& end, float duration) {
    return TransformVec3(t, LocalPositionOf(&t), SetLocalPositionOf(&t), end, duration);
}
Tween LocalMoveX(Transform& t, float end, float duration) { return LocalAxis(t, 0, end, duration); }
Tween LocalMoveY(Transform& t, float end, float duration) { return LocalAxis(t, 1, end, duration); }
Tween LocalMoveZ(Transform& t, float end, float duration) { return LocalAxis(t, 2, end, duration); }

// --- rotation -------------------------------------------------------------------

Tween Rotate(Transform& t, const Vec3& endEuler, float duration, RotateMode mode) {
    return EulerOn(t, false, endEuler, duration, mode);
}
Tween LocalRotate(Transform& t, const Vec3& endEuler, float duration, RotateMode mode) {
    return EulerOn(t, true, endEuler, duration, mode);
}
Tween RotateTo(Transform& t, const Quat& end, float duration) {
    Transform* tp = &t;
    auto c = std::make_shared<QuatCore>();
    c->get = [tp] { return tp->Rotation(); };
    c->set = [tp](const Quat& q) { tp->SetRotation(q); };
    // The last frame writes this value directly, without the normalize used on blended frames, so
    // it has to be of unit length beforehand.
    c->end = glm::normalize(end);
    return Start(c, t.GetGameObject(), duration);
}
Tween LookAt(Transform& t, const Vec3& worldPoint, float duration) {
    Transform* tp = &t;
    auto c = std::make_shared<QuatCore>();
    c->get = [tp] { return tp->Rotation(); };
    c->set = [tp](const Quat& q) { tp->SetRotation(q); };
    c->endAtStart = [tp, worldPoint] {
        const Vec3 d = worldPoint - tp->Position();
        // A point at the object's own position gives no direction to face, so the tween keeps the
        // current rotation.
        return glm::length(d) < 1e-6f ? tp->Rotation() : math::LookRotation(d);
    };
    return Start(c, t.GetGameObject(), duration);
}

// --- scale ----------------------------------------------------------------------

Tween Scale(Transform& t, const Vec3& end, float duration) {
    return TransformVec3(t, LocalScaleOf(&t), SetLocalScaleOf(&t), end, duration);
}
Tween Scale(Transform& t, float end, float duration) { return Scale(t, Vec3(end), duration); }

// --- shapes ---------------------------------------------------------------------

Tween JumpTo(const Object* target, std::function<Vec3()> get, std::function<void(const Vec3&)> set, const Vec3& end,
             float power, int jumps, float duration) {
    auto c = ShapeOn<JumpCore>(std::move(get), std::move(set));
    c->end = end;
    c->power = power;
    // A count of 0 would hold the arc fraction at 0 and flatten the jump to a straight line.
    c->jumps = std::max(1, jumps);
    return Start(c, target, duration);
}
Tween Punch(const Object* target, std::function<Vec3()> get, std::function<void(const Vec3&)> set,
            const Vec3& punch, float duration, int vibrato, float elasticity) {
    auto c = ShapeOn<PunchCore>(std::move(get), std::move(set));
    c->punch = punch;
    c->vibrato = vibrato;
    // At 0 the opposite swings vanish and the value rests at the start during those half-waves; at
    // 1 they are only reduced by the falling amplitude.
    c->elasticity = std::clamp(elasticity, 0.f, 1.f);
    return Start(c, target, duration);
}
Tween Shake(const Object* target, std::function<Vec3()> get, std::function<void(const Vec3&)> set,
            const Vec3& strength, float duration, int vibrato, float randomness, bool fadeOut) {
    auto c = ShapeOn<ShakeCore>(std::move(get), std::move(set));
    c->strength = strength;
    c->vibrato = vibrato;
    // At 0 each offset points exactly opposite to the one before; at 180 the turn can be of any
    // size.
    c->randomness = std::clamp(randomness, 0.f, 180.f);
    c->fadeOut = fadeOut;
    return Start(c, target, duration);
}

// The arcs rise along world y here; LocalJump works on the local position, so its arcs follow the
// parent's y axis.
Tween Jump(Transform& t, const Vec3& end, float power, int jumps, float duration) {
    Transform* tp = &t;
    return JumpTo(
        t.GetGameObject(), [tp] { return tp->Position(); }, [tp](const Vec3& v) { tp->SetPosition(v); }, end, power,
        jumps, duration);
}
Tween LocalJump(Transform& t, const Vec3& end, float power, int jumps, float duration) {
    return JumpTo(t.GetGameObject(), LocalPositionOf(&t), SetLocalPositionOf(&t), end, power, jumps, duration);
}
Tween PunchScale(Transform& t, const Vec3& punch, float duration, int vibrato, float elasticity) {
    return Punch(t.GetGameObject(), LocalScaleOf(&t), SetLocalScaleOf(&t), punch, duration, vibrato, elasticity);
}
Tween PunchPosition(Transform& t, const Vec3& punch, float duration, int vibrato, float elasticity) {
    return Punch(t.GetGameObject(), LocalPositionOf(&t), SetLocalPositionOf(&t), punch, duration, vibrato,
                 elasticity);
}
Tween ShakeScale(Transform& t, const Vec3& strength, float duration, int vibrato, float randomness, bool fadeOut) {
    return Shake(t.GetGameObject(), LocalScaleOf(&t), SetLocalScaleOf(&t), strength, duration, vibrato, randomness,
                 fadeOut);
}
Tween ShakePosition(Transform& t, const Vec3& strength, float duration, int vibrato, float randomness,
                    bool fadeOut) {
    return Shake(t.GetGameObject(), LocalPositionOf(&t), SetLocalPositionOf(&t), strength, duration, vibrato,
                 randomness, fadeOut);
}

// --- getter/setter --------------------------------------------------------------

Tween To(const Object* target, std::function<float()> get, std::function<void(float)> set, float end, float duration) {
    // The wrapper is itself always callable, so ToCore's test for an empty setter cannot see that
    // the inner function is missing; the test has to be made inside.
    return StartTo<float>(target, std::move(get), [set = std::move(set)](const float& v) { if (set) set(v); }, end,
                          duration);
}
Tween To(const Object* target, std::function<Vec2()> get, std::function<void(const Vec2&)> set, const Vec2& end,
         float duration) {
    return StartTo<Vec2>(target, std::move(get), std::move(set), end, duration);
}
Tween To(const Object* target, std::function<Vec3()> get, std::function<void(const Vec3&)> set, const Vec3& end,
         float duration) {
    return StartTo<Vec3>(target, std::move(get), std::move(set), end, duration);
}
Tween To(const Object* target, std::function<Color()> get, std::function<void(const Color&)> set, const Color& end,
         float duration) {
    return StartTo<Color>(target, std::move(get), std::move(set), end, duration);
}

// Needs no getter, as hasFrom makes Begin keep the given start. It has no target, so KillTweensOf
// does not find it, while its owner or handle does. The first call comes after a frame's time has
// been added, so onValue may never receive exactly `from`: over 1 s at 0.1 s per frame, a linear
// run from 0 to 10 begins with 1.
Tween Value(const Object* owner, float from, float to, float duration, std::function<void(float)> onValue) {
    auto c = std::make_shared<ToCore<float>>();
    c->hasFrom = true;
    c->start = from;
    c->end = to;
    c->set = [fn = std::move(onValue)](const float& v) { if (fn) fn(v); };
    c->duration = SafeDuration(duration);
    c->owner.Set(owner);
    return TweenSystem::Install().Add(c);
}

Tween CallAfter(const Object* owner, float seconds, std::function<void()> fn, bool realtime) {
    auto c = detail::MakeCallbackCore(std::move(fn));
    // The wait is the duration, not the delay, so a SetDelay on the handle adds to it: 2 seconds
    // with a delay of 1 runs fn after 3.
    c->duration = SafeDuration(seconds);
    c->realtime = realtime;
    c->owner.Set(owner);
    return TweenSystem::Install().Add(c);
}

}  // namespace engine::tween
