/*
 * Keeps the installed session, the installed ads and the readiness event as shared state behind
 * the static accessors of both interfaces.
 */
#include "objects/collectables/ICollectableServices.h"

#include "engine/core/RunState.h"

namespace OrvanGames {
namespace {
ICollectableSession* gSession = nullptr;
ICollectableAds* gAds = nullptr;
engine::Event<> gRewardedChanged;
// Resets all three together, so no stale pointer or listener carries over. The pointers are
// cleared, not deleted.
const engine::RunState::Registrar kReset("collectable session and ads", [] {
    gSession = nullptr;
    gAds = nullptr;
    gRewardedChanged.Clear();
});
}  // namespace

ICollectableSession* ICollectableSession::Current() { return gSession; }
void ICollectableSession::SetCurrent(ICollectableSession* session) { gSession = session; }
ICollectableAds* ICollectableAds::Current() { return gAds; }
void ICollectableAds::SetCurrent(ICollectableAds* ads) { gAds = ads; }
engine::Event<>& ICollectableAds::OnRewardedChanged() { return gRewardedChanged; }

}  // namespace OrvanGames
