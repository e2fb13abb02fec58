// Navigation mesh build and path queries on a 60 x 60 unit level: ground with
// a grid of raised blocks the paths must go around.
#include <benchmark/benchmark.h>

#include "engine/core/Random.h"
#include "engine/nav/NavMesh.h"

using namespace engine;

namespace {

// Builds one triangle soup out of boxes and measures two things on it: turning it into a
// navigation mesh, and finding paths across the finished mesh. Both benchmarks start from the same
// geometry, made before their timed loops.
void AddBox(std::vector<Vec3>& v, std::vector<int>& idx, const Vec3& lo, const Vec3& hi) {
    const int base = static_cast<int>(v.size());
    // The bits of i choose the corner: bit 0 is x, bit 1 is y, bit 2 is z. Corner 5 is therefore
    // (hi.x, lo.y, hi.z), and kFaces relies on this numbering.
    for (int i = 0; i < 8; ++i) v.push_back({(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z});
    static const int kFaces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
    // Each face lists its corners in order around the edge, so it splits along the first-to-third
    // diagonal. Adding base lets several boxes share the same arrays.
    for (const auto& f : kFaces) idx.insert(idx.end(), {base + f[0], base + f[1], base + f[2], base + f[0], base + f[2], base + f[3]});
}

void Level(std::vector<Vec3>& v, std::vector<int>& idx) {
    AddBox(v, idx, {-30, -1, -30}, {30, 0, 30});
    for (int z = 0; z < 5; ++z)
        for (int x = 0; x < 5; ++x) {
            // Centres run from -24 to 24 in steps of 12. With blocks 4 wide, that leaves lanes of
            // 8 units between them.
            Vec3 c(-24.f + 12.f * x, 0, -24.f + 12.f * z);
            AddBox(v, idx, c + Vec3(-2, 0, -2), c + Vec3(2, 1.5f, 2));
        }
}

}  // namespace

static void BM_NavBuild(benchmark::State& state) {
    std::vector<Vec3> v;
    std::vector<int> idx;
    Level(v, idx);
    for (auto _ : state) {
        auto data = engine::nav::NavMeshData::Build(v, idx, engine::nav::NavMeshBuildSettings{});
        if (!data) state.SkipWithError("build failed");
        benchmark::DoNotOptimize(data);
    }
}
BENCHMARK(BM_NavBuild)->Unit(benchmark::kMillisecond);

static void BM_NavPath(benchmark::State& state) {
    std::vector<Vec3> v;
    std::vector<int> idx;
    Level(v, idx);
    auto data = engine::nav::NavMeshData::Build(v, idx, engine::nav::NavMeshBuildSettings{});
    if (!data) {
        state.SkipWithError("build failed");
        return;
    }
    // The fixed seed gives the same end points on every run of a build.
    Random rng(3);
    std::vector<std::pair<Vec3, Vec3>> ends;
    for (int i = 0; i < 256; ++i) {
        Vec3 a(rng.Range(-28.f, 28.f), 0, rng.Range(-28.f, 28.f)), b(rng.Range(-28.f, 28.f), 0, rng.Range(-28.f, 28.f));
        engine::nav::NavMeshHit ha, hb;
        // A random point may land inside a block, so both ends are moved to the mesh, and the pair
        // is dropped if either finds nothing within 25 units.
        if (data->SamplePosition(a, ha, 25.f) && data->SamplePosition(b, hb, 25.f)) ends.emplace_back(ha.position, hb.position);
    }
    engine::nav::NavMeshPath path;
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& e = ends[i++ % ends.size()];
        benchmark::DoNotOptimize(data->CalculatePath(e.first, e.second, engine::nav::kNavAllAreas, path));
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_NavPath);
