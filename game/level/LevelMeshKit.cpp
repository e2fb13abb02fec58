/*
 * Generates level meshes from a shape and a size. Build picks a face generator, which feeds
 * triangles to a Builder, and Finish joins them into one mesh. Faces are sorted into two slots as
 * they are added, 0 for the upward walking surface and 1 for the remaining sides, except that a
 * sphere is all slot 0. Corners are listed counter-clockwise seen from outside, and the normals
 * follow from that order.
 */
#include "level/LevelMeshKit.h"

#include <cmath>
#include <vector>

namespace OrvanGames::LevelMeshKit {
namespace {

using engine::Vec2;
using engine::Vec3;

struct Builder {
    std::shared_ptr<engine::render::Mesh> mesh = std::make_shared<engine::render::Mesh>();
    // Indices are kept apart per slot so that each slot ends up as one unbroken range, whatever
    // order the faces are added in.
    std::vector<std::uint32_t> perSlot[2];

    // Each triangle adds three vertices of its own, so neighbours share no normals and edges look
    // hard. A triangle without area gets an upward normal in place of a division by zero. Texture
    // coordinates come from the position, (1, 2, 3) giving (3, 5), so a larger mesh repeats the
    // texture and does not stretch it.
    void Triangle(int slot, const Vec3& a, const Vec3& b, const Vec3& c) {
        Vec3 n = glm::cross(b - a, c - a);
        float len = glm::length(n);
        n = len > 0.f ? n / len : Vec3(0, 1, 0);
        auto base = static_cast<std::uint32_t>(mesh->vertices.size());
        for (const Vec3& p : {a, b, c}) mesh->vertices.push_back({p, n, Vec2(p.x + p.y, p.z + p.y)});
        perSlot[slot].insert(perSlot[slot].end(), {base, base + 1, base + 2});
    }
    /// A quad a-b-c-d, counter-clockwise seen from outside.
    void Quad(int slot, const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d) {
        Triangle(slot, a, b, c);
        Triangle(slot, a, c, d);
    }
    // A box has 6 indices in slot 0 and 30 in slot 1, so with two slots its ranges are {0, 6} and
    // {6, 30}. More than two slots still give two ranges.
    std::shared_ptr<engine::render::Mesh> Finish(int slots) {
        auto& m = *mesh;
        if (slots < 2) {
            m.indices = perSlot[0];
            m.indices.insert(m.indices.end(), perSlot[1].begin(), perSlot[1].end());
        } else {
            m.indices = perSlot[0];
            m.indices.insert(m.indices.end(), perSlot[1].begin(), perSlot[1].end());
            auto first = static_cast<std::uint32_t>(perSlot[0].size());
            m.subMeshes = {{0, first}, {first, static_cast<std::uint32_t>(perSlot[1].size())}};
        }
        m.RecalculateBounds();
        m.MarkChanged();
        return mesh;
    }
};

void BoxFaces(Builder& b, const Vec3& h) {
    Vec3 p[8];
    // The bits of the index choose the corner: 1 for +x, 2 for +y, 4 for +z. So p[6] lies at -x,
    // +y, +z.
    for (int i = 0; i < 8; ++i) p[i] = {(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z};
    b.Quad(0, p[2], p[6], p[7], p[3]);  // top (+y)
    b.Quad(1, p[0], p[1], p[5], p[4]);  // bottom
    b.Quad(1, p[0], p[2], p[3], p[1]);  // -z
    b.Quad(1, p[4], p[5], p[7], p[6]);  // +z
    b.Quad(1, p[0], p[4], p[6], p[2]);  // -x
    b.Quad(1, p[1], p[3], p[7], p[5]);  // +x
}

// The low edge has no height, so there is no front face. With a size of (2, 1, 4) the slope climbs
// from y = -0.5 at z = -2 to y = 0.5 at z = 2.
void RampFaces(Builder& b, const Vec3& h) {
    // Rises along +z: the low edge at z = -h.z on the bottom, the high edge at z = +h.z on the top.
    Vec3 lowL(-h.x, -h.y, -h.z), lowR(h.x, -h.y, -h.z);
    Vec3 backBotL(-h.x, -h.y, h.z), backBotR(h.x, -h.y, h.z);
    Vec3 topL(-h.x, h.y, h.z), topR(h.x, h.y, h.z);
    b.Quad(0, lowL, topL, topR, lowR);              // slope
    b.Quad(1, lowL, lowR, backBotR, backBotL);      // bottom
    b.Quad(1, backBotL, backBotR, topR, topL);      // back
    b.Triangle(1, lowL, backBotL, topL);            // -x side
    b.Triangle(1, lowR, topR, backBotR);            // +x side
}

void CylinderFaces(Builder& b, const Vec3& h, int segments) {
    for (int i = 0; i < segments; ++i) {
        // Both angles come from the index and are not summed up, so neighbouring segments meet.
        // With 20 segments each spans 18 degrees.
        float a0 = 2.f * engine::math::kPi * i / segments, a1 = 2.f * engine::math::kPi * (i + 1) / segments;
        Vec3 d0(std::cos(a0) * h.x, 0, std::sin(a0) * h.z), d1(std::cos(a1) * h.x, 0, std::sin(a1) * h.z);
        Vec3 top(0, h.y, 0), bot(0, -h.y, 0);
        b.Triangle(0, top, top + d1, top + d0);
        b.Triangle(1, bot, bot + d0, bot + d1);
        b.Quad(1, bot + d0, top + d0, top + d1, bot + d1);
    }
}

void SphereFaces(Builder& b, const Vec3& h, int segments, int rings) {
    auto at = [&](int ring, int seg) {
        float v = engine::math::kPi * ring / rings, u = 2.f * engine::math::kPi * seg / segments;
        return Vec3(std::sin(v) * std::cos(u) * h.x, std::cos(v) * h.y, std::sin(v) * std::sin(u) * h.z);
    };
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            Vec3 a = at(r, s), c = at(r + 1, s), d = at(r + 1, s + 1), e = at(r, s + 1);
            // At the top pole a and e coincide, and at the bottom pole c and d do, so the triangle
            // that would have no area is left out there.
            if (r > 0) b.Triangle(0, a, e, d);
            if (r < rings - 1) b.Triangle(0, a, d, c);
        }
}

}  // namespace

// The size is the full extent and the mesh is centred on its origin: a box of (4, 1, 6) spans -2
// to 2 in x and -0.5 to 0.5 in y.
std::shared_ptr<engine::render::Mesh> Build(LevelMeshData::Shape shape, const Vec3& size, int slots) {
    Builder b;
    Vec3 h = size * 0.5f;
    switch (shape) {
    case LevelMeshData::Shape::Box: BoxFaces(b, h); break;
    case LevelMeshData::Shape::Ramp: RampFaces(b, h); break;
    case LevelMeshData::Shape::Cylinder: CylinderFaces(b, h, 20); break;
    case LevelMeshData::Shape::Sphere: SphereFaces(b, h, 14, 9); break;
    }
    // A sphere fills slot 0 alone, so it is finished as one list to avoid an empty second range.
    return b.Finish(shape == LevelMeshData::Shape::Sphere ? 1 : slots);
}

}  // namespace OrvanGames::LevelMeshKit
