/*
 * Provides position helpers and formats currency amounts as short text. An amount goes through
 * GetConvertedCurrencyToStringValue, which picks the unit, then GetFormat, which picks the
 * decimals, then Scaled, which rounds and prints.
 */
#include "data/events/MathWrapper.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Random.h"

namespace OrvanGames {

// The disc is horizontal: the 2D point's y becomes the z offset and the start height is kept.
engine::Vec3 MathWrapper::GetRandomCircleRadiousPosition(const engine::Vec3& startPos, float radius) {
    engine::Vec2 p = engine::Random::Global().InsideUnitCircle();
    return {startPos.x + p.x * radius, startPos.y, startPos.z + p.y * radius};
}

engine::Vec3 MathWrapper::FindClosetPosition(const engine::Vec3& origon, const std::vector<engine::Vec3>& availableOptions) {
    if (availableOptions.empty()) return origon;
    engine::Vec3 best = availableOptions.front();
    float bestDist = glm::distance(origon, best);
    for (const auto& p : availableOptions) {
        float d = glm::distance(origon, p);
        // The strict comparison keeps the earliest of equally near options.
        if (d < bestDist) {
            bestDist = d;
            best = p;
        }
    }
    return best;
}

// Larger values get fewer decimals: 1.5 gets two, 15 one and 150 none.
std::string MathWrapper::GetFormat(float val) {
    if (val >= 100.f) return "0";
    if (val >= 10.f) return "0.0";
    return "0.00";
}

namespace {

std::string WholeNumber(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.0f", v + 0.0);  // + 0.0 turns -0 into 0
    return buf;
}

// Formats value / divisor with the given number of decimals, rounding half
// away from zero. The amount is scaled before dividing so that whole amounts
// (1005 -> 100.5 hundredths of a thousand) land on exact midpoints.
std::string Scaled(double value, double divisor, int decimals, const char* suffix) {
    if (decimals == 0) return WholeNumber(std::round(value / divisor)) + suffix;
    double factor = decimals == 1 ? 10.0 : 100.0;
    // For 1005 with divisor 1000 and two decimals this is 100.5, rounded to 101 and printed as
    // 1.01k.
    long long units = std::llround(value * factor / divisor);
    long long whole = units / static_cast<long long>(factor);
    long long frac = units % static_cast<long long>(factor);
    char buf[64];
    // The zero padding matters with two decimals: whole 1 and frac 5 must print 1.05, not 1.5.
    if (decimals == 1)
        std::snprintf(buf, sizeof buf, "%lld.%01lld%s", whole, frac, suffix);
    else
        std::snprintf(buf, sizeof buf, "%lld.%02lld%s", whole, frac, suffix);
    return buf;
}

}  // namespace

std::string MathWrapper::GetConvertedCurrencyToStringValue(float value) {
    // NaN and infinity stop here, before any rounding to an integer.
    if (!std::isfinite(value)) return "0";
    double v = value;
    double divisor = 0;
    const char* suffix = "";
    // Testing from the largest unit down makes the first match the biggest that fits. Negative
    // amounts match none and print in full.
    if (v >= 1e9) {
        divisor = 1e9;
        suffix = "B";
    } else if (v >= 1e6) {
        divisor = 1e6;
        suffix = "M";
    } else if (v >= 1e3) {
        divisor = 1e3;
        suffix = "k";
    } else {
        // Plain amounts round ties to the even neighbour (2.5 -> 2, 3.5 -> 4).
        return WholeNumber(std::nearbyint(v));
    }
    // 12500 scales to 12.5, gets one decimal and prints as 12.5k.
    std::string pattern = GetFormat(static_cast<float>(v / divisor));
    int decimals = pattern == "0" ? 0 : pattern == "0.0" ? 1 : 2;
    return Scaled(v, divisor, decimals, suffix);
}

}  // namespace OrvanGames
