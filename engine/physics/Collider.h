#pragma once
// Base of every collider. A collider belongs to the nearest active Rigidbody on
// its own object or above it (several colliders under one body form one
// compound body); without one it is static. Trigger colliders report overlaps
// (OnTriggerEnter/Exit) instead of pushing. Disabling the component or
// switching its object off removes it from the world at once, without exits.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::physics {

class PhysicsWorld;
class Rigidbody;

enum class ColliderShape { Box, Sphere, Capsule, Mesh };

class Collider : public Component {
public:
    Collider() = default;
    Collider(const Collider& other);
    ~Collider() override;

    virtual ColliderShape Shape() const = 0;

    bool IsTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);

    /// Layers a trigger neither tests nor reports, on top of the layer matrix
    /// (a pick-up sphere that only cares about bricks need not test the ground
    /// every step). Solid colliders ignore it. Empty by default.
    std::uint32_t TriggerExcludeLayers() const { return triggerExcludeLayers_; }
    void SetTriggerExcludeLayers(std::uint32_t layers);

    /// Offset of the shape in the object's local space.
    const Vec3& Center() const { return center_; }
    void SetCenter(const Vec3& c);

    /// The body this collider moves with; nullptr for a static collider or
    /// one that is not in a physics world.
    Rigidbody* AttachedRigidbody() const;

    /// Appends the collider's surface in world space (for the navigation mesh
    /// builder). Round shapes add nothing: they are never walkable ground.
    virtual void AppendWorldTriangles(std::vector<Vec3>& /*vertices*/, std::vector<int>& /*indices*/) const {}

    void OnEnable() override;
    void OnDisable() override;

protected:
    /// A size or shape value changed: the world rebuilds the shape before its next step.
    void MarkShapeChanged();

private:
    friend class PhysicsWorld;
    bool isTrigger_ = false;
    std::uint32_t triggerExcludeLayers_ = 0;
    Vec3 center_{0.f};
    std::uint32_t shapeVersion_ = 0;
    PhysicsWorld* world_ = nullptr;  // set while registered
    void* entry_ = nullptr;          // the world's record of this collider
};

class BoxCollider : public Collider {
public:
    ColliderShape Shape() const override { return ColliderShape::Box; }
    /// Full edge lengths in local space (before the object's scale).
    const Vec3& Size() const { return size_; }
    void SetSize(const Vec3& s);
    void AppendWorldTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const override;

private:
    Vec3 size_{1.f};
};

class SphereCollider : public Collider {
public:
    ColliderShape Shape() const override { return ColliderShape::Sphere; }
    float Radius() const { return radius_; }
    /// May change every frame (a tweened pick-up radius, for example).
    void SetRadius(float r);

private:
    float radius_ = 0.5f;
};

class CapsuleCollider : public Collider {
public:
    enum class Axis { X = 0, Y = 1, Z = 2 };
    ColliderShape Shape() const override { return ColliderShape::Capsule; }
    float Radius() const { return radius_; }
    void SetRadius(float r);
    /// Full height, caps included; never less than twice the radius.
    float Height() const { return height_; }
    void SetHeight(float h);
    Axis Direction() const { return direction_; }
    void SetDirection(Axis a);

private:
    float radius_ = 0.5f;
    float height_ = 2.f;
    Axis direction_ = Axis::Y;
};

/// A static triangle mesh (ground, walls). Under a body it follows the body
/// like a kinematic shape but never pushes as a dynamic one.
class MeshCollider : public Collider {
public:
    ColliderShape Shape() const override { return ColliderShape::Mesh; }
    /// Local-space vertices and three indices per triangle. Bad indices are
    /// dropped with a log line when the world builds the shape.
    void SetMesh(std::vector<Vec3> vertices, std::vector<int> indices);
    const std::vector<Vec3>& Vertices() const { return vertices_; }
    const std::vector<int>& Indices() const { return indices_; }
    void AppendWorldTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const override;

private:
    std::vector<Vec3> vertices_;
    std::vector<int> indices_;
};

}  // namespace engine::physics
