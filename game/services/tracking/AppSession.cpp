/*
 * Raises the stored launch count and, for early launches, hands the report to analytics, which
 * calls back once its ready state is known.
 */
#include "services/tracking/AppSession.h"

#include "engine/storage/Storage.h"
#include "services/analytics/FirebaseManager.h"
#include "services/tracking/TrackingName.h"

namespace OrvanGames::Common {

using Halvorin::FirebaseManagerNS::FirebaseManager;

void AppSession::IncreaseSessionNumber() {
    int n = engine::storage::Settings::GetInt(PREF_OPEN_COUNT, 0) + 1;
    // Stored before registering, since OnFirebaseReady reads the number back: a stored 2 becomes 3
    // and gives "Camp_session_3".
    engine::storage::Settings::SetInt(PREF_OPEN_COUNT, n);
    if (n <= REPORTED_LAUNCHES) FirebaseManager::CheckWaitForReady(&AppSession::OnFirebaseReady);
}

int AppSession::GetSessionNumber() { return engine::storage::Settings::GetInt(PREF_OPEN_COUNT, 0); }

void AppSession::OnFirebaseReady(engine::Object*, bool) {
    FirebaseManager::LogEvent(TrackingName::Format(EVENT_NAME, GetSessionNumber()));
}

}  // namespace OrvanGames::Common
