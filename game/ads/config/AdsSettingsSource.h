#pragma once
// The facade's settings that the ad configuration reads at the moment of use:
// the remote-configuration key names with their local defaults, and each
// format's cap on the retry interval. The facade registers itself as the
// source; until it does (and in tests) the records' own defaults answer.
#include "ads/facade/AdEnums.h"

#include <string>

namespace OrvanGames::OrvanAdsManager::API {

/// Key names and local defaults of the remote ad scalars.
struct RemoteConfigSettingData {
    std::string ads_Placement_Config_Key = "ads_placement_config_2";
    std::string ad_time_out_key = "ad_time_out";
    std::string time_between_inter_sec_key = "time_between_inter_sec";
    std::string session_before_first_openAd_key = "session_before_first_openAd";
    std::string is_using_collapsible_key = "is_using_collapsible";
    int AD_LOAD_TIME_OUT = 7;
    int TIME_BETWEEN_INTER_SEC = 20;
    int SESSION_BEFORE_FIRST_OPENAD = 2;
    bool IS_USING_COLLAPSIBLE = true;
};

class IAdsSettingsSource {
public:
    virtual ~IAdsSettingsSource() = default;
    virtual RemoteConfigSettingData RemoteConfigSetting() const = 0;
    /// `MaxWaitToReloadTime` of the format's settings record (Banner, OpenAd,
    /// Interstitial, Rewarded); other formats are not asked.
    virtual float MaxWaitToReloadTime(AdFormat format) const = 0;
};

class AdsSettingsSource {
public:
    /// The live source (the facade), or none to go back to the defaults. Main thread.
    static void Set(const IAdsSettingsSource* source);
    static RemoteConfigSettingData RemoteConfigSetting();
    /// The source's cap; without a source: banner 15 s, the other three 30 s.
    static float MaxWaitToReloadTime(AdFormat format);
    static float DefaultMaxWaitToReloadTime(AdFormat format);
};

}  // namespace OrvanGames::OrvanAdsManager::API
