#pragma once
// The game's gate in front of the ads facade: the global ads switch of the
// tuning asset and, for interstitials, a remote minimum level. Every caller's
// continuation runs exactly once on every path.
#include <functional>
#include <optional>
#include <string>

namespace OrvanGames::OrvanAdsManager {

/// What the gate and the gameplay screen ask of the ads facade: the game's
/// facade unless another is installed (tests install their own).
class IAdsFacade {
public:
    virtual ~IAdsFacade() = default;
    /// Must call `onAdClosed` exactly once: after the ad, or at once when it shows none.
    virtual void ShowInterstitial(const std::string& placementID, std::function<void()> onAdClosed,
                                  float minWaitingTime) = 0;
    /// Must call `onCompleted` exactly once: true when the reward was earned.
    virtual void ShowReward(const std::string& placementID, std::function<void(bool)> onCompleted,
                            float minWaitingTime) = 0;
    /// The bottom banner, not collapsible, adaptive size.
    virtual void ShowBanner(const std::string& placementID) = 0;
    /// Whether an interstitial or rewarded ad is on screen now (its caller may already
    /// have been answered, e.g. when the network never reported the display).
    virtual bool IsShowingFullScreenAd() { return false; }

    /// The installed facade, else the game's own (never nullptr).
    static IAdsFacade* Current();
    /// Installs a facade; nullptr goes back to the game's own.
    static void SetCurrent(IAdsFacade* facade);
};

class AdsUlti {
public:
    static constexpr const char* kShowAdStagePlayedKey = "show_ad_stage_played";
    static constexpr int kShowAdStagePlayedDefault = 2;

    static void ShowInterstitial(const std::string& placementID, std::function<void()> onCompleted,
                                 float minWaitingTime = 0.5f);
    /// Whether the running level is past the remote minimum (read on every call);
    /// false, with a warning, when no gameplay screen is running.
    static bool CanShowInter();
    static void ShowRewarded(const std::string& placementID, std::function<void(bool)> onCompleted,
                             float minWaitingTime = 0.7f);
    /// The bottom banner through the facade (nothing without one).
    static void ShowBanner(const std::string& placementID);

    /// The level number of the running gameplay screen, or none; installed by that screen's subsystem.
    static std::function<std::optional<int>()> gameplayLevelIndex;
};

}  // namespace OrvanGames::OrvanAdsManager
