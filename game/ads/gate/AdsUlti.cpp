#include "ads/gate/AdsUlti.h"

#include "data/assets/SO_GameGlobalParameters.h"
#include "engine/core/Log.h"
#include "services/remoteconfig/FirebaseRemoteConfigHelper.h"

namespace OrvanGames::OrvanAdsManager {

namespace {
IAdsFacade* gFacade = nullptr;

bool AdsSwitchedOn() {
    auto params = SO_GameGlobalParameters::Instance();
    return params ? params->CanShowAd : true;
}
}  // namespace

std::function<std::optional<int>()> AdsUlti::gameplayLevelIndex;

IAdsFacade* IAdsFacade::Current() { return gFacade; }
void IAdsFacade::SetCurrent(IAdsFacade* facade) { gFacade = facade; }

void AdsUlti::ShowInterstitial(const std::string& placementID, std::function<void()> onCompleted,
                               float minWaitingTime) {
    if (AdsSwitchedOn() && CanShowInter()) {
        if (IAdsFacade* f = IAdsFacade::Current()) {
            f->ShowInterstitial(placementID, std::move(onCompleted), minWaitingTime);
            return;
        }
        engine::Log::Warning("Interstitial " + placementID + ": no ads facade, going on without an ad");
    }
    if (onCompleted) onCompleted();
}

bool AdsUlti::CanShowInter() {
    std::optional<int> level = gameplayLevelIndex ? gameplayLevelIndex() : std::nullopt;
    if (!level) {
        engine::Log::Warning("Check Show Inter At Level: no gameplay screen is running");
        return false;
    }
    engine::Log::Warning("Check Show Inter At Level " + std::to_string(*level));
    return *level >= Halvorin::FirebaseManagerNS::FirebaseRemoteConfigHelper::GetInt(kShowAdStagePlayedKey,
                                                                                    kShowAdStagePlayedDefault);
}

void AdsUlti::ShowRewarded(const std::string& placementID, std::function<void(bool)> onCompleted,
                           float minWaitingTime) {
    if (!AdsSwitchedOn()) {
        if (onCompleted) onCompleted(true);  // ads are off for the game: every offer is granted
        return;
    }
    if (IAdsFacade* f = IAdsFacade::Current()) {
        f->ShowReward(placementID, std::move(onCompleted), minWaitingTime);
        return;
    }
    engine::Log::Warning("Rewarded " + placementID + ": no ads facade, the offer is refused");
    if (onCompleted) onCompleted(false);
}

void AdsUlti::ShowBanner(const std::string& placementID) {
    if (IAdsFacade* f = IAdsFacade::Current()) f->ShowBanner(placementID);
}

}  // namespace OrvanGames::OrvanAdsManager
