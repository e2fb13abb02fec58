/*
 * Builds indexed triangle meshes: the basic shapes, level geometry from raw triangles, and
 * composites merged from several parts. The shape builders write vertices with outward normals and
 * matching winding, then compute the bounds as their last step. Round shapes are swept in rings
 * around the Y axis, and Lathe does this for both the capsule and the cylinder's side. Code that
 * edits vertices later has to call MarkChanged, which raises the version and refreshes the bounds
 * but leaves the normals as they are.
 */
#include "engine/render/Mesh.h"

#include <array>
#include <atomic>
#include <map>

namespace engine::render {
namespace {
// Atomic, so meshes created on different threads still get different ids; counting starts at 1.
std::atomic<std::uint64_t> g_nextMeshId{1};
constexpr float kPi = math::kPi;
}  // namespace

Mesh::Mesh() : id_(g_nextMeshId++) {}
// A copy can be edited separately from its source, so it takes a fresh id instead of sharing one.
Mesh::Mesh(const Mesh& o)
    : std::enable_shared_from_this<Mesh>(),
      name(o.name), vertices(o.vertices), indices(o.indices), subMeshes(o.subMeshes),
      id_(g_nextMeshId++), bounds_(o.bounds_) {}

// A mesh without submeshes counts as one range over all its indices. An index past the end gives
// the last submesh, so asking for slot 3 of 2 returns the second.
Mesh::SubMesh Mesh::GetSubMesh(std::size_t i) const {
    if (subMeshes.empty()) return {0, static_cast<std::uint32_t>(indices.size())};
    if (i >= subMeshes.size()) i = subMeshes.size() - 1;
    return subMeshes[i];
}

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        bounds_ = {};
        return;
    }
    Vec3 lo = vertices[0].position, hi = lo;
    for (auto& v : vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    bounds_.center = (lo + hi) * 0.5f;
    bounds_.extents = (hi - lo) * 0.5f;
}

// The cross products are summed unnormalised, so a triangle of twice the area pulls twice as hard
// on the normals it shares. Vertices used by several triangles come out smooth; a hard edge needs
// separate vertices.
void Mesh::RecalculateNormals() {
    for (auto& v : vertices) v.normal = Vec3(0.f);
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        auto a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
        Vec3 n = glm::cross(vertices[b].position - vertices[a].position, vertices[c].position - vertices[a].position);
        vertices[a].normal += n;
        vertices[b].normal += n;
        vertices[c].normal += n;
    }
    for (auto& v : vertices) {
        float len = glm::length(v.normal);
        // A vertex that no triangle uses, or whose triangles cancel out, has no direction to
        // normalise and points up instead.
        v.normal = len > 1e-12f ? v.normal / len : Vec3(0, 1, 0);
    }
}

void Mesh::MarkChanged() {
    ++version_;
    RecalculateBounds();
}

// Winding: counter-clockwise seen from outside, with normals pointing out.
std::shared_ptr<Mesh> Mesh::Box(Vec3 size) {
    auto m = std::make_shared<Mesh>();
    m->name = "Box";
    Vec3 h = size * 0.5f;
    const Vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vec3& n : normals) {
        // u must not be parallel to n or the cross product vanishes, so the top and bottom faces
        // use X and the others Y.
        Vec3 u = std::abs(n.y) > 0.5f ? Vec3(1, 0, 0) : Vec3(0, 1, 0);
        Vec3 v = glm::cross(n, u);
        auto base = static_cast<std::uint32_t>(m->vertices.size());
        const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (auto& c : corners) {
            // For the +X face u is +Y and v is +Z, so corner (-1, -1) becomes (1, -1, -1) times
            // the half size.
            Vec3 p = (n + u * c[0] + v * c[1]) * h;
            m->vertices.push_back({p, n, {c[0] * 0.5f + 0.5f, c[1] * 0.5f + 0.5f}});
        }
        // (u, v, n) is right-handed, so 0-1-2 turns counter-clockwise about n.
        m->indices.insert(m->indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    m->RecalculateBounds();
    return m;
}

// Too few segments or rings are raised to 3 and 2, the least that still encloses a volume.
std::shared_ptr<Mesh> Mesh::Sphere(float radius, int segments, int rings) {
    auto m = std::make_shared<Mesh>();
    m->name = "Sphere";
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    for (int r = 0; r <= rings; ++r) {
        float phi = kPi * r / rings;  // from the top
        // The loop runs to `segments` inclusive: the last vertex repeats the first position with u
        // = 1, so the texture does not run backwards across the seam.
        for (int s = 0; s <= segments; ++s) {
            float th = 2 * kPi * s / segments;
            Vec3 n{std::sin(phi) * std::cos(th), std::cos(phi), std::sin(phi) * std::sin(th)};
            m->vertices.push_back({n * radius, n, {float(s) / segments, 1.f - float(r) / rings}});
        }
    }
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            // A ring holds segments + 1 vertices, so b lies directly below a. With 3 segments, r =
            // 1 and s = 2 give a = 6 and b = 10.
            std::uint32_t a = r * (segments + 1) + s, b = a + segments + 1;
            m->indices.insert(m->indices.end(), {a, a + 1, b, a + 1, b + 1, b});
        }
    m->RecalculateBounds();
    return m;
}

// Sweeps the profile around Y and appends to whatever the mesh already holds, hence `base`. The
// profile needs at least two points, because v divides by its size less one.
static void Lathe(Mesh& m, const std::vector<std::pair<Vec2, Vec2>>& profile, int segments) {
    // profile: (radius, y) points with their (radial, y) normals, top to bottom.
    auto base = static_cast<std::uint32_t>(m.vertices.size());
    for (std::size_t i = 0; i < profile.size(); ++i) {
        auto [p, n] = profile[i];
        for (int s = 0; s <= segments; ++s) {
            float th = 2 * kPi * s / segments;
            float c = std::cos(th), sn = std::sin(th);
            m.vertices.push_back({{p.x * c, p.y, p.x * sn}, glm::normalize(Vec3(n.x * c, n.y, n.x * sn)),
                                  {float(s) / segments, float(i) / (profile.size() - 1)}});
        }
    }
    for (std::size_t i = 0; i + 1 < profile.size(); ++i)
        for (int s = 0; s < segments; ++s) {
            std::uint32_t a = base + static_cast<std::uint32_t>(i * (segments + 1) + s), b = a + segments + 1;
            m.indices.insert(m.indices.end(), {a, a + 1, b, a + 1, b + 1, b});
        }
}

std::shared_ptr<Mesh> Mesh::Capsule(float radius, float height, int segments) {
    auto m = std::make_shared<Mesh>();
    m->name = "Capsule";
    segments = std::max(segments, 3);
    // `height` includes both caps. Below twice the radius the straight part is clamped to nothing,
    // leaving a sphere: radius 0.5 with height 0.8 still comes out 1 tall.
    float half = std::max(height * 0.5f - radius, 0.f);
    std::vector<std::pair<Vec2, Vec2>> prof;
    const int capRings = 6;
    for (int i = 0; i <= capRings; ++i) {  // top cap
        float a = kPi * 0.5f * i / capRings;
        prof.push_back({{radius * std::sin(a), half + radius * std::cos(a)}, {std::sin(a), std::cos(a)}});
    }
    // This cap starts at the equator angle where the top one ended, but lower down. The strip
    // Lathe makes between those two rows is the straight side.
    for (int i = 0; i <= capRings; ++i) {  // bottom cap
        float a = kPi * 0.5f + kPi * 0.5f * i / capRings;
        prof.push_back({{radius * std::sin(a), -half + radius * std::cos(a)}, {std::sin(a), std::cos(a)}});
    }
    Lathe(*m, prof, segments);
    m->RecalculateBounds();
    return m;
}

std::shared_ptr<Mesh> Mesh::Cylinder(float radius, float height, int segments) {
    auto m = std::make_shared<Mesh>();
    m->name = "Cylinder";
    segments = std::max(segments, 3);
    float h = height * 0.5f;
    // Both rows have purely radial normals. The caps below add their own rim vertices with
    // vertical normals, which keeps the edge sharp in the shading.
    Lathe(*m, {{{radius, h}, {1, 0}}, {{radius, -h}, {1, 0}}}, segments);
    for (int cap = 0; cap < 2; ++cap) {
        float y = cap == 0 ? h : -h;
        Vec3 n{0, cap == 0 ? 1.f : -1.f, 0};
        auto centre = static_cast<std::uint32_t>(m->vertices.size());
        m->vertices.push_back({{0, y, 0}, n, {0.5f, 0.5f}});
        for (int s = 0; s <= segments; ++s) {
            float th = 2 * kPi * s / segments;
            m->vertices.push_back({{radius * std::cos(th), y, radius * std::sin(th)}, n,
                                   {0.5f + 0.5f * std::cos(th), 0.5f + 0.5f * std::sin(th)}});
        }
        for (int s = 0; s < segments; ++s) {
            std::uint32_t a = centre + 1 + s;
            // Angles run the same way round on both caps, so the top one swaps its rim vertices to
            // face up while the bottom one takes them in order.
            if (cap == 0) m->indices.insert(m->indices.end(), {centre, a + 1, a});
            else m->indices.insert(m->indices.end(), {centre, a, a + 1});
        }
    }
    m->RecalculateBounds();
    return m;
}

std::shared_ptr<Mesh> Mesh::Plane(float w, float d) {
    auto m = std::make_shared<Mesh>();
    m->name = "Plane";
    float x = w * 0.5f, z = d * 0.5f;
    Vec3 n{0, 1, 0};
    m->vertices = {{{-x, 0, -z}, n, {0, 0}}, {{x, 0, -z}, n, {1, 0}}, {{x, 0, z}, n, {1, 1}}, {{-x, 0, z}, n, {0, 1}}};
    // Taking corner 2 before corner 1 makes the triangles face +Y, in line with the normal.
    m->indices = {0, 2, 1, 0, 3, 2};
    m->RecalculateBounds();
    return m;
}

std::shared_ptr<Mesh> Mesh::Quad() {
    auto m = std::make_shared<Mesh>();
    m->name = "Quad";
    // The quad faces -Z, and the index order below turns the same way.
    Vec3 n{0, 0, -1};
    m->vertices = {{{-0.5f, -0.5f, 0}, n, {0, 0}}, {{0.5f, -0.5f, 0}, n, {1, 0}},
                   {{0.5f, 0.5f, 0}, n, {1, 1}}, {{-0.5f, 0.5f, 0}, n, {0, 1}}};
    m->indices = {0, 2, 1, 0, 3, 2};
    m->RecalculateBounds();
    return m;
}

// Callers share one const mesh per type and get a reference to the slot, so no reference count
// changes. HumanoidFigure scales its parts from the default sizes, so changing those would resize
// every figure. A type out of range gives an empty pointer.
const std::shared_ptr<const Mesh>& Mesh::Primitive(PrimitiveType type) {
    // Asked for every part of every figure each frame: a slot per type, made on first use.
    static std::array<std::shared_ptr<const Mesh>, static_cast<std::size_t>(PrimitiveType::Quad) + 1> cache;
    static const std::shared_ptr<const Mesh> none;
    const auto index = static_cast<std::size_t>(type);
    if (index >= cache.size()) return none;
    auto& slot = cache[index];
    if (!slot) {
        switch (type) {
            case PrimitiveType::Box: slot = Box(); break;
            case PrimitiveType::Sphere: slot = Sphere(); break;
            case PrimitiveType::Capsule: slot = Capsule(); break;
            case PrimitiveType::Cylinder: slot = Cylinder(); break;
            case PrimitiveType::Plane: slot = Plane(); break;
            case PrimitiveType::Quad: slot = Quad(); break;
        }
    }
    return slot;
}

// Texture coordinates are the x and z positions, so a texture repeats with world distance seen
// from above. One or two leftover indices at the end are ignored. The up normals are placeholders
// until RecalculateNormals runs, which needs the indices in place.
std::shared_ptr<Mesh> Mesh::FromTriangles(const std::vector<Vec3>& positions, const std::vector<std::uint32_t>& idx) {
    auto m = std::make_shared<Mesh>();
    m->name = "LevelMesh";
    m->vertices.reserve(positions.size());
    for (auto& p : positions) m->vertices.push_back({p, {0, 1, 0}, {p.x, p.z}});
    m->indices.reserve(idx.size());
    for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
        // Level data can be malformed: a triangle that points outside the vertices is dropped.
        if (idx[i] >= positions.size() || idx[i + 1] >= positions.size() || idx[i + 2] >= positions.size()) continue;
        m->indices.insert(m->indices.end(), {idx[i], idx[i + 1], idx[i + 2]});
    }
    m->RecalculateNormals();
    m->RecalculateBounds();
    return m;
}

// Merges the parts so that submesh i holds the triangles of slot i. All of a part's indices go to
// its one slot, whatever submeshes its mesh has.
std::shared_ptr<Mesh> Mesh::Combine(const std::vector<Part>& parts) {
    auto m = std::make_shared<Mesh>();
    m->name = "Composite";
    int maxSlot = 0;
    for (auto& p : parts) maxSlot = std::max(maxSlot, p.slot);
    // A slot nobody uses still gets an empty submesh, which keeps positions and slots aligned:
    // parts in slots 0 and 2 give three submeshes, the middle one with a count of 0.
    for (int slot = 0; slot <= maxSlot; ++slot) {
        SubMesh sm{static_cast<std::uint32_t>(m->indices.size()), 0};
        for (auto& p : parts) {
            if (!p.mesh || p.slot != slot) continue;
            auto base = static_cast<std::uint32_t>(m->vertices.size());
            // Under uneven scaling, normals turned by the plain matrix would tilt off the surface;
            // the inverse transpose keeps them perpendicular. The transform must be invertible, so
            // no axis may be scaled to 0.
            glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(p.transform)));
            for (auto v : p.mesh->vertices) {
                v.position = Vec3(p.transform * Vec4(v.position, 1.f));
                v.normal = glm::normalize(nm * v.normal);
                m->vertices.push_back(v);
            }
            // Part indices count from the part's own first vertex, so each is shifted by the
            // vertices already merged: index 2 after 24 vertices becomes 26.
            for (auto i : p.mesh->indices) m->indices.push_back(base + i);
        }
        sm.indexCount = static_cast<std::uint32_t>(m->indices.size()) - sm.firstIndex;
        m->subMeshes.push_back(sm);
    }
    m->RecalculateBounds();
    return m;
}

}  // namespace engine::render
