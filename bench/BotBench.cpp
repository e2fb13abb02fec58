// The bots' work per physics step on a shipped four-bot level: one decision
// from the top of the collect behaviour and one steering step for each of the
// four bots, with the path recomputed on every 20th step as the brain does.
// The budget is 5 us per bot per physics step.
#include <benchmark/benchmark.h>

#include "BotArena.h"
#include "engine/core/Core.h"
#include "stickmen/ai/CollectPhaseBehavior.h"

static void BM_BotThink(benchmark::State& state) {
    engine::Log::SetConsoleLevel(engine::LogType::Error);
    engine::Engine eng;
    engine::Random::Global().Seed(7);
    botarena::BotArena::InstallTemplates();
    botarena::BotArena arena;
    std::string error;
    if (!arena.Build(15, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    arena.StartCollect();
    eng.RunFrames(60, 0.02f);  // the bots spread out and pick bricks up
    std::vector<std::pair<OrvanGames::BotController*, OrvanGames::CollectPhaseBehavior*>> bots;
    for (auto* bot : arena.Bots())
        bots.emplace_back(bot, dynamic_cast<OrvanGames::CollectPhaseBehavior*>(bot->_collectPhaseBehavior.Get()));
    std::int64_t step = 0;
    for (auto _ : state) {
        for (auto& [bot, behaviour] : bots) {
            benchmark::DoNotOptimize(behaviour->ThinkFromStart());
            if (step % OrvanGames::BotController::kPathInterval == 0) bot->RecomputePath();
            bot->FixedUpdate();
        }
        ++step;
    }
    state.counters["per_bot"] =
        benchmark::Counter(static_cast<double>(state.iterations() * static_cast<std::int64_t>(bots.size())),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BotThink)->Unit(benchmark::kMicrosecond);
