/*
 * Holds the installed session and ads as plain non-owning pointers, so an installer has to take
 * itself out before it is destroyed.
 */
#include "level/controller/LevelSession.h"

namespace OrvanGames {
namespace {
ILevelSession* g_session = nullptr;
ILevelAds* g_ads = nullptr;
}  // namespace

ILevelSession* ILevelSession::Current() { return g_session; }
void ILevelSession::SetCurrent(ILevelSession* session) { g_session = session; }
ILevelAds* ILevelAds::Current() { return g_ads; }
void ILevelAds::SetCurrent(ILevelAds* ads) { g_ads = ads; }

}  // namespace OrvanGames
