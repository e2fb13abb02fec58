#pragma once
// Seedable random numbers. Game code draws from Random::Global(), which tests
// replace or reseed for deterministic runs.
#include <cstdint>
#include <random>

#include "engine/core/Math.h"

namespace engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 0x5eed) : rng_(seed) {}
    void Seed(std::uint64_t seed) { rng_.seed(seed); }

    /// Uniform float in [min, max], both ends inclusive.
    float Range(float min, float max);
    /// Uniform integer in [min, max), like a designer's "0 to count" pick; max <= min gives min.
    int Range(int min, int maxExclusive);
    /// Uniform integer in [min, max], both ends inclusive.
    int RangeInclusive(int min, int max);
    /// Uniform in [0, 1].
    float Value();
    Vec2 InsideUnitCircle();
    Vec3 InsideUnitSphere();
    Vec3 OnUnitSphere();

    static Random& Global();
    /// Installs another generator as the global one (nullptr restores the default).
    static void SetGlobal(Random* r);

private:
    std::mt19937_64 rng_;
};

}  // namespace engine
