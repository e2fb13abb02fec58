#pragma once
// Ad-unit identifiers and waterfalls that remote configuration can replace
// ("ads_id_config", "ads_waterfall_config"), the validity rule for ad-unit
// identifiers, the waterfall pick and the retry interval after a failed load.
// The records start at their defaults, so every lookup works before, and
// without, remote configuration. Main thread.
#include <optional>
#include <string>
#include <vector>

#include "ads/facade/AdEnums.h"

namespace OrvanGames::OrvanAdsManager::API {

class AdsConfigWraper {
public:
    static constexpr const char* AdsIdConfigKey = "ads_id_config";
    static constexpr const char* AdsWaterfallConfigKey = "ads_waterfall_config";

    struct AdsConfigData {
        bool Is_Using_Custom_ID = false;
        std::string Banner = "not_set";
        std::string CollasibleBanner = "not_set";
        std::string OpenAd = "not_set";
        std::string InterstitialSplash = "not_set";
        std::string Interstitial = "not_set";
        std::string Rewarded = "not_set";
        std::string InterstitialReward = "not_set";
        std::string Native = "not_set";

        /// Compact JSON, members in declaration order.
        std::string ToJsonText() const;
        /// Members missing from the text keep their defaults; none when the
        /// text is not such an object (the reason in `error`).
        static std::optional<AdsConfigData> FromJsonText(const std::string& text, std::string* error = nullptr);
    };

    struct AdsWaterfallConfigData {
        bool Is_Using_Waterfall = false;
        std::vector<std::string> BannerIDs;
        std::vector<std::string> OpenAdIDs;
        std::vector<std::string> InterstitialIDs;
        std::vector<std::string> RewardIds;

        std::string ToJsonText() const;
        static std::optional<AdsWaterfallConfigData> FromJsonText(const std::string& text,
                                                                  std::string* error = nullptr);
    };

    /// Loads "ads_id_config", then the waterfall; a text that does not read
    /// keeps the record in force (with an error line).
    static void SetUpAdsConfig();
    static void SetUpWaterFall();

    static bool IsUsingWaterfall();
    /// The waterfall entry for a retry count (clamped to the list); none for
    /// an empty list or a format without a list.
    static std::optional<std::string> GetWaterfallID(AdFormat format, int retryAttempts);
    /// The remote identifier of a format as stored; none unless custom ids are in force.
    static std::optional<std::string> GetAdID(AdFormat adformat);
    /// Not empty, at least 4 characters, not "not_set".
    static bool IsIDValid(const std::optional<std::string>& adID);
    static bool IsIDValid(const std::string& adID);
    /// Seconds before the next load try; `retryAttempt` counts the failure just reported (1 after the first).
    static float GetReloadTimeInterval(int retryAttempt, AdFormat format);

    static const AdsConfigData& AdsConfig();
    static const AdsWaterfallConfigData& WaterFallConfigData();
    static bool IsGettingAdIDsFromRmcf();

    /// Both records back to their defaults (between tests).
    static void ResetForTests();
};

}  // namespace OrvanGames::OrvanAdsManager::API
