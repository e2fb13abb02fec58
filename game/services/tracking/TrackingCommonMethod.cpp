/*
 * Builds the stage and session parameters afresh on each call, so a changed level number shows in
 * the next event.
 */
#include "services/tracking/TrackingCommonMethod.h"

#include <cstdint>

#include "services/tracking/AppSession.h"
#include "services/tracking/TrackingName.h"

namespace OrvanGames::Common {

std::function<int()> TrackingCommonMethod::stageSource;

std::vector<engine::platform::AnalyticsParameter> TrackingCommonMethod::GetStageIDSessionNumberTracking() {
    // The source is tested first because calling an empty std::function throws.
    const auto stage = static_cast<std::int64_t>(stageSource ? stageSource() : 1);
    const auto session = static_cast<std::int64_t>(AppSession::GetSessionNumber());
    return {{TrackingParameter::stage_id, stage}, {TrackingParameter::session_number, session}};
}

}  // namespace OrvanGames::Common
