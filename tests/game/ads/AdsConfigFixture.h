#pragma once
// The services' fixture (engine, temporary save store and content folder,
// platform doubles) with the ad configuration's static state forgotten, and
// helpers that run a remote fetch with chosen server values.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ads/config/AdsConfigWraper.h"
#include "ads/config/AdsRemoteConfigManager.h"
#include "ads/config/AdsSettingsSource.h"
#include "ads/consent/OrvanAdsConsentButton.h"
#include "ads/dispatch/ThreadDispatcher.h"
#include "ads/network/AdsNetworkSetting.h"
#include "ads/network/InertAdsManager.h"
#include "ads/network/MaxAdsManager.h"
#include "ads/network/NetworkFactory.h"
#include "game/services/ServicesFixture.h"

namespace adstest {

using namespace OrvanGames::OrvanAdsManager::API;
using OrvanGames::OrvanAdsManager::Settings::AdsNetworkSetting;
using servicestest::FirebaseRemoteConfigHelper;

inline void ResetAds() {
    AdsConfigWraper::ResetForTests();
    AdsRemoteConfigManager::ResetForTests();
    AdsSettingsSource::Set(nullptr);
    AdsNetworkSetting::SetShared(nullptr);
    NetworkFactory::ResetForTests();
    MaxAdsManager::ResetForTests();
    InertAdsManager::ResetForTests();
    OrvanAdsConsentButton::SetConsentSource({});
    ThreadDispatcher::Clear();
}

class AdsConfigTest : public servicestest::ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        ResetAds();
        remote->SetAutoComplete(true);
    }
    void TearDown() override {
        ResetAds();
        ServicesTest::TearDown();
    }

    /// The remote fetch answers with `values` (or fails), and the fetch handler of the ad layer runs.
    void Fetch(engine::platform::IRemoteConfig::Entries values, bool fail = false) {
        remote->SetServerValues(std::move(values));
        if (fail) remote->SetFetchError({1, "the network is not reachable"});
        Run();
    }
    void Run() {
        FirebaseRemoteConfigHelper::instance();
        MakeAnalytics(engine::platform::DependencyStatus::Available);
        Frames(5);
    }
    /// Later in the run: the live values become `values` (the helper fetches only once per run).
    void Serve(engine::platform::IRemoteConfig::Entries values) {
        remote->SetServerValues(std::move(values));
        remote->Fetch(std::chrono::seconds(0), {});
        remote->Activate({});
    }
    /// The two id records from these remote texts, as start-up loads them after a successful fetch.
    void ApplyIdTexts(const std::string& ids, const std::string& waterfall) {
        if (!FirebaseRemoteConfigHelper::HasInitialized(false)) Fetch({});
        ASSERT_TRUE(FirebaseRemoteConfigHelper::HasInitialized(false));
        Serve({{AdsConfigWraper::AdsIdConfigKey, ids}, {AdsConfigWraper::AdsWaterfallConfigKey, waterfall}});
        AdsConfigWraper::SetUpAdsConfig();
    }
};

}  // namespace adstest
