#pragma once
// What the level asks of the gameplay screen and of the ads facade, both of
// which sit above it: the screen ends the level and keeps the session record,
// the facade shows the mid-level interstitial. Each installs itself; without
// one, the level logs the result and shows no ad.
#include <functional>
#include <string>

namespace OrvanGames {

class ILevelSession {
public:
    virtual ~ILevelSession() = default;
    virtual void Win() = 0;
    virtual void Lose() = 0;
    /// The hit points of the player's fighter when the combat starts.
    virtual void SetSessionDinoHP(int hp) = 0;

    /// The installed session; nullptr when none is.
    static ILevelSession* Current();
    static void SetCurrent(ILevelSession* session);
};

class ILevelAds {
public:
    virtual ~ILevelAds() = default;
    virtual bool CanShowInterstitialAd() = 0;
    /// Must call `onAdClosed` exactly once: after the ad, or at once when it shows none.
    virtual void ShowInterstitial(const std::string& placementID, std::function<void()> onAdClosed,
                                  float minLoadingTime) = 0;

    /// The installed ads; nullptr when none are (no mid-level ad then).
    static ILevelAds* Current();
    static void SetCurrent(ILevelAds* ads);
};

}  // namespace OrvanGames
