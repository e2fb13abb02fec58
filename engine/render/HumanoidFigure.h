#pragma once
// A humanoid drawn from capsules and spheres, posed procedurally each frame.
// The figure knows one pose of its own, standing blended into a run cycle by
// `moveSpeed`; whoever owns the figure supplies any other pose through `pose`.
// Readable from above at a phone's size: thick limbs, big head. Feet at the
// object's origin, about 2 units tall, facing +Z.
// Slot 0 colours the body and limbs, slot 1 the head, hands and feet.
#include <functional>

#include "engine/render/Renderer.h"

namespace engine::render {

class HumanoidFigure : public SkinnedMeshRenderer {
public:
    enum class Joint { Hip, Neck, Head, LeftHand, RightHand, LeftFoot, RightFoot, Count };

    /// One limb: swung forward by `pitch` and out to the side by `roll` (degrees);
    /// `bend` folds the knee backwards or the elbow forwards.
    struct LimbPose {
        float pitch = 0, roll = 0, bend = 0;
    };
    struct BodyPose {
        float hipHeight = 1.0f;
        float lean = 0;      // forward, degrees
        float headTilt = 0;  // sideways, degrees
        LimbPose armL, armR, legL, legR;
    };
    /// What a pose is computed from.
    struct PoseInput {
        float moveSpeed = 0;  // as set on the figure
        float clock = 0;      // seconds of posing so far (times `speed`)
        float cycle = 0;      // stride phase, radians; keeps running so blends never jump
    };
    using PoseFunction = std::function<BodyPose(const PoseInput&)>;

    /// Standing (breathing) blended into a run cycle by moveSpeed (0 to 1).
    static BodyPose Locomotion(const PoseInput& in);

    /// The pose to show; empty shows Locomotion.
    PoseFunction pose;
    /// 0 (standing) to 1 (full run).
    float moveSpeed = 0;
    /// Multiplies the pose clock (the animator's speed).
    float speed = 1;

    HumanoidFigure();
    void LateUpdate() override;
    /// Advances the pose clock by `dt` and rebuilds the parts (LateUpdate does this each frame).
    void Pose(float dt);
    /// A joint in the object's local space, as last posed.
    Vec3 JointPosition(Joint j) const { return joints_[static_cast<int>(j)]; }

private:
    float clock_ = 0;
    float cycle_ = 0;
    Vec3 joints_[static_cast<int>(Joint::Count)];
};

}  // namespace engine::render
