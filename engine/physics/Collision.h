#pragma once
// What a collision callback receives. The pointers are valid for the duration
// of the callback only; keep a Handle to anything you need later.
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

namespace engine::physics {

class Collider;
class Rigidbody;

struct ContactPoint {
    Vec3 point{0.f};
    /// Points from the other collider toward the receiving one.
    Vec3 normal{0.f};
    /// Negative while the shapes overlap.
    float separation = 0.f;
};

struct Collision {
    Collider* collider = nullptr;      // the other collider
    Rigidbody* rigidbody = nullptr;    // the other collider's body, if any
    GameObject* gameObject = nullptr;  // the other collider's object
    int layer = 0;                     // the other object's layer
    std::vector<ContactPoint> contacts;
    /// Velocity of the receiving body relative to the other one, just before they met.
    Vec3 relativeVelocity{0.f};
};

}  // namespace engine::physics
