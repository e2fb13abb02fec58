// The font at start-up: reading and checking both shipped faces and taking
// their metrics (every run pays this), and baking the atlas (only a run that
// draws text pays it, once).
#include <benchmark/benchmark.h>

#include "engine/core/Core.h"
#include "engine/render/Font.h"

using namespace engine;
using namespace engine::render;

namespace {

const std::string kRegular = Resources::ContentRoot() + "/fonts/DejaVuSans.ttf";
const std::string kBold = Resources::ContentRoot() + "/fonts/DejaVuSans-Bold.ttf";

void BM_FontLoadWithoutAtlas(benchmark::State& state) {
    Log::SetConsoleLevel(LogType::Error);
    for (auto _ : state) {
        auto font = Font::Load(kRegular, kBold);
        benchmark::DoNotOptimize(font->Measure("Level 12", 32, false));
    }
}
BENCHMARK(BM_FontLoadWithoutAtlas)->Unit(benchmark::kMillisecond);

void BM_FontAtlasBake(benchmark::State& state) {
    Log::SetConsoleLevel(LogType::Error);
    for (auto _ : state) {
        state.PauseTiming();
        auto font = Font::Load(kRegular, kBold);
        state.ResumeTiming();
        benchmark::DoNotOptimize(font->Atlas());
    }
}
// Each bake keeps its texture (4 MB): a fixed, small number of rounds.
BENCHMARK(BM_FontAtlasBake)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
