// Tween throughput: the cost of one running tween per frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Core.h"
#include "engine/tween/Tweens.h"

namespace {

// 10,000 local-move tweens on 10,000 objects, each far from its end;
// time_per_tween is one tween's share of a frame (the frame's other work, on an
// engine without components, is small next to it). The target is at most 100 ns.
void BM_Tweens(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::Log::SetConsoleLevel(engine::LogType::Error);
    auto eng = std::make_unique<engine::Engine>();
    std::vector<engine::GameObject*> objects;
    objects.reserve(count);
    for (int i = 0; i < count; ++i) {
        auto* go = engine::GameObject::Create("T");
        engine::tween::LocalMove(go->GetTransform(), {1.f, 2.f, 3.f}, 1e6f).SetEase(engine::tween::Ease::OutQuad);
        objects.push_back(go);
    }
    eng->Step(0.016f);  // the creation frame
    for (auto _ : state) eng->Step(0.016f);
    state.counters["time_per_tween"] = benchmark::Counter(
        static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_Tweens)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
