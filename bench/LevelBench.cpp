// Loading and building a four-bot level: the template read and validated, its
// stages, meshes and colliders built and painted, and its navigation mesh.
#include <benchmark/benchmark.h>

#include "engine/core/Core.h"
#include "engine/nav/NavMeshSurface.h"
#include "data/assets/DataAssets.h"
#include "data/assets/SO_GameGlobalParameters.h"
#include "level/LevelBuilder.h"
#include "level/LevelTemplate.h"

// Times one cold level build per round: both caches are emptied, the template is loaded and
// checked, then the level is instantiated and its navigation mesh built. Registering the templates
// and loading the game parameters come before the loop and are not timed.
static void BM_LevelBuild(benchmark::State& state) {
    engine::Log::SetConsoleLevel(engine::LogType::Warning);
    engine::Engine eng;
    OrvanGames::LevelBuilder::RegisterLevelTemplates();
    const std::string path = "LevelData/Level_15";
    OrvanGames::DataAssets::Load<OrvanGames::SO_GameGlobalParameters>("_Game Setting/GameParameters");
    for (auto _ : state) {
        OrvanGames::LevelTemplate::ClearCache();
        engine::Resources::ClearCache();
        auto level = OrvanGames::LevelTemplate::Load(path);
        // The count takes in the player, so four bots make 5. A null template is caught first,
        // before its count is read.
        if (!level || level->ContestantCount() != 5) {
            state.SkipWithError("Level_15 is not a four-bot level");
            break;
        }
        engine::GameObject* root = engine::Resources::Instantiate(path);
        auto* surface = root->GetComponent<engine::nav::NavMeshSurface>();
        if (!surface || !surface->BuildNavMesh()) state.SkipWithError("no navigation mesh");
        benchmark::DoNotOptimize(surface->Data());
        // Destroying the level and running one frame after it stay off the clock.
        state.PauseTiming();
        engine::Destroy(root);
        eng.RunFrames(1, 0.02f);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LevelBuild)->Unit(benchmark::kMillisecond);
