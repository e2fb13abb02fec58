/*
 * Turns a handful of angles into the capsules and spheres that make up a figure. Each LateUpdate
 * advances the stride phase and the clock, gets a body pose from `pose` or else from Locomotion,
 * and builds outwards from the hip: spine, neck, head, then the four limbs. The same pass rewrites
 * both the parts and the joint positions, so a joint read afterwards agrees with what is drawn.
 */
#include "engine/render/HumanoidFigure.h"

#include "engine/core/Time.h"

namespace engine::render {
namespace {

constexpr float kLimbRadius = 0.09f;
constexpr float kHeadRadius = 0.26f;
constexpr float kDeg = math::kDeg2Rad;

// Direction of a limb that hangs down, swung forward by `pitch` and out to the side by `roll`.
Vec3 LimbDir(float pitchDeg, float rollDeg, float side) {
    float p = pitchDeg * kDeg, r = rollDeg * kDeg;
    return {std::sin(r) * side, -std::cos(p) * std::cos(r), std::sin(p) * std::cos(r)};
}

// Takes the shared capsule from its upright stance to the line a..b. A 0.34 upper arm of radius
// 0.09 gets sy = (0.34 + 0.18) / 2 = 0.26, so it ends up 0.52 long.
Mat4 Segment(const Vec3& a, const Vec3& b, float radius) {
    Vec3 d = b - a;
    float len = glm::length(d);
    // A segment of no length has no direction to turn to, and dividing by its length would give
    // NaNs, so it stays upright.
    Quat q = len > 1e-6f ? glm::rotation(Vec3(0, 1, 0), d / len) : Quat(1, 0, 0, 0);
    // The shared capsule is 2 tall with radius 0.5: stretch it to span a..b plus its caps.
    float sy = (len + 2 * radius) * 0.5f;
    return glm::translate(Mat4(1.f), (a + b) * 0.5f) * glm::mat4_cast(q) *
           glm::scale(Mat4(1.f), Vec3(radius * 2, sy, radius * 2));
}

Mat4 Ball(const Vec3& c, float radius) {
    return glm::translate(Mat4(1.f), c) * glm::scale(Mat4(1.f), Vec3(radius * 2));
}

}  // namespace

// Standing and running share one formula: `b` fades the swing in while breathing fades out. Each
// arm swings against the leg on its own side. At full speed with s = 1, legL is at 50 degrees with
// its knee bent 60, while armL is at -45 and legR trails at -50 with a bend of 10.
HumanoidFigure::BodyPose HumanoidFigure::Locomotion(const PoseInput& in) {
    BodyPose p;
    const float s = std::sin(in.cycle);
    const float b = math::Clamp01(in.moveSpeed);
    const float breathe = std::sin(in.clock * 2.f) * (1 - b);
    const float swing = 50 * b * s;
    p.lean = 12 * b;
    p.armL = {-swing * 0.9f, 10 + 2 * breathe, 20 + 50 * b};
    p.armR = {swing * 0.9f, 10 + 2 * breathe, 20 + 50 * b};
    p.legL = {swing, 3, b * (s > 0 ? 60 * s : 10)};
    p.legR = {-swing, 3, b * (s < 0 ? -60 * s : 10)};
    p.hipHeight = 1.0f + 0.01f * breathe + 0.05f * b * std::abs(s);
    return p;
}

// Posing with no time passed fills the parts and joints before the first LateUpdate.
HumanoidFigure::HumanoidFigure() { Pose(0); }

void HumanoidFigure::LateUpdate() { Pose(Time::DeltaTime()); }

void HumanoidFigure::Pose(float dt) {
    dt *= speed;
    clock_ += dt;
    // Stride frequency rises with speed; the phase keeps running so a blend never jumps.
    cycle_ += dt * 2 * math::kPi * (1.2f + 0.8f * math::Clamp01(moveSpeed));
    // Dropping whole turns leaves the sine unchanged and keeps the float small enough to step
    // finely. A custom pose should therefore use the phase only in ways that repeat every turn.
    if (cycle_ > 2 * math::kPi * 64) cycle_ = std::fmod(cycle_, 2 * math::kPi);
    const PoseInput in{moveSpeed, clock_, cycle_};
    const BodyPose bp = pose ? pose(in) : Locomotion(in);

    const Vec3 hip{0, bp.hipHeight, 0};
    const float lean = bp.lean * kDeg;
    const Vec3 spine{0, std::cos(lean), std::sin(lean)};
    const Vec3 neck = hip + spine * 0.62f;
    const float tilt = bp.headTilt * kDeg;
    const Vec3 head = neck + Vec3(std::sin(tilt), std::cos(tilt), 0) * (kHeadRadius + 0.06f);
    const Vec3 shoulderL = neck - spine * 0.08f + Vec3(-0.16f, 0, 0);
    const Vec3 shoulderR = neck - spine * 0.08f + Vec3(0.16f, 0, 0);
    const Vec3 hipL = hip + Vec3(-0.11f, 0, 0), hipR = hip + Vec3(0.11f, 0, 0);

    parts.clear();
    // Bend is added to the pitch for an elbow and subtracted for a knee: a thigh at 50 with a bend
    // of 60 puts the shin at -10, behind the knee.
    auto limb = [&](const Vec3& root, const LimbPose& lp, float side, float upper, float lower, bool leg, Joint end) {
        Vec3 mid = root + LimbDir(lp.pitch, lp.roll, side) * upper;
        Vec3 tip = mid + LimbDir(lp.pitch + (leg ? -lp.bend : lp.bend), lp.roll, side) * lower;
        parts.push_back({PrimitiveType::Capsule, Segment(root, mid, kLimbRadius), 0});
        parts.push_back({PrimitiveType::Capsule, Segment(mid, tip, kLimbRadius), 0});
        parts.push_back({PrimitiveType::Sphere, Ball(tip, kLimbRadius * 1.5f), 1});
        joints_[static_cast<int>(end)] = tip;
    };
    parts.push_back({PrimitiveType::Capsule, Segment(hip, neck, kLimbRadius * 1.6f), 0});
    parts.push_back({PrimitiveType::Sphere, Ball(head, kHeadRadius), 1});
    limb(shoulderL, bp.armL, -1, 0.34f, 0.32f, false, Joint::LeftHand);
    limb(shoulderR, bp.armR, 1, 0.34f, 0.32f, false, Joint::RightHand);
    limb(hipL, bp.legL, -1, 0.48f, 0.46f, true, Joint::LeftFoot);
    limb(hipR, bp.legR, 1, 0.48f, 0.46f, true, Joint::RightFoot);
    joints_[static_cast<int>(Joint::Hip)] = hip;
    joints_[static_cast<int>(Joint::Neck)] = neck;
    joints_[static_cast<int>(Joint::Head)] = head;
}

}  // namespace engine::render
