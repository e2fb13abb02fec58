/*
 * Copies an index list triangle by triangle, leaving out those with a corner out of range or not
 * finite.
 */
#include "engine/core/MeshTriangles.h"

#include <cmath>

namespace engine {

TriangleFilter ValidTriangles(const std::vector<Vec3>& vertices, const std::vector<int>& indices) {
    auto finite = [](const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); };
    TriangleFilter out;
    // Rounded down to whole triangles: 8 indices reserve room for 6.
    out.indices.reserve(indices.size() - indices.size() % 3);
    const int nv = static_cast<int>(vertices.size());
    auto usable = [&](int i) { return i >= 0 && i < nv && finite(vertices[static_cast<std::size_t>(i)]); };
    // Adding to i, not subtracting from the unsigned size, keeps an empty list from wrapping
    // around.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const int a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (!usable(a) || !usable(b) || !usable(c)) {
            ++out.dropped;
            continue;
        }
        out.indices.insert(out.indices.end(), {a, b, c});
    }
    return out;
}

}  // namespace engine
