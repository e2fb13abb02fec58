/*
 * Turns linear tween progress into eased progress with plain arithmetic, and translates between
 * curves and their names through one table. Evaluate keeps no state; the two lookups share kNames,
 * so a new curve needs both a case in the switch and a row in the table.
 */
#include "engine/tween/Ease.h"

#include <array>

#include "engine/core/Log.h"

namespace engine::tween {
namespace {

constexpr float kBack = 1.70158f;          // overshoot of the back curves (about 10%)
constexpr float kBackInOut = kBack * 1.525f;

struct Named {
    Ease ease;
    const char* name;
};
// The size is spelled out and must equal the number of rows: a larger one would leave entries with
// a null name, which EaseFromName would then compare against.
constexpr std::array<Named, 11> kNames{{{Ease::Unset, "Unset"},
                                        {Ease::Linear, "Linear"},
                                        {Ease::InQuad, "InQuad"},
                                        {Ease::OutQuad, "OutQuad"},
                                        {Ease::InOutQuad, "InOutQuad"},
                                        {Ease::InCubic, "InCubic"},
                                        {Ease::OutCubic, "OutCubic"},
                                        {Ease::InOutCubic, "InOutCubic"},
                                        {Ease::InBack, "InBack"},
                                        {Ease::OutBack, "OutBack"},
                                        {Ease::InOutBack, "InOutBack"}}};

}  // namespace

float Evaluate(Ease ease, float t) {
    // Clamping first makes both ends exact whatever rounding a curve has.
    if (t <= 0.f) return 0.f;
    if (t >= 1.f) return 1.f;
    if (ease == Ease::Unset) ease = kDefaultEase;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return t * (2.f - t);
        case Ease::InOutQuad: {
            if (t < 0.5f) return 2.f * t * t;
            const float u = -2.f * t + 2.f;
            return 1.f - u * u / 2.f;
        }
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: {
            const float u = 1.f - t;
            return 1.f - u * u * u;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4.f * t * t * t;
            const float u = -2.f * t + 2.f;
            return 1.f - u * u * u / 2.f;
        }
        // Dips below 0 before rising: t = 0.5 gives about 0.338 - 0.425 = -0.088, so callers must
        // accept results outside 0 to 1.
        case Ease::InBack: return (kBack + 1.f) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            const float u = t - 1.f;
            return 1.f + (kBack + 1.f) * u * u * u + kBack * u * u;
        }
        case Ease::InOutBack: {
            const float u = 2.f * t;
            if (t < 0.5f) return u * u * ((kBackInOut + 1.f) * u - kBackInOut) / 2.f;
            const float v = u - 2.f;
            return (v * v * ((kBackInOut + 1.f) * v + kBackInOut) + 2.f) / 2.f;
        }
        case Ease::Unset: break;
    }
    // Reached just for a value outside the enum, which then moves linearly.
    return t;
}

// The match is exact, case included; "Unset" is a known name and gives no warning.
Ease EaseFromName(const std::string& name, Ease fallback) {
    for (const auto& n : kNames)
        if (name == n.name) return n.ease;
    Log::Warning("Ease: unknown ease '" + name + "', using " + EaseName(fallback));
    return fallback;
}

const char* EaseName(Ease ease) {
    for (const auto& n : kNames)
        if (n.ease == ease) return n.name;
    return "Unset";
}

}  // namespace engine::tween
