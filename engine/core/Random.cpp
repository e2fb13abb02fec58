#include "engine/core/Random.h"

#include "engine/core/RunState.h"

namespace engine {
namespace {
Random g_default;
Random* g_current = &g_default;
}  // namespace

float Random::Range(float min, float max) {
    if (max < min) std::swap(min, max);
    // 24 bits of the draw mapped onto [0, 1] inclusive of both ends.
    std::uint64_t v = rng_() >> 40;
    float t = static_cast<float>(v) / static_cast<float>((1u << 24) - 1);
    return min + (max - min) * t;
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    std::uniform_int_distribution<int> d(min, maxExclusive - 1);
    return d(rng_);
}

int Random::RangeInclusive(int min, int max) {
    if (max < min) std::swap(min, max);
    std::uniform_int_distribution<int> d(min, max);
    return d(rng_);
}

float Random::Value() { return Range(0.f, 1.f); }

Vec2 Random::InsideUnitCircle() {
    for (;;) {
        Vec2 p(Range(-1.f, 1.f), Range(-1.f, 1.f));
        if (glm::dot(p, p) <= 1.f) return p;
    }
}

Vec3 Random::InsideUnitSphere() {
    for (;;) {
        Vec3 p(Range(-1.f, 1.f), Range(-1.f, 1.f), Range(-1.f, 1.f));
        if (glm::dot(p, p) <= 1.f) return p;
    }
}

Vec3 Random::OnUnitSphere() {
    for (;;) {
        Vec3 p = InsideUnitSphere();
        float l = glm::length(p);
        if (l > 1e-4f) return p / l;
    }
}

Random& Random::Global() { return *g_current; }
void Random::SetGlobal(Random* r) { g_current = r ? r : &g_default; }

namespace {
// A Random installed by the last run may be gone; the default one starts from its seed again.
void ResetRandom() {
    g_default = Random{};
    g_current = &g_default;
}
const RunState::Registrar kRunStateReset{"current Random", &ResetRandom};
}  // namespace

}  // namespace engine
