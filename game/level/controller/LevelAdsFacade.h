#pragma once
// The mid-level interstitial through the game's ads facade: the level's ads
// view while the facade lives. Without a facade, no ad is ready.
#include "level/controller/LevelSession.h"

namespace OrvanGames {

class LevelAdsFacade final : public ILevelAds {
public:
    bool CanShowInterstitialAd() override;
    void ShowInterstitial(const std::string& placementID, std::function<void()> onAdClosed,
                          float minLoadingTime) override;

    /// Installs the facade view as the level's ads (the level installer does this at start-up).
    static void Install();
};

}  // namespace OrvanGames
