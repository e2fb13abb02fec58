#pragma once
// Small maths and number-formatting helpers shared by gameplay and UI.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace OrvanGames {

class MathWrapper {
public:
    /// A uniformly random point within `radius` of startPos on the horizontal plane.
    static engine::Vec3 GetRandomCircleRadiousPosition(const engine::Vec3& startPos, float radius);
    /// The nearest option to `origon` (ties keep the earlier one); `origon` itself for an empty list.
    static engine::Vec3 FindClosetPosition(const engine::Vec3& origon, const std::vector<engine::Vec3>& availableOptions);
    /// Short amount text: 999, 1.50k, 12.3k, 123k, 2.50M, 1.00B.
    static std::string GetConvertedCurrencyToStringValue(float value);
    /// Numeric pattern for a scaled amount: "0", "0.0" or "0.00".
    static std::string GetFormat(float val);
};

}  // namespace OrvanGames
