// Collider shapes built for Bullet, in the object's unscaled frame.
#include "engine/physics/PhysicsWorldImpl.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MeshTriangles.h"

namespace engine::physics {

using namespace physicsimpl;

// Shape in the object's unscaled frame (scale baked in); nullptr when degenerate.
std::unique_ptr<btCollisionShape> PhysicsWorld::Impl::MakeShape(ColliderEntry& ce) {
    Collider& c = *ce.col;
    Transform& t = c.GetTransform();
    // Signs are dropped, so a mirrored scale of -2 gives the same size as 2.
    const Vec3 s = glm::abs(t.LossyScale());
    // Scaled but not rotated; ChildLocal and PoseOwnObject apply the rotation when they place the
    // shape.
    ce.centreOffset = c.Center() * s;
    switch (c.Shape()) {
    case ColliderShape::Box: {
        Vec3 half = glm::abs(static_cast<BoxCollider&>(c).Size()) * s * 0.5f;
        // A box that is flat on some axis still gets a half extent of 0.001 there.
        half = glm::max(half, Vec3(1e-3f));
        auto box = std::make_unique<btBoxShape>(ToBt(half));
        float minHalf = std::min({half.x, half.y, half.z});
        // Bullet's default margin is 0.04, which is too thick for a thin box. Below twice that
        // value the margin becomes half the smallest half extent, so 0.02 gives 0.01.
        if (minHalf < 0.08f) box->setMargin(minHalf * 0.5f);
        return box;
    }
    case ColliderShape::Sphere: {
        // A sphere cannot be stretched, so the largest axis scale counts: radius 0.5 at scale (1,
        // 3, 2) gives 1.5.
        float r = static_cast<SphereCollider&>(c).Radius() * std::max({s.x, s.y, s.z});
        return std::make_unique<btSphereShape>(std::max(r, 1e-4f));
    }
    case ColliderShape::Capsule: {
        auto& cap = static_cast<CapsuleCollider&>(c);
        int axis = static_cast<int>(cap.Direction());
        float axisScale = s[axis];
        // These are the two axes across the capsule; for axis 1 they are 2 and 0.
        float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
        float r = std::max(cap.Radius() * across, 1e-4f);
        // Bullet wants the length between the cap centres, not the full height. Height 2 with
        // radius 0.5 gives 1, and a height below the diameter gives 0, which is a sphere.
        float cyl = std::max(cap.Height() * axisScale - 2.f * r, 0.f);
        if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, cyl);
        if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, cyl);
        return std::make_unique<btCapsuleShape>(r, cyl);
    }
    case ColliderShape::Mesh: {
        auto& mesh = static_cast<MeshCollider&>(c);
        const auto& v = mesh.Vertices();
        const auto& idx = mesh.Indices();
        // Vertices in the object's unscaled frame: the full local matrix relative to its pose.
        Mat4 toFrame = glm::inverse(glm::translate(Mat4(1.f), t.Position()) * glm::mat4_cast(t.Rotation())) *
                       t.LocalToWorldMatrix();
        ce.meshVerts.clear();
        ce.meshVerts.reserve(v.size() * 3);
        for (const Vec3& p : v) {
            Vec3 q = Vec3(toFrame * Vec4(p, 1.f));
            ce.meshVerts.insert(ce.meshVerts.end(), {q.x, q.y, q.z});
        }
        const int nv = static_cast<int>(v.size());
        TriangleFilter kept = ValidTriangles(v, idx);
        ce.meshIdx = std::move(kept.indices);
        if (kept.dropped > 0 || idx.size() % 3 != 0)
            Log::Warning("MeshCollider on '" + c.GetGameObject().Name() + "': dropped " +
                         std::to_string(kept.dropped) + " triangles with bad indices or corners");
        // RebuildCollider takes the null as a sign to leave this collider out of the world.
        if (ce.meshIdx.empty()) return nullptr;
        btIndexedMesh im;
        im.m_numTriangles = static_cast<int>(ce.meshIdx.size() / 3);
        // Bullet keeps this pointer and the vertex pointer below without copying the data. Both
        // vectors must stay alive and unchanged while the shape exists, which is why they live in
        // the entry and are refilled only after DetachCollider has dropped the old shape.
        im.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(ce.meshIdx.data());
        im.m_triangleIndexStride = 3 * sizeof(int);
        im.m_numVertices = nv;
        im.m_vertexBase = reinterpret_cast<const unsigned char*>(ce.meshVerts.data());
        im.m_vertexStride = 3 * sizeof(float);
        im.m_indexType = PHY_INTEGER;
        im.m_vertexType = PHY_FLOAT;
        ce.meshIface = std::make_unique<btTriangleIndexVertexArray>();
        ce.meshIface->addIndexedMesh(im, PHY_INTEGER);
        // The shape refers to meshIface without owning it, so the interface has to outlive it.
        auto shape = std::make_unique<btBvhTriangleMeshShape>(ce.meshIface.get(), true);
        shape->setMargin(0.01f);
        return shape;
    }
    }
    return nullptr;
}

}  // namespace engine::physics
