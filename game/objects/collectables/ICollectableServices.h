#pragma once
// What the pick-ups ask of the game session and of the ad layer, both of
// which sit above the level objects: the session counts the power-ups the
// player took, the ad layer shows the rewarded ad of a locked pick-up. Each
// installs itself; without one, nothing is counted and no pick-up is locked.
#include <functional>
#include <string>

#include "engine/core/Event.h"

namespace OrvanGames {

class ICollectableSession {
public:
    virtual ~ICollectableSession() = default;
    virtual void AddGateUpUsed() = 0;
    virtual void AddGateDownUsed() = 0;
    virtual void AddMagnetUsed() = 0;
    virtual void AddSpeedUsed() = 0;

    /// The installed session; nullptr when none is.
    static ICollectableSession* Current();
    static void SetCurrent(ICollectableSession* session);
};

class ICollectableAds {
public:
    virtual ~ICollectableAds() = default;
    /// The facade has a rewarded ad ready (no placement asked).
    virtual bool CanShowRewardedAd() = 0;
    /// Must call `onCompleted` exactly once: true when the reward was earned.
    virtual void ShowRewarded(const std::string& placementID, std::function<void(bool)> onCompleted,
                              float minWaitingTime) = 0;

    /// The installed ads; nullptr when none are (every lock then drops, as with ads off).
    static ICollectableAds* Current();
    static void SetCurrent(ICollectableAds* ads);
    /// Raised when a rewarded ad loaded or closed (main thread): locked pick-ups look again.
    static engine::Event<>& OnRewardedChanged();
};

}  // namespace OrvanGames
