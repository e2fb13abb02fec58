#pragma once
// Navigation meshes built at run time from triangles, and the queries on them:
// nearest point within a search distance, paths as corner points, random
// points within a circle. NavMesh's static queries answer from every mesh in
// use (a NavMeshSurface adds its mesh while it is enabled).
#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Random;
}

namespace engine::nav {

struct NavMeshBuildSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.f;
    /// Highest step an agent walks up.
    float agentClimb = 0.4f;
    /// Steepest walkable slope, degrees.
    float agentSlope = 45.f;
    /// Horizontal voxel size: smaller follows edges closer and builds slower.
    float cellSize = 0.2f;
    /// Vertical voxel size: mesh heights stay within about this of the ground.
    float cellHeight = 0.05f;
    /// Walkable islands smaller than this (square units) are dropped.
    float minRegionArea = 2.f;
};

/// All areas; the built meshes have one walkable area (bit 0).
inline constexpr int kNavAllAreas = -1;

struct NavMeshHit {
    bool hit = false;
    Vec3 position{0.f};
    float distance = 0.f;
};

enum class NavMeshPathStatus { PathComplete, PathPartial, PathInvalid };

class NavMeshPath {
public:
    /// Start first, end last; empty when no path was found.
    const std::vector<Vec3>& Corners() const { return corners_; }
    NavMeshPathStatus Status() const { return status_; }
    void Clear() {
        corners_.clear();
        status_ = NavMeshPathStatus::PathInvalid;
    }

private:
    friend class NavMeshData;
    std::vector<Vec3> corners_;
    NavMeshPathStatus status_ = NavMeshPathStatus::PathInvalid;
};

class NavMeshData {
public:
    /// Builds from world-space triangles (three indices each; facing does not
    /// matter). nullptr, with a log line, when nothing walkable comes out.
    static std::shared_ptr<NavMeshData> Build(const std::vector<Vec3>& vertices, const std::vector<int>& indices,
                                              const NavMeshBuildSettings& settings);
    ~NavMeshData();
    NavMeshData(const NavMeshData&) = delete;
    NavMeshData& operator=(const NavMeshData&) = delete;

    /// Nearest mesh point within maxDistance of p.
    bool SamplePosition(const Vec3& p, NavMeshHit& hit, float maxDistance, int areaMask = kNavAllAreas) const;
    /// A path from `from` to `to`. A path that cannot reach `to` ends at the
    /// reachable point nearest it and counts as found (PathPartial). False
    /// when either end is off the mesh.
    bool CalculatePath(const Vec3& from, const Vec3& to, int areaMask, NavMeshPath& path) const;
    /// A random mesh point within `radius` of `centre` on the horizontal plane.
    bool RandomPointInCircle(const Vec3& centre, float radius, Vec3& out, Random& rng) const;

    int PolygonCount() const;
    const NavMeshBuildSettings& Settings() const;

private:
    struct Impl;
    NavMeshData();
    std::unique_ptr<Impl> impl_;
};

class NavMesh {
public:
    static void AddData(const std::shared_ptr<NavMeshData>& data);
    static void RemoveData(const std::shared_ptr<NavMeshData>& data);
    static std::size_t DataCount();

    static bool SamplePosition(const Vec3& p, NavMeshHit& hit, float maxDistance, int areaMask = kNavAllAreas);
    static bool CalculatePath(const Vec3& from, const Vec3& to, int areaMask, NavMeshPath& path);
    static bool RandomPointInCircle(const Vec3& centre, float radius, Vec3& out);
};

}  // namespace engine::nav
