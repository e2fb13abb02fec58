#include "ads/facade/AdsFacadeInstaller.h"

#include "ads/consent/OrvanAdsConsentButton.h"
#include "ads/facade/OrvanAdsManager.h"
#include "ads/network/MaxAdsManager.h"
#include "engine/core/Log.h"

namespace OrvanGames::OrvanAdsManager {

void InstallAdsFacade() {
    using namespace API;
    OrvanAdsManager::RegisterTemplates();
    MaxAdsManager::RegisterTemplate();
    OrvanAdsConsentButton::SetConsentSource([]() -> IAdsConsentSource* { return OrvanAdsManager::Instance(); });
    if (auto* facade = OrvanAdsManager::Instance())
        facade->Initialize([](bool networkReady) {
            engine::Log::Info(std::string("Ads: start-up finished, network ") + (networkReady ? "ready" : "not ready"));
        });
}

}  // namespace OrvanGames::OrvanAdsManager
