/*
 * Decides whether the game's ad requests go ahead and passes those that do to the current facade.
 * An interstitial needs the ads switch on and a running level at or above the remote minimum, a
 * rewarded ad needs only the switch, and a banner goes straight through. Requests refused by these
 * checks are answered here without reaching a facade. The facade is looked up on each request, so
 * one installed through SetCurrent serves the next call; with none installed, LiveFacade hands
 * requests to the ads manager.
 */
#include "ads/gate/AdsUlti.h"

#include "ads/facade/OrvanAdsManager.h"
#include "data/assets/SO_GameGlobalParameters.h"
#include "engine/core/Log.h"
#include "services/remoteconfig/IRemoteConfigReader.h"

namespace OrvanGames::OrvanAdsManager {

namespace {
// Not owned: whoever installs a facade must keep it alive until SetCurrent replaces it.
IAdsFacade* gFacade = nullptr;

// The game's facade when no other was installed. Its own refusals (not yet
// started, nothing loaded) run the continuation at once.
class LiveFacade final : public IAdsFacade {
public:
    void ShowInterstitial(const std::string& placementID, std::function<void()> onAdClosed,
                          float minWaitingTime) override {
        if (auto* m = API::OrvanAdsManager::Instance()) m->ShowInterstitial(placementID, std::move(onAdClosed), minWaitingTime);
        else if (onAdClosed) onAdClosed();
    }
    // With no manager the reward is refused, whereas AdsUlti::ShowRewarded grants it when ads are
    // switched off.
    void ShowReward(const std::string& placementID, std::function<void(bool)> onCompleted,
                    float minWaitingTime) override {
        if (auto* m = API::OrvanAdsManager::Instance()) m->ShowReward(placementID, std::move(onCompleted), minWaitingTime);
        else if (onCompleted) onCompleted(false);
    }
    void ShowBanner(const std::string& placementID) override {
        if (auto* m = API::OrvanAdsManager::Instance()) m->ShowBanner(placementID);
    }
    // Counts interstitial and rewarded ads only; an app-open ad on screen does not make this true.
    bool IsShowingFullScreenAd() override {
        if (!API::OrvanAdsManager::HasInstance()) return false;
        auto* m = API::OrvanAdsManager::Instance();
        return m && (m->IsShowingInterstitial() || m->IsShowingRewarded());
    }
};

// A missing parameters asset counts as ads switched on.
bool AdsSwitchedOn() {
    auto params = SO_GameGlobalParameters::Instance();
    return params ? params->CanShowAd : true;
}
}  // namespace

std::function<std::optional<int>()> AdsUlti::gameplayLevelIndex;

IAdsFacade* IAdsFacade::Current() {
    static LiveFacade live;
    return gFacade ? gFacade : &live;
}
void IAdsFacade::SetCurrent(IAdsFacade* facade) { gFacade = facade; }

void AdsUlti::ShowInterstitial(const std::string& placementID, std::function<void()> onCompleted,
                               float minWaitingTime) {
    // The switch is tested first, so with ads off the level is not read and CanShowInter logs
    // nothing.
    if (AdsSwitchedOn() && CanShowInter()) {
        IAdsFacade::Current()->ShowInterstitial(placementID, std::move(onCompleted), minWaitingTime);
        return;
        engine::Log::Warning("Interstitial " + placementID + ": no ads facade, going on without an ad");
    }
    if (onCompleted) onCompleted();
}

// The minimum itself passes: with a remote value of 2, level 1 is refused and level 2 is allowed.
// The hook is tested before use because calling an empty std::function throws.
bool AdsUlti::CanShowInter() {
    std::optional<int> level = gameplayLevelIndex ? gameplayLevelIndex() : std::nullopt;
    if (!level) {
        engine::Log::Warning("Check Show Inter At Level: no gameplay screen is running");
        return false;
    }
    engine::Log::Warning("Check Show Inter At Level " + std::to_string(*level));
    return *level >= RemoteConfigReader::GetInt(kShowAdStagePlayedKey,
                                                                                    kShowAdStagePlayedDefault);
}

void AdsUlti::ShowRewarded(const std::string& placementID, std::function<void(bool)> onCompleted,
                           float minWaitingTime) {
    if (!AdsSwitchedOn()) {
        if (onCompleted) onCompleted(true);  // ads are off for the game: every offer is granted
        return;
    }
    IAdsFacade::Current()->ShowReward(placementID, std::move(onCompleted), minWaitingTime);
}

void AdsUlti::ShowBanner(const std::string& placementID) {
    IAdsFacade::Current()->ShowBanner(placementID);
}

}  // namespace OrvanGames::OrvanAdsManager
