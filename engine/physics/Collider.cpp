/*
 * Holds the shape values of the colliders and links each one to the physics world. Enabling
 * registers a collider; disabling or destroying it unregisters it if a world still holds it.
 * Setters skip unchanged values and otherwise raise a version counter, which marks the shape as
 * changed without touching the world directly. Box and mesh colliders can also append their
 * surface as world-space triangles to lists shared by several colliders.
 */
#include "engine/physics/Collider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine::physics {
namespace {

// Zero is accepted; a NaN fails the finite test.
bool Usable(float v) { return std::isfinite(v) && v >= 0.f; }

}  // namespace

// The world link, its record and the shape version keep their defaults, so a copy starts
// unregistered and cannot unregister the original.
Collider::Collider(const Collider& other)
    : Component(other), isTrigger_(other.isTrigger_), triggerExcludeLayers_(other.triggerExcludeLayers_), center_(other.center_) {}

Collider::~Collider() {
    if (world_) world_->Unregister(*this);
}

void Collider::SetIsTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    MarkShapeChanged();
}

void Collider::SetTriggerExcludeLayers(std::uint32_t layers) {
    if (layers == triggerExcludeLayers_) return;
    triggerExcludeLayers_ = layers;
    MarkShapeChanged();
}

void Collider::SetCenter(const Vec3& c) {
    // Bad values are ignored without a log line and the old centre stays.
    if (!std::isfinite(c.x) || !std::isfinite(c.y) || !std::isfinite(c.z) || c == center_) return;
    center_ = c;
    MarkShapeChanged();
}

void Collider::MarkShapeChanged() { ++shapeVersion_; }

Rigidbody* Collider::AttachedRigidbody() const { return world_ ? world_->BodyOf(*this) : nullptr; }

void Collider::OnEnable() { PhysicsWorld::Install().Register(*this); }

void Collider::OnDisable() {
    if (world_) world_->Unregister(*this);
}

void BoxCollider::SetSize(const Vec3& s) {
    if (!Usable(s.x) || !Usable(s.y) || !Usable(s.z)) {
        Log::Warning("BoxCollider on '" + GetGameObject().Name() + "': size must be finite and not negative");
        return;
    }
    if (s == size_) return;
    size_ = s;
    MarkShapeChanged();
}

// Adds 8 corners and 12 triangles. The bits of i pick the signs: corner 5 is x=1 and z=4, so it
// lies at +x, -y, +z. Centre and half size are local; TransformPoint takes them to world space.
void BoxCollider::AppendWorldTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const {
    const Transform& t = GetTransform();
    const int base = static_cast<int>(vertices.size());
    const Vec3 h = size_ * 0.5f;
    for (int i = 0; i < 8; ++i) {
        Vec3 corner = Center() + Vec3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
        vertices.push_back(t.TransformPoint(corner));
    }
    // Two triangles per face; corner bits are x=1, y=2, z=4.
    static const int kFaces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
    for (const auto& f : kFaces) {
        // Splits the quad along its first and third corners. base skips the vertices already in
        // the list from other colliders.
        indices.insert(indices.end(), {base + f[0], base + f[1], base + f[2], base + f[0], base + f[2], base + f[3]});
    }
}

void SphereCollider::SetRadius(float r) {
    if (!Usable(r)) {
        Log::Warning("SphereCollider on '" + GetGameObject().Name() + "': radius must be finite and not negative");
        return;
    }
    if (r == radius_) return;
    radius_ = r;
    MarkShapeChanged();
}

void CapsuleCollider::SetRadius(float r) {
    if (!Usable(r)) {
        Log::Warning("CapsuleCollider on '" + GetGameObject().Name() + "': radius must be finite and not negative");
        return;
    }
    if (r == radius_) return;
    radius_ = r;
    MarkShapeChanged();
}

void CapsuleCollider::SetHeight(float h) {
    if (!Usable(h)) {
        Log::Warning("CapsuleCollider on '" + GetGameObject().Name() + "': height must be finite and not negative");
        return;
    }
    if (h == height_) return;
    height_ = h;
    MarkShapeChanged();
}

void CapsuleCollider::SetDirection(Axis a) {
    if (a == direction_) return;
    direction_ = a;
    MarkShapeChanged();
}

void MeshCollider::SetMesh(std::vector<Vec3> vertices, std::vector<int> indices) {
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    MarkShapeChanged();
}

void MeshCollider::AppendWorldTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const {
    const Mat4& m = GetTransform().LocalToWorldMatrix();
    // All vertices are appended, even unused ones, so a local index plus base is the right place
    // in the shared list.
    const int base = static_cast<int>(vertices.size());
    const int nv = static_cast<int>(vertices_.size());
    for (const Vec3& v : vertices_) vertices.push_back(Vec3(m * Vec4(v, 1.f)));
    // One or two indices left over at the end are ignored, as they form no triangle.
    for (std::size_t i = 0; i + 2 < indices_.size(); i += 3) {
        int a = indices_[i], b = indices_[i + 1], c = indices_[i + 2];
        // With 4 vertices, valid indices are 0 to 3. A triangle using 4 or -1 is skipped whole,
        // since after adding base it could point at another collider's vertex.
        if (a < 0 || b < 0 || c < 0 || a >= nv || b >= nv || c >= nv) continue;
        indices.insert(indices.end(), {base + a, base + b, base + c});
    }
}

}  // namespace engine::physics
