/*
 * Holds one small function per pose and a lookup that picks among them by state name. The
 * functions keep no state: each builds a fresh pose from the figure's input, using sines of its
 * clock or stride cycle for motion. The figure driver stores the function returned by For(), so
 * the choice is made once per change while the pose itself keeps moving.
 */
#include "stickmen/body/StickmanPoses.h"

#include <cmath>

namespace OrvanGames {
namespace {

using Figure = engine::render::HumanoidFigure;
using Pose = Figure::BodyPose;
using Input = Figure::PoseInput;

// Arms raised behind the head, elbows bent, steadying the stack on the back.
Pose Carry(const Input& in) {
    // Starts from the normal walk so the legs keep striding; just the arms and lean are replaced.
    Pose p = Figure::Locomotion(in);
    // Scaled by speed: standing still gives no bob and a lean of 6, full speed gives a bob of up
    // to 4 and a lean of 12.
    const float bob = 4 * std::sin(in.cycle * 2) * in.moveSpeed;
    p.armL = {-155 + bob, 25, 70};
    p.armR = {-155 - bob, 25, 70};
    p.lean = 6 + 6 * in.moveSpeed;
    return p;
}

// Thrown through the air: limbs flung out, leaning back.
Pose Fall(const Input& in) {
    Pose p;
    const float w = std::sin(in.clock * 14);
    p.lean = -35;
    p.armL = {-20 + 25 * w, 130, 30};
    p.armR = {-20 - 25 * w, 130, 30};
    p.legL = {40 + 15 * w, 25, 50};
    p.legR = {25 - 15 * w, 25, 40};
    p.hipHeight = 1.05f;
    return p;
}

// Dazed after landing: wobbling head, arms hanging out.
Pose Knocked(const Input& in) {
    Pose p;
    p.lean = -10;
    p.headTilt = 20 * std::sin(in.clock * 9);
    p.armL = {10, 70, 20};
    p.armR = {10, 70, 20};
    p.legL = {0, 12, 15};
    p.legR = {0, 12, 15};
    p.hipHeight = 0.97f;
    return p;
}

Pose Jump(const Input&) {
    Pose p;
    p.armL = {20, 150, 10};
    p.armR = {20, 150, 10};
    p.legL = {60, 5, 100};
    p.legR = {45, 5, 90};
    p.hipHeight = 1.05f;
    return p;
}

Pose Floating(const Input& in) {
    Pose p;
    const float bob = std::sin(in.clock * 2.5f);
    p.armL = {0, 80 + 8 * bob, 10};
    p.armR = {0, 80 + 8 * bob, 10};
    p.legL = {10, 20, 30};
    p.legR = {-10, 20, 30};
    p.hipHeight = 1.0f + 0.05f * bob;
    return p;
}

Pose Sit(const Input&) {
    Pose p;
    p.armL = {45, 15, 30};
    p.armR = {45, 15, 30};
    p.legL = {90, 8, 90};
    p.legR = {90, 8, 90};
    p.hipHeight = 0.55f;
    return p;
}

Pose Dancing(const Input& in) {
    Pose p;
    const float w = std::sin(in.clock * 6);
    p.armL = {0, 140 + 20 * w, 40};
    p.armR = {0, 140 - 20 * w, 40};
    p.legL = {15 * w, 10, 10};
    p.legR = {-15 * w, 10, 10};
    // abs() lifts the hip on both sides of the sway, between 0.97 and 1.
    p.hipHeight = 0.97f + 0.03f * std::abs(w);
    p.headTilt = 10 * w;
    return p;
}

}  // namespace

Figure::PoseFunction StickmanPoses::For(const std::string& state, bool carrying) {
    if (state == "Fall") return Fall;
    if (state == "Knocked") return Knocked;
    if (state == "Jump") return Jump;
    if (state == "Floating") return Floating;
    if (state == "Sit") return Sit;
    if (state == "Dancing") return Dancing;
    // Tested after the named states, so a stack never alters a fall or a jump.
    if (carrying) return Carry;
    return Figure::Locomotion;
}

}  // namespace OrvanGames
