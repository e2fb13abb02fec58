#pragma once
// Triangle lists that came from outside (designer meshes, generated ground):
// the physics and navigation builders keep only the triangles they can trust.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct TriangleFilter {
    std::vector<int> indices;  // whole triangles whose corners are in range and finite
    int dropped = 0;           // triangles left out (a trailing partial one is not counted)
};

/// Keeps the triangles of `indices` whose three corners index `vertices` and are finite.
TriangleFilter ValidTriangles(const std::vector<Vec3>& vertices, const std::vector<int>& indices);

}  // namespace engine
