#pragma once
// The network setting asset "NetworkConfig" (content/NetworkConfig.json): the
// ad network to use and its ad units, each with the game's placements mapped
// to it. Read by the network selection and the ad-unit resolution.
#include <memory>
#include <string>
#include <vector>

#include "ads/facade/AdEnums.h"

namespace OrvanGames::OrvanAdsManager::Settings {

class AdsNetworkSetting {
public:
    static constexpr const char* SettingsFile = "NetworkConfig";
    static constexpr const char* SettingsFileExtension = ".json";
    static constexpr const char* SettingsResDir = "content";

    struct PlacementIDsData {
        std::string PlacementName;
        std::string PlacementID;
    };
    struct AdsIDsData {
        API::AdFormat AdType = API::AdFormat::Banner;
        std::string AndroidAdID;
        std::string iOSAdID;
        std::vector<PlacementIDsData> AdsPlacementIDs;
    };

    API::AdsNetwork SelectedNework = API::AdsNetwork::GoogleAdmob;
    std::string SDKKey;
    std::vector<AdsIDsData> AdsFormatIDs;

    /// Loads "NetworkConfig"; none (with the error "CANT LOAD CONFIF AT PATH:
    /// NetworkConfig") when it is missing or invalid (the reason is logged too).
    static std::shared_ptr<const AdsNetworkSetting> LoadInstance();
    /// The asset loaded once and kept for the run; a failed load is reported
    /// once and answers none until SetShared.
    static std::shared_ptr<const AdsNetworkSetting> Shared();
    /// Replaces the shared asset (tests); none loads it again on the next call.
    static void SetShared(std::shared_ptr<const AdsNetworkSetting> setting);
};

}  // namespace OrvanGames::OrvanAdsManager::Settings
