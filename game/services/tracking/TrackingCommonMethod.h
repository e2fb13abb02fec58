#pragma once
// The two parameters most game events carry first: the saved level number and
// the launch count, both 64-bit integers. Callers append their own.
#include <functional>
#include <vector>

#include "engine/platform/Analytics.h"

namespace OrvanGames::Common {

class TrackingCommonMethod {
public:
    /// [stage_id, session_number]
    static std::vector<engine::platform::AnalyticsParameter> GetStageIDSessionNumberTracking();

    /// The saved level number. The progress record lives in the game data,
    /// which builds on the services, so the data installs this at start-up
    /// (InstallGameData); until then the stage is the first level, 1.
    static std::function<int()> stageSource;
};

}  // namespace OrvanGames::Common
