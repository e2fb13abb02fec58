/*
 * Converts the ad enumerations to text and back through one constant table per enumeration. The
 * public ToString and Parse overloads only pick a table; the two templates, Name and Parse, do the
 * searching. Both directions share the table, so a listed name always reads back as the value it
 * came from.
 */
#include "ads/facade/AdEnums.h"

#include <array>
#include <charconv>
#include <utility>

namespace OrvanGames::OrvanAdsManager::API {
namespace {

// N must equal the number of rows. A larger N would leave trailing entries with a null name, which
// Name and Parse would then treat as text.
template <typename E, std::size_t N>
using Names = std::array<std::pair<E, const char*>, N>;

// Parse compares these spellings exactly, so they must stay as they are, "CollasibleBanner"
// included. A new enumerator needs a row here, otherwise it prints as a number and cannot be
// parsed.
constexpr Names<AdFormat, 8> kAdFormat{{{AdFormat::Banner, "Banner"},
                                        {AdFormat::CollasibleBanner, "CollasibleBanner"},
                                        {AdFormat::OpenAd, "OpenAd"},
                                        {AdFormat::Native, "Native"},
                                        {AdFormat::Interstitial, "Interstitial"},
                                        {AdFormat::Rewarded, "Rewarded"},
                                        {AdFormat::InterstitialReward, "InterstitialReward"},
                                        {AdFormat::InterstitialSplash, "InterstitialSplash"}}};
constexpr Names<AdStatus, 4> kAdStatus{{{AdStatus::NotLoaded, "NotLoaded"},
                                        {AdStatus::IsLoading, "IsLoading"},
                                        {AdStatus::Loaded, "Loaded"},
                                        {AdStatus::Showed, "Showed"}}};
constexpr Names<BannerSize, 6> kBannerSize{{{BannerSize::Adaptive, "Adaptive"},
                                            {BannerSize::Banner, "Banner"},
                                            {BannerSize::Large_Banner, "Large_Banner"},
                                            {BannerSize::Medium_Rectangle, "Medium_Rectangle"},
                                            {BannerSize::FullBanner, "FullBanner"},
                                            {BannerSize::LeaderBoard, "LeaderBoard"}}};
constexpr Names<BannerPosition, 7> kBannerPosition{{{BannerPosition::Bottom, "Bottom"},
                                                    {BannerPosition::Top, "Top"},
                                                    {BannerPosition::Center, "Center"},
                                                    {BannerPosition::BottomLeft, "BottomLeft"},
                                                    {BannerPosition::BottomRight, "BottomRight"},
                                                    {BannerPosition::TopLeft, "TopLeft"},
                                                    {BannerPosition::TopRight, "TopRight"}}};
// The values have gaps: "3" and "5" parse, while "0" or "4" gives no result.
constexpr Names<AdsNetwork, 2> kAdsNetwork{{{AdsNetwork::GoogleAdmob, "GoogleAdmob"},
                                            {AdsNetwork::AppLovinMAX, "AppLovinMAX"}}};
constexpr Names<AdNetwork, 6> kAdNetwork{{{AdNetwork::None, "None"},
                                          {AdNetwork::Other, "Other"},
                                          {AdNetwork::Meta, "Meta"},
                                          {AdNetwork::GoogleAdmob, "GoogleAdmob"},
                                          {AdNetwork::IronSource, "IronSource"},
                                          {AdNetwork::AppLovinMAX, "AppLovinMAX"}}};

// A value without a row is still printable: static_cast<AdFormat>(9) gives "9".
template <typename E, std::size_t N>
std::string Name(const Names<E, N>& names, E value) {
    for (const auto& [v, n] : names)
        if (v == value) return n;
    return std::to_string(static_cast<int>(value));
}

// The name is tried first, then the number. For AdFormat, "OpenAd" and "2" both give OpenAd, while
// "openad" and "9" give nothing.
template <typename E, std::size_t N>
std::optional<E> Parse(const Names<E, N>& names, std::string_view text) {
    for (const auto& [v, n] : names)
        if (text == n) return v;
    int number = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, number);
    // The whole text must be one int that fits. "2x" stops before the end, " 2" and "+2" do not
    // start as a number for from_chars, and an overflowing number sets ec.
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    // Matching against the rows, instead of casting the number, keeps values outside the table
    // from getting through.
    for (const auto& [v, n] : names)
        if (static_cast<int>(v) == number) return v;
    return std::nullopt;
}

}  // namespace

std::string ToString(AdFormat value) { return Name(kAdFormat, value); }
std::string ToString(AdStatus value) { return Name(kAdStatus, value); }
std::string ToString(BannerSize value) { return Name(kBannerSize, value); }
std::string ToString(BannerPosition value) { return Name(kBannerPosition, value); }
std::string ToString(AdsNetwork value) { return Name(kAdsNetwork, value); }
std::string ToString(AdNetwork value) { return Name(kAdNetwork, value); }

std::optional<AdFormat> ParseAdFormat(std::string_view text) { return Parse(kAdFormat, text); }
std::optional<AdStatus> ParseAdStatus(std::string_view text) { return Parse(kAdStatus, text); }
std::optional<BannerSize> ParseBannerSize(std::string_view text) { return Parse(kBannerSize, text); }
std::optional<BannerPosition> ParseBannerPosition(std::string_view text) { return Parse(kBannerPosition, text); }
std::optional<AdsNetwork> ParseAdsNetwork(std::string_view text) { return Parse(kAdsNetwork, text); }
std::optional<AdNetwork> ParseAdNetwork(std::string_view text) { return Parse(kAdNetwork, text); }

}  // namespace OrvanGames::OrvanAdsManager::API
