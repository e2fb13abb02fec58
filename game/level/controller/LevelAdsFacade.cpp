#include "level/controller/LevelAdsFacade.h"

#include "ads/facade/OrvanAdsManager.h"

namespace OrvanGames {

using Facade = OrvanAdsManager::API::OrvanAdsManager;

bool LevelAdsFacade::CanShowInterstitialAd() {
    Facade* ads = Facade::HasInstance() ? Facade::Instance() : nullptr;
    return ads && ads->CanShowInterstitialAd();
}

void LevelAdsFacade::ShowInterstitial(const std::string& placementID, std::function<void()> onAdClosed,
                                      float minLoadingTime) {
    Facade* ads = Facade::HasInstance() ? Facade::Instance() : nullptr;
    // The fight waits on the callback: with no facade it must still come, at once.
    if (!ads) {
        if (onAdClosed) onAdClosed();
        return;
    }
    ads->ShowInterstitial(placementID, std::move(onAdClosed), minLoadingTime);
}

void LevelAdsFacade::Install() {
    static LevelAdsFacade facade;
    ILevelAds::SetCurrent(&facade);
}

}  // namespace OrvanGames
