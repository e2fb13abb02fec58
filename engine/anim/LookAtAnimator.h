#pragma once
// Turns a head node toward a target transform, after the frame's movement
// (LateUpdate). The head turns at most `maxAngle` degrees away from its rest
// pose (its local rotation when the component woke) and at most `turnSpeed`
// degrees per second of game time; without a target it turns back to rest.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace engine::anim {

class LookAtAnimator : public Component {
public:
    /// The node that turns; when unset, this component's own object.
    Handle<GameObject> head;
    Handle<GameObject> target;
    float maxAngle = 75.f;
    float turnSpeed = 360.f;

    void SetTarget(Transform* t);
    Transform* Target() const;

    void Awake() override;
    void LateUpdate() override;
    void OnCloned(const CloneMap& map) override {
        map.Remap(head);
        map.Remap(target);
    }

private:
    Transform* Head() const;
    Quat rest_{1, 0, 0, 0};
};

}  // namespace engine::anim
