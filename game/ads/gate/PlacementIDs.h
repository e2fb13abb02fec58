#pragma once
// Every place the game shows an ad, named by its placement id. The id travels
// with the request into the ad record and the analytics.
#include <string>

namespace OrvanGames::OrvanAdsManager::API {

class PlacementIDs {
public:
    static inline const std::string Banner_Common = "101";
    static inline const std::string Inter_Common = "300";
    static inline const std::string Inter_Win = "301";
    static inline const std::string Inter_Lose = "302";
    static inline const std::string Inter_Mid_Game = "303";
    static inline const std::string Reward_PowerUp = "201";
    static inline const std::string Reward_FreeStartBullet = "202";
    static inline const std::string Reward_MultiplyCoin = "203";
    static inline const std::string Reward_MoreKeys = "204";
    static inline const std::string Reward_BuySkin = "205";
    static inline const std::string Splash_Open = "401";
    static inline const std::string Splash_Resume = "402";
};

class PlacementIDsTemplate {};

}  // namespace OrvanGames::OrvanAdsManager::API
