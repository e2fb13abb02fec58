// Frame-loop cost: components that each run an update and a routine.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <new>
#include <string>

#include "engine/core/Core.h"

// Every heap allocation of the program is counted, so a benchmark can report
// how many one frame makes.
namespace {
std::atomic<long> g_allocations{0};
}  // namespace

// GCC takes the malloc/free pair below for a mismatch once it inlines them.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

class Ticker : public engine::Component {
public:
    int updates = 0;
    int routineTicks = 0;
    void Start() override { StartRoutine(Co_Tick()); }
    void Update() override { ++updates; }
    engine::Routine Co_Tick() {
        for (;;) {
            ++routineTicks;
            co_await engine::NextFrame();
        }
    }
};

void BM_FrameLoop(benchmark::State& state) {
    engine::Log::SetConsoleLevel(engine::LogType::Error);
    engine::Engine eng;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) engine::GameObject::Create("T" + std::to_string(i))->AddComponent<Ticker>();
    eng.Step(1.f / 60.f);
    const long allocationsBefore = g_allocations.load();
    for (auto _ : state) eng.Step(1.f / 60.f);
    state.counters["allocs_per_frame"] = static_cast<double>(g_allocations.load() - allocationsBefore) /
                                         static_cast<double>(state.iterations());
    state.counters["ns_per_component_frame"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameLoop)->Arg(10000)->Unit(benchmark::kMicrosecond);

long ResidentKb() {
    std::ifstream f("/proc/self/status");
    std::string line;
    while (std::getline(f, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

// Resident memory of an idle headless engine (the whole process, as a player would see it).
void BM_IdleHeadlessMemory(benchmark::State& state) {
    engine::Engine eng;
    for (auto _ : state) eng.Step(1.f / 60.f);
    state.counters["resident_MB"] = static_cast<double>(ResidentKb()) / 1024.0;
}
BENCHMARK(BM_IdleHeadlessMemory)->Iterations(600);

}  // namespace
