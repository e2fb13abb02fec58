#pragma once
// The two parameters most game events carry first: the saved level number and
// the launch count, both 64-bit integers. Callers append their own.
#include <vector>

#include "engine/platform/Analytics.h"

namespace OrvanGames::Common {

class TrackingCommonMethod {
public:
    /// [stage_id, session_number]
    static std::vector<engine::platform::AnalyticsParameter> GetStageIDSessionNumberTracking();
};

}  // namespace OrvanGames::Common
