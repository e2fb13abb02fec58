#pragma once
// A stickman drawn from capsules and spheres, posed procedurally from plain
// fields the animator (or the game) fills in each frame: the state name and
// the move speed. Readable from above at a phone's size: thick limbs, big head.
// Feet at the object's origin, about 2 units tall, facing +Z.
// Slot 0 colours the body and limbs, slot 1 the head, hands and feet.
#include <string>

#include "engine/render/Renderer.h"

namespace engine {

class StickmanFigure : public SkinnedMeshRenderer {
public:
    enum class Joint { Hip, Neck, Head, LeftHand, RightHand, LeftFoot, RightFoot, Count };

    /// "Idle", "Run", "Stunned", "Jump", "Floating", "Sit" or "Dancing"; anything else poses as "Idle".
    std::string state = "Idle";
    /// 0 (standing) to 1 (full run); blends idle into the run cycle.
    float moveSpeed = 0;
    /// Multiplies the pose clock (the animator's speed).
    float speed = 1;

    StickmanFigure();
    void LateUpdate() override;
    /// Advances the pose clock by `dt` and rebuilds the parts (LateUpdate does this each frame).
    void Pose(float dt);
    /// A joint in the object's local space, as last posed.
    Vec3 JointPosition(Joint j) const { return joints_[static_cast<int>(j)]; }

private:
    float clock_ = 0;
    float cycle_ = 0;  // run cycle phase, radians
    Vec3 joints_[static_cast<int>(Joint::Count)];
};

}  // namespace engine
