/*
 * Gives a new record its starting timestamps and, when a format is named, that format's placement.
 */
#include "ads/facade/AdData.h"

namespace OrvanGames::OrvanAdsManager::API {

AdData::AdData() {
    // One clock reading serves both fields, so they start exactly equal; two readings could
    // differ.
    const auto now = Clock::now();
    RequestTime = now;
    ExpiredTime = now;
}

AdData::AdData(API::AdFormat format) : AdData() {
    AdFormat = format;
    PlacementID = DefaultPlacement(format);
}

std::string AdData::DefaultPlacement(API::AdFormat format) {
    switch (format) {
        case API::AdFormat::Banner:
        case API::AdFormat::CollasibleBanner: return "100";
        case API::AdFormat::Interstitial:
        case API::AdFormat::InterstitialSplash: return "300";
        case API::AdFormat::OpenAd: return "400";
        default: return kNotSet;
    }
}

}  // namespace OrvanGames::OrvanAdsManager::API
