#pragma once
// Triangle meshes: procedural primitives, composites of them, and meshes built
// from level data. A mesh is shared read-only by the renderers that show it;
// change it through a copy (or call MarkChanged after editing it in place).
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace engine::render {

struct MeshVertex {
    Vec3 position{0.f};
    Vec3 normal{0, 1, 0};
    Vec2 uv{0, 0};
};

struct Bounds {
    Vec3 center{0.f};
    Vec3 extents{0.f};  // half size
    Vec3 Min() const { return center - extents; }
    Vec3 Max() const { return center + extents; }
    Vec3 Size() const { return extents * 2.f; }
};

enum class PrimitiveType : std::uint8_t { Box, Sphere, Capsule, Cylinder, Plane, Quad };

class Mesh : public std::enable_shared_from_this<Mesh> {
public:
    /// A range of the index list drawn with one material slot.
    struct SubMesh {
        std::uint32_t firstIndex = 0, indexCount = 0;
    };

    Mesh();
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh&) = delete;

    std::string name;
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    /// Empty means one sub-mesh covering every index.
    std::vector<SubMesh> subMeshes;

    std::size_t SubMeshCount() const { return subMeshes.empty() ? 1 : subMeshes.size(); }
    SubMesh GetSubMesh(std::size_t i) const;
    std::size_t TriangleCount() const { return indices.size() / 3; }
    const Bounds& GetBounds() const { return bounds_; }
    void RecalculateBounds();
    /// Smooth normals from the triangles (for meshes built from level data).
    void RecalculateNormals();
    /// Call after editing vertices or indices in place, so back ends upload again.
    void MarkChanged();

    std::uint64_t Id() const { return id_; }
    std::uint32_t Version() const { return version_; }

    // Primitives, centred on the origin, 1 unit in size unless told.
    static std::shared_ptr<Mesh> Box(Vec3 size = Vec3(1.f));
    static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 16, int rings = 12);
    /// Along Y; `height` is the full height including the caps.
    static std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.f, int segments = 16);
    static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 2.f, int segments = 16);
    /// Horizontal plane facing +Y.
    static std::shared_ptr<Mesh> Plane(float width = 10.f, float depth = 10.f);
    /// Upright quad facing -Z (towards a camera looking along +Z), 1 x 1.
    static std::shared_ptr<Mesh> Quad();
    /// Shared instance of a primitive in its default size (never change it).
    static const std::shared_ptr<const Mesh>& Primitive(PrimitiveType type);
    /// Triangles from level data; normals are computed.
    static std::shared_ptr<Mesh> FromTriangles(const std::vector<Vec3>& positions,
                                               const std::vector<std::uint32_t>& indices);
    /// Joins parts into one mesh, one sub-mesh per material slot given with each part.
    struct Part {
        std::shared_ptr<const Mesh> mesh;
        Mat4 transform{1.f};
        int slot = 0;
    };
    static std::shared_ptr<Mesh> Combine(const std::vector<Part>& parts);

private:
    std::uint64_t id_;
    std::uint32_t version_ = 1;
    Bounds bounds_;
};

}  // namespace engine::render
