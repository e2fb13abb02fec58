/*
 * Builds walkable meshes from triangles with Recast and answers nearest-point, path and
 * random-point queries on them through Detour. Build runs the Recast stages in a fixed order, each
 * using the result before it, and packs the outcome into a single Detour tile held by Impl. The
 * NavMeshData queries make a filter from the area mask, then snap their input points to polygons
 * before doing their own work. The static NavMesh functions go through one shared list of meshes:
 * SamplePosition compares the hits of all of them, while paths and random points come from the
 * first mesh that answers.
 */
#include "engine/nav/NavMesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/MeshTriangles.h"
#include "engine/core/Random.h"
#include "engine/core/RunState.h"

namespace engine::nav {
namespace {

// The first two size the stack buffers in CalculatePath, and a route that overflows either one
// comes back as partial. kMaxNodes is the search pool of each query object; a search that uses it
// up ends with the best route found so far.
constexpr int kMaxPathPolys = 512;
constexpr int kMaxCorners = 256;
constexpr int kMaxNodes = 4096;
constexpr long long kMaxGridCells = 4096LL * 4096LL;
// Build sets this bit on walkable polygons and Filter asks for it. It must not be zero, because
// Detour accepts a polygon only when its flags share a bit with the include flags.
constexpr unsigned short kWalkableFlag = 1;

bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Owns one Recast allocation and releases it with the matching free function, so every early
// return in Build cleans up. Copying is deleted because two owners would free the same pointer
// twice.
template <typename T, void (*Free)(T*)>
struct RcPtr {
    T* p;
    explicit RcPtr(T* q) : p(q) {}
    ~RcPtr() { Free(p); }
    RcPtr(const RcPtr&) = delete;
    RcPtr& operator=(const RcPtr&) = delete;
    T* operator->() const { return p; }
    T& operator*() const { return *p; }
    explicit operator bool() const { return p != nullptr; }
};

// Detour's random callback takes no context; queries run on the main thread only.
thread_local Random* t_rng = nullptr;
// Detour expects values in [0, 1), hence the cap just below 1.
float DetourRandom() { return t_rng ? std::min(t_rng->Value(), 0.99999f) : 0.5f; }

// Replaces non-finite values with the defaults, then clamps to a workable range. The finite test
// comes first because clamping does not remove a NaN. A cellSize of NaN becomes 0.2 and one of 0
// becomes 0.01; the lower limits above zero keep the divisions by cell size in Build finite.
NavMeshBuildSettings Sanitised(NavMeshBuildSettings s) {
    auto fix = [](float& v, float lo, float hi, float def) {
        if (!std::isfinite(v)) v = def;
        v = std::clamp(v, lo, hi);
    };
    NavMeshBuildSettings d;
    fix(s.agentRadius, 0.f, 50.f, d.agentRadius);
    fix(s.agentHeight, 0.05f, 100.f, d.agentHeight);
    fix(s.agentClimb, 0.f, 50.f, d.agentClimb);
    fix(s.agentSlope, 0.f, 89.f, d.agentSlope);
    fix(s.cellSize, 0.01f, 10.f, d.cellSize);
    fix(s.cellHeight, 0.01f, 10.f, d.cellHeight);
    fix(s.minRegionArea, 0.f, 1e6f, d.minRegionArea);
    return s;
}

}  // namespace

// Owns the Detour objects. The query points into the mesh, so it is freed first. Either pointer
// may still be null when Build gives up halfway, and Detour's free functions accept that.
struct NavMeshData::Impl {
    NavMeshBuildSettings settings;
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    int polygons = 0;

    ~Impl() {
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
    }

    // False means the mask excludes the only area, so the caller can answer "nothing found"
    // without a search. kNavAllAreas is -1, which has every bit set and passes.
    bool Filter(int areaMask, dtQueryFilter& f) const {
        if ((areaMask & 1) == 0) return false;  // the only area is walkable (bit 0)
        f.setIncludeFlags(kWalkableFlag);
        f.setExcludeFlags(0);
        return true;
    }

    // Half sizes of the box in which a path end is looked for. A radius of 0.5 and height of 2
    // give {1, 2, 1}, so an end may lie 1 unit off to the side or 2 units above or below; a radius
    // of 2 widens the sides to 4.
    Vec3 EndExtents() const {
        float h = std::max(1.f, settings.agentRadius * 2.f);
        return {h, settings.agentHeight, h};
    }

    dtPolyRef Nearest(const Vec3& p, const Vec3& ext, const dtQueryFilter& f, Vec3& out) const {
        dtPolyRef ref = 0;
        float nearest[3];
        // Detour reports success with a zero reference when the box holds no polygon, so both are
        // tested. On a zero return, out is left untouched.
        if (dtStatusFailed(query->findNearestPoly(&p.x, &ext.x, &f, &ref, nearest)) || !ref) return 0;
        out = {nearest[0], nearest[1], nearest[2]};
        return ref;
    }
};

NavMeshData::NavMeshData() : impl_(std::make_unique<Impl>()) {}
NavMeshData::~NavMeshData() = default;

int NavMeshData::PolygonCount() const { return impl_->polygons; }
const NavMeshBuildSettings& NavMeshData::Settings() const { return impl_->settings; }

std::shared_ptr<NavMeshData> NavMeshData::Build(const std::vector<Vec3>& vertices, const std::vector<int>& indices,
                                                const NavMeshBuildSettings& requested) {
    const NavMeshBuildSettings s = Sanitised(requested);
    // Valid triangles only, each turned to face up: Recast judges walkability by facing.
    std::vector<float> verts;
    verts.reserve(vertices.size() * 3);
    for (const Vec3& v : vertices) verts.insert(verts.end(), {v.x, v.y, v.z});
    const int nv = static_cast<int>(vertices.size());
    // verts keeps all the input vertices, including those no kept triangle uses, so the kept
    // indices fit both arrays.
    TriangleFilter kept = ValidTriangles(vertices, indices);
    std::vector<int>& tris = kept.indices;
    const int dropped = kept.dropped;
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
        // Corners (0,0,0), (1,0,0), (0,0,1) give the normal (0,-1,0), which faces down; swapping
        // the last two turns it up. A vertical wall has n.y of 0 and is left as it is.
        const Vec3 n = glm::cross(vertices[tris[i + 1]] - vertices[tris[i]], vertices[tris[i + 2]] - vertices[tris[i]]);
        if (n.y < 0) std::swap(tris[i + 1], tris[i + 2]);
    }
    if (dropped > 0) Log::Warning("NavMesh build: dropped " + std::to_string(dropped) + " bad triangles");
    if (tris.empty()) {
        Log::Warning("NavMesh build: no triangles to build from");
        return nullptr;
    }
    const int ntris = static_cast<int>(tris.size() / 3);

    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentSlope;
    // Sizes become whole cells, rounded to the strict side: height and radius up, climb down. A
    // radius of 0.5 at cell size 0.2 is 2.5 cells and becomes 3; a climb of 0.42 at cell height
    // 0.05 is 8.4 and becomes 8. Recast needs a walkable height of at least 3 cells.
    cfg.walkableHeight = std::max(3, static_cast<int>(std::ceil(s.agentHeight / cfg.ch)));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    // The 12 here and the 20 below are in world units and square units, converted so that the real
    // size stays about the same at any cell size. The simplification error is in cells.
    cfg.maxEdgeLen = static_cast<int>(12.f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = static_cast<int>(s.minRegionArea / (cfg.cs * cfg.cs));
    cfg.mergeRegionArea = static_cast<int>(20.f / (cfg.cs * cfg.cs));
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = cfg.cs * 3.f;  // dense enough that steps do not tilt the mesh far around them
    cfg.detailSampleMaxError = cfg.ch;
    // Recast's compact spans hold their open height in 8 bits, so a clearance above 255 cells
    // could never be met. An agent 3 units high at a cell height of 0.01 needs 300 and is refused.
    if (cfg.walkableHeight > 255 || cfg.walkableClimb > 255) {
        Log::Error("NavMesh build: agent height or climb too large for the cell height");
        return nullptr;
    }
    // Bounds of the triangles kept (a dropped vertex may be NaN).
    Vec3 lo(vertices[tris[0]]), hi(lo);
    for (int i : tris) {
        lo = glm::min(lo, vertices[i]);
        hi = glm::max(hi, vertices[i]);
    }
    for (int k = 0; k < 3; ++k) {
        cfg.bmin[k] = lo[k];
        cfg.bmax[k] = hi[k];
    }
    // Room above the highest surface for the agent's clearance test.
    cfg.bmax[1] += s.agentHeight;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    // The product is taken in 64 bits since two int sizes can overflow an int. The limit is
    // 16,777,216 cells, about 819 units a side for a square level at cell size 0.2.
    if (cfg.width <= 0 || cfg.height <= 0 || static_cast<long long>(cfg.width) * cfg.height > kMaxGridCells) {
        Log::Error("NavMesh build: the level is too large for the cell size (" + std::to_string(cfg.width) + " x " +
                   std::to_string(cfg.height) + " cells)");
        return nullptr;
    }

    rcContext ctx(false);
    RcPtr<rcHeightfield, rcFreeHeightField> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        Log::Error("NavMesh build: out of memory for the height field");
        return nullptr;
    }
    // Triangles start as not walkable and the marking step changes only those within the slope
    // limit. Steeper ones are still rasterised, so they remain in the height field as obstacles.
    std::vector<unsigned char> areas(static_cast<std::size_t>(ntris), RC_NULL_AREA);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), nv, tris.data(), ntris, areas.data());
    if (!rcRasterizeTriangles(&ctx, verts.data(), nv, tris.data(), areas.data(), ntris, *solid, cfg.walkableClimb)) {
        Log::Error("NavMesh build: rasterising failed");
        return nullptr;
    }
    // The order matters: this filter makes low steps walkable, while the next two take walkable
    // spans away. Run after the ledge filter, it could bring back spans that one had rejected.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    RcPtr<rcCompactHeightfield, rcFreeCompactHeightfield> chf(rcAllocCompactHeightfield());
    // The chain stops at the first failure, and each call works on what the previous one left in
    // chf. Erosion pulls the walkable area back from its edges by the agent radius, so a path can
    // be followed by the agent's centre. Region building needs the distance field made just before
    // it.
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf) ||
        !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) || !rcBuildDistanceField(&ctx, *chf) ||
        !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
        Log::Error("NavMesh build: building regions failed");
        return nullptr;
    }
    RcPtr<rcContourSet, rcFreeContourSet> cset(rcAllocContourSet());
    if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset)) {
        Log::Error("NavMesh build: building contours failed");
        return nullptr;
    }
    RcPtr<rcPolyMesh, rcFreePolyMesh> pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) {
        Log::Error("NavMesh build: building polygons failed");
        return nullptr;
    }
    RcPtr<rcPolyMeshDetail, rcFreePolyMeshDetail> dmesh(rcAllocPolyMeshDetail());
    if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh)) {
        Log::Error("NavMesh build: building the detail mesh failed");
        return nullptr;
    }
    if (pmesh->npolys == 0) {
        Log::Warning("NavMesh build: nothing walkable for this agent");
        return nullptr;
    }
    // Vertex indices are 16 bits wide and 0xffff marks an empty slot, so it cannot also be a
    // vertex.
    if (pmesh->nverts >= 0xffff) {
        Log::Error("NavMesh build: too many vertices for one mesh tile");
        return nullptr;
    }
    for (int i = 0; i < pmesh->npolys; ++i) {
        // Recast's walkable area number is remapped to area 0, the one that bit 0 of an area mask
        // stands for. Without the flag, the query filter would reject the polygon.
        if (pmesh->areas[i] == RC_WALKABLE_AREA) {
            pmesh->areas[i] = 0;
            pmesh->flags[i] = kWalkableFlag;
        } else {
            pmesh->flags[i] = 0;
        }
    }

    // Recast puts a flat surface on the voxel top above it, up to one cell
    // height high; half a cell down centres that error on the ground.
    const float heightBias = cfg.ch * 0.5f;
    for (int i = 0; i < dmesh->nverts; ++i) dmesh->verts[i * 3 + 1] -= heightBias;

    dtNavMeshCreateParams params{};
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentClimb;
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    // The polygon vertices are cell counts from bmin, so moving bmin lowers them by the same half
    // cell as the detail vertices, which were shifted one by one.
    params.bmin[1] -= heightBias;
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* navData = nullptr;
    int navDataSize = 0;
    if (!dtCreateNavMeshData(&params, &navData, &navDataSize)) {
        Log::Error("NavMesh build: creating the mesh data failed");
        return nullptr;
    }

    // The constructor is private, so std::make_shared cannot call it. From here on, a failed
    // return destroys out, and Impl frees whatever was already allocated.
    std::shared_ptr<NavMeshData> out(new NavMeshData());
    Impl& im = *out->impl_;
    im.settings = s;
    im.polygons = pmesh->npolys;
    im.mesh = dtAllocNavMesh();
    // With DT_TILE_FREE_DATA a successful init hands navData to the mesh, which frees it along
    // with the tile.
    if (!im.mesh || dtStatusFailed(im.mesh->init(navData, navDataSize, DT_TILE_FREE_DATA))) {
        dtFree(navData);  // not taken over when the tile was refused
        Log::Error("NavMesh build: initialising the mesh failed");
        return nullptr;
    }
    im.query = dtAllocNavMeshQuery();
    if (!im.query || dtStatusFailed(im.query->init(im.mesh, kMaxNodes))) {
        Log::Error("NavMesh build: initialising the query failed");
        return nullptr;
    }
    return out;
}

bool NavMeshData::SamplePosition(const Vec3& p, NavMeshHit& hit, float maxDistance, int areaMask) const {
    hit = {};
    // Written as a negated comparison so that a NaN distance is refused too. An infinite one
    // passes and is cut to 1e5 below.
    if (!Finite(p) || !(maxDistance > 0.f)) return false;
    maxDistance = std::min(maxDistance, 1e5f);
    dtQueryFilter filter;
    if (!impl_->Filter(areaMask, filter)) return false;
    Vec3 nearest;
    if (!impl_->Nearest(p, Vec3(maxDistance), filter, nearest)) return false;
    float d = glm::length(nearest - p);
    // The search uses a box, not a sphere: with maxDistance 4, a point offset by (3, 0, 3) lies
    // inside the box but is about 4.24 away, so it is refused.
    if (d > maxDistance) return false;
    hit = {true, nearest, d};
    return true;
}

// Works in two stages: findPath gives the chain of polygons from start to end, then
// findStraightPath pulls a line tight through that chain and returns its corners. Both ends are
// first snapped to the mesh, so the first corner can differ from `from`. On false the path stays
// cleared.
bool NavMeshData::CalculatePath(const Vec3& from, const Vec3& to, int areaMask, NavMeshPath& path) const {
    path.Clear();
    if (!Finite(from) || !Finite(to)) return false;
    dtQueryFilter filter;
    if (!impl_->Filter(areaMask, filter)) return false;
    const Vec3 ext = impl_->EndExtents();
    Vec3 start, end;
    dtPolyRef startRef = impl_->Nearest(from, ext, filter, start);
    dtPolyRef endRef = impl_->Nearest(to, ext, filter, end);
    if (!startRef || !endRef) return false;

    dtPolyRef polys[kMaxPathPolys];
    int npolys = 0;
    dtStatus st = impl_->query->findPath(startRef, endRef, &start.x, &end.x, &filter, polys, &npolys, kMaxPathPolys);
    if (dtStatusFailed(st) || npolys == 0) return false;
    // When the goal cannot be reached, findPath still succeeds and its chain ends at the polygon
    // it judged closest, so the last polygon is compared with the goal's.
    bool partial = dtStatusDetail(st, DT_PARTIAL_RESULT) || polys[npolys - 1] != endRef;
    if (partial) {
        // End at the reachable point nearest the goal.
        float closest[3];
        if (dtStatusFailed(impl_->query->closestPointOnPoly(polys[npolys - 1], &end.x, closest, nullptr))) return false;
        end = {closest[0], closest[1], closest[2]};
    }
    float corners[kMaxCorners * 3];
    unsigned char flags[kMaxCorners];
    dtPolyRef refs[kMaxCorners];
    int ncorners = 0;
    st = impl_->query->findStraightPath(&start.x, &end.x, polys, npolys, corners, flags, refs, &ncorners, kMaxCorners);
    if (dtStatusFailed(st) || ncorners == 0) return false;
    path.corners_.reserve(static_cast<std::size_t>(ncorners));
    for (int i = 0; i < ncorners; ++i) path.corners_.push_back({corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]});
    // More corners than the buffer holds: those written are kept, but the path stops short of its
    // end.
    if (dtStatusDetail(st, DT_BUFFER_TOO_SMALL)) partial = true;
    path.status_ = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    return true;
}

bool NavMeshData::RandomPointInCircle(const Vec3& centre, float radius, Vec3& out, Random& rng) const {
    if (!Finite(centre) || !(radius >= 0.f) || !std::isfinite(radius)) return false;
    dtQueryFilter filter;
    impl_->Filter(kNavAllAreas, filter);
    // A radius of 0 is allowed, but the search still needs some extent, so it uses at least 0.01.
    // The inside test keeps the requested radius.
    const float reach = std::max(radius, 0.01f);
    Vec3 near;
    dtPolyRef startRef = impl_->Nearest(centre, Vec3(reach, impl_->settings.agentHeight + reach, reach), filter, near);
    if (!startRef) return false;
    auto inside = [&](const Vec3& p) {
        Vec2 d(p.x - centre.x, p.z - centre.z);
        // Height is ignored. The small slack absorbs rounding and lets a radius of 0 accept points
        // up to 0.001 away.
        return glm::dot(d, d) <= radius * radius + 1e-6f;
    };
    // Lends the generator to DetourRandom for the loop only. It is cleared on both ways out, so
    // the pointer does not outlive the caller's reference.
    t_rng = &rng;
    // Detour picks among the polygons the circle touches; a point it finds
    // outside the circle is drawn again.
    for (int attempt = 0; attempt < 16; ++attempt) {
        dtPolyRef ref = 0;
        float pt[3];
        if (dtStatusFailed(impl_->query->findRandomPointAroundCircle(startRef, &centre.x, reach, &filter, DetourRandom,
                                                                      &ref, pt)))
            break;
        Vec3 p(pt[0], pt[1], pt[2]);
        if (inside(p)) {
            t_rng = nullptr;
            out = p;
            return true;
        }
    }
    t_rng = nullptr;
    // Fallback when no draw landed inside: the mesh point nearest the centre, provided it lies
    // within the circle itself.
    if (!inside(near)) return false;
    out = near;
    return true;
}

// --- the meshes in use ------------------------------------------------------

namespace {
std::vector<std::shared_ptr<NavMeshData>>& InUse() {
    // A function-local static is created on first use, so the list is ready even for calls made
    // during static initialisation.
    static std::vector<std::shared_ptr<NavMeshData>> list;
    return list;
}
}  // namespace

void NavMesh::AddData(const std::shared_ptr<NavMeshData>& data) {
    if (!data) return;
    auto& list = InUse();
    // A mesh is listed once however often it is added, so a single RemoveData takes it out.
    if (std::find(list.begin(), list.end(), data) == list.end()) list.push_back(data);
}

void NavMesh::RemoveData(const std::shared_ptr<NavMeshData>& data) { std::erase(InUse(), data); }
std::size_t NavMesh::DataCount() { return InUse().size(); }

bool NavMesh::SamplePosition(const Vec3& p, NavMeshHit& hit, float maxDistance, int areaMask) {
    hit = {};
    bool found = false;
    for (auto& d : InUse()) {
        NavMeshHit h;
        // Each mesh writes to its own h because the member query resets its output, which would
        // wipe a better hit. On equal distances the mesh added earlier wins.
        if (d->SamplePosition(p, h, maxDistance, areaMask) && (!found || h.distance < hit.distance)) {
            hit = h;
            found = true;
        }
    }
    return found;
}

// Meshes are asked in the order they were added, and both ends must lie on the same one. A partial
// path counts as an answer and ends the search.
bool NavMesh::CalculatePath(const Vec3& from, const Vec3& to, int areaMask, NavMeshPath& path) {
    path.Clear();
    for (auto& d : InUse())
        if (d->CalculatePath(from, to, areaMask, path)) return true;
    return false;
}

// The first mesh with a point in the circle supplies it; the meshes are not weighted by area.
bool NavMesh::RandomPointInCircle(const Vec3& centre, float radius, Vec3& out) {
    for (auto& d : InUse())
        if (d->RandomPointInCircle(centre, radius, out, Random::Global())) return true;
    return false;
}

namespace {
// Meshes a run added and never removed would answer the next run's queries.
void ResetNavMeshes() { InUse().clear(); }
const RunState::Registrar kRunStateReset{"navmesh list", &ResetNavMeshes};
}  // namespace

}  // namespace engine::nav
