/*
 * Starts the selected ad network first, then asks for the remote configuration and hands its
 * answer on to the ad settings through a callback.
 */
#include "ads/network/AdNetworkInstaller.h"

#include "ads/config/AdsConfigWraper.h"
#include "ads/config/AdsRemoteConfigManager.h"
#include "ads/network/AbstractNetworkAdsManager.h"
#include "ads/network/MaxAdsManager.h"
#include "ads/network/NetworkFactory.h"
#include "engine/core/Log.h"
#include "services/remoteconfig/FirebaseRemoteConfigHelper.h"

namespace OrvanGames::OrvanAdsManager {

void InstallAdNetwork() {
    using namespace API;
    MaxAdsManager::RegisterTemplate();
    engine::Log::Info("Init Ad Network");
    // The factory gives null only without a running engine; the remote configuration is asked for
    // in that case too.
    if (AbstractNetworkAdsManager* network = NetworkFactory::GetSelectedNetworkAdsManager()) network->Initialize();
    Halvorin::FirebaseManagerNS::FirebaseRemoteConfigHelper::CheckAndHandleFetchConfig(
        [](engine::Object* sender, bool success) {
            AdsRemoteConfigManager::OnRemoteConfigFetched(sender, success);
            if (success) AdsConfigWraper::SetUpAdsConfig();
        });
}

}  // namespace OrvanGames::OrvanAdsManager
