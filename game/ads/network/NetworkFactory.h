#pragma once
// Picks the network manager the network setting asset selects and resolves
// ad-unit identifiers for a placement or a format: the remote identifier
// first (AdsConfigWraper), the setting asset second. Main thread.
#include <optional>
#include <string>
#include <vector>

#include "ads/facade/AdEnums.h"

namespace OrvanGames::OrvanAdsManager::API {

class AbstractNetworkAdsManager;

class NetworkFactory {
public:
    /// The manager of the selected network. Without a supported network (or
    /// without the asset) the inert manager answers, whose formats refuse at
    /// once, and the reason is logged once. None only without a running engine.
    static AbstractNetworkAdsManager* GetSelectedNetworkAdsManager();
    static AbstractNetworkAdsManager* GetNetworkAdsManager(AdsNetwork network);

    /// The ad unit of a placement; none when the asset does not list it.
    static std::optional<std::string> GetNetWorkAdID(const std::string& placementID);
    static std::optional<std::string> GetBannerID();
    static std::optional<std::string> GetInterstitialID();
    static std::optional<std::string> GetOpenAdID();
    static std::vector<std::string> GetRewardedAdIDs();

    /// Forgets the once-only log state (between tests).
    static void ResetForTests();
};

}  // namespace OrvanGames::OrvanAdsManager::API
