/*
 * Forwards each settings request to the one registered source, or answers with built-in defaults
 * while none is set.
 */
#include "ads/config/AdsSettingsSource.h"

namespace OrvanGames::OrvanAdsManager::API {
namespace {
// Borrowed, not owned: a registered source must be replaced or cleared through Set before it is
// destroyed.
const IAdsSettingsSource* g_source = nullptr;
}

void AdsSettingsSource::Set(const IAdsSettingsSource* source) { g_source = source; }

RemoteConfigSettingData AdsSettingsSource::RemoteConfigSetting() {
    return g_source ? g_source->RemoteConfigSetting() : RemoteConfigSettingData{};
}

float AdsSettingsSource::MaxWaitToReloadTime(AdFormat format) {
    return g_source ? g_source->MaxWaitToReloadTime(format) : DefaultMaxWaitToReloadTime(format);
}

float AdsSettingsSource::DefaultMaxWaitToReloadTime(AdFormat format) { return format == AdFormat::Banner ? 15.f : 30.f; }

}  // namespace OrvanGames::OrvanAdsManager::API
