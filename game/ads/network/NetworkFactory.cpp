/*
 * Decides which network manager the ad layer uses and which ad unit it loads. Manager requests go
 * through ManagerFor, which falls back to the inert manager and has TellInert log the cause.
 * Ad-unit lookups prefer a valid remote id from AdsConfigWraper over the shared setting, so the
 * answer for a format can change during a run. Both manager getters share the Told flag.
 */
#include "ads/network/NetworkFactory.h"

#include "ads/config/AdsConfigWraper.h"
#include "ads/network/AdsNetworkSetting.h"
#include "ads/network/InertAdsManager.h"
#include "ads/network/MaxAdsManager.h"
#include "engine/core/Log.h"

namespace OrvanGames::OrvanAdsManager::API {
namespace {

using Settings::AdsNetworkSetting;

constexpr const char* kNoNetwork = "CANT GET SELECTED NETWORK, CHECK PREDEFINED SYMBOL AND MAKE SURE TO INSTALL ALL SDK";

// One flag serves all reasons: the first one logged silences the later ones, even when their cause
// differs.
bool& Told() {
    static bool told = false;
    return told;
}

/// Once per run: the game goes on without ads.
void TellInert(const std::string& why, bool error) {
    if (Told()) return;
    Told() = true;
    error ? engine::Log::Error(why) : engine::Log::Info(why);
    engine::Log::Warning("Ads: no ad network in use; ads are refused this run");
}

// The error flag sets only the log level for an unsupported network: an error when the asset
// selected it, information when a caller asked for it. A Max manager that cannot be made is logged
// as an error either way.
AbstractNetworkAdsManager* ManagerFor(AdsNetwork network, bool error) {
    if (network == AdsNetwork::AppLovinMAX) {
        if (MaxAdsManager* max = MaxAdsManager::Instance()) return max;
        TellInert("Ads: the network manager could not be made from " + std::string(MaxAdsManager::resourcePath), true);
    } else {
        TellInert(kNoNetwork, error);
    }
    return InertAdsManager::Instance();
}

/// The default ad unit of a format: the valid remote id, else the first asset entry's.
std::optional<std::string> FormatDefault(AdFormat format) {
    if (auto remote = AdsConfigWraper::GetAdID(format); AdsConfigWraper::IsIDValid(remote)) return remote;
    auto setting = AdsNetworkSetting::Shared();
    if (!setting) return std::nullopt;
    // The first entry of the format wins even when its id is empty; the result then holds an empty
    // string, not nullopt.
    for (const auto& entry : setting->AdsFormatIDs)
        if (entry.AdType == format) return entry.AndroidAdID;
    return std::nullopt;
}

}  // namespace

AbstractNetworkAdsManager* NetworkFactory::GetSelectedNetworkAdsManager() {
    auto setting = AdsNetworkSetting::Shared();  // a missing asset logged its own error line
    if (!setting) {
        TellInert("Ads: without the network setting asset the game runs without ads", false);
        return InertAdsManager::Instance();
    }
    return ManagerFor(setting->SelectedNework, true);
}

AbstractNetworkAdsManager* NetworkFactory::GetNetworkAdsManager(AdsNetwork network) { return ManagerFor(network, false); }

std::optional<std::string> NetworkFactory::GetNetWorkAdID(const std::string& placementID) {
    auto setting = AdsNetworkSetting::Shared();
    if (!setting) return std::nullopt;
    for (const auto& entry : setting->AdsFormatIDs) {
        for (const auto& placement : entry.AdsPlacementIDs) {
            if (placement.PlacementID != placementID) continue;
            // The asset supplies the placement's format, and a valid remote id of that format then
            // overrides the entry's own. Two placements listed under Banner, for example, both get
            // the one remote banner id. A placement the asset does not list gets none, even if a
            // remote id exists.
            auto remote = AdsConfigWraper::GetAdID(entry.AdType);
            return AdsConfigWraper::IsIDValid(remote) ? *remote : entry.AndroidAdID;
        }
    }
    return std::nullopt;
}

std::optional<std::string> NetworkFactory::GetBannerID() { return FormatDefault(AdFormat::Banner); }
std::optional<std::string> NetworkFactory::GetInterstitialID() { return FormatDefault(AdFormat::Interstitial); }
std::optional<std::string> NetworkFactory::GetOpenAdID() { return FormatDefault(AdFormat::OpenAd); }

std::vector<std::string> NetworkFactory::GetRewardedAdIDs() {
    std::vector<std::string> ids;
    // A valid remote id replaces the whole list. Otherwise each rewarded entry adds its id in
    // asset order, and the list may come out empty.
    if (auto remote = AdsConfigWraper::GetAdID(AdFormat::Rewarded); AdsConfigWraper::IsIDValid(remote)) {
        ids.push_back(*remote);
        return ids;
    }
    if (auto setting = AdsNetworkSetting::Shared())
        for (const auto& entry : setting->AdsFormatIDs)
            if (entry.AdType == AdFormat::Rewarded) ids.push_back(entry.AndroidAdID);
    return ids;
}

void NetworkFactory::ResetForTests() { Told() = false; }

}  // namespace OrvanGames::OrvanAdsManager::API
