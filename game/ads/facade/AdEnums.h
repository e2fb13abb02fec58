#pragma once
// The enumerations every part of the ad layer shares. Their values are stored
// and compared (remote placement tables, saved settings), so they never change;
// the member names reach analytics as text.
#include <optional>
#include <string>
#include <string_view>

namespace OrvanGames::OrvanAdsManager::API {

enum class AdFormat {
    Banner = 0,
    CollasibleBanner = 1,
    OpenAd = 2,
    Native = 3,
    Interstitial = 4,
    Rewarded = 5,
    InterstitialReward = 6,
    InterstitialSplash = 7,
};

enum class AdStatus { NotLoaded = 0, IsLoading = 1, Loaded = 2, Showed = 3 };

enum class BannerSize { Adaptive = 0, Banner = 1, Large_Banner = 2, Medium_Rectangle = 3, FullBanner = 4, LeaderBoard = 5 };

enum class BannerPosition { Bottom = 0, Top = 1, Center = 2, BottomLeft = 3, BottomRight = 4, TopLeft = 5, TopRight = 6 };

/// The network the network setting asset selects.
enum class AdsNetwork { GoogleAdmob = 3, AppLovinMAX = 5 };

/// Element of a remote placement entry's network-priority list.
enum class AdNetwork { None = 0, Other = 1, Meta = 2, GoogleAdmob = 3, IronSource = 4, AppLovinMAX = 5 };

// Member names as text; a value outside the enumeration gives its number.
std::string ToString(AdFormat value);
std::string ToString(AdStatus value);
std::string ToString(BannerSize value);
std::string ToString(BannerPosition value);
std::string ToString(AdsNetwork value);
std::string ToString(AdNetwork value);

// From a member name (exact spelling) or its number as text; empty when neither.
std::optional<AdFormat> ParseAdFormat(std::string_view text);
std::optional<AdStatus> ParseAdStatus(std::string_view text);
std::optional<BannerSize> ParseBannerSize(std::string_view text);
std::optional<BannerPosition> ParseBannerPosition(std::string_view text);
std::optional<AdsNetwork> ParseAdsNetwork(std::string_view text);
std::optional<AdNetwork> ParseAdNetwork(std::string_view text);

}  // namespace OrvanGames::OrvanAdsManager::API
