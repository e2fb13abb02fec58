#include "game/services/tracking/TrackingCommonMethod.h"

#include <cstdint>

#include "game/data/save/UserProgressManager.h"
#include "game/services/tracking/AppSession.h"
#include "game/services/tracking/TrackingName.h"

namespace OrvanGames::Common {

std::vector<engine::platform::AnalyticsParameter> TrackingCommonMethod::GetStageIDSessionNumberTracking() {
    const auto stage = static_cast<std::int64_t>(UserSaveData::UserProgressManager::Instance().GetCurrentLevelIndex());
    const auto session = static_cast<std::int64_t>(AppSession::GetSessionNumber());
    return {{TrackingParameter::stage_id, stage}, {TrackingParameter::session_number, session}};
}

}  // namespace OrvanGames::Common
