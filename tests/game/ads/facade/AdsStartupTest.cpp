// The facade's start-up on the engine's clock: launch counter, splash choice,
// preload order, the remote and network waits and their bounds.
#include <gtest/gtest.h>

#include <algorithm>

#include "FacadeFixture.h"
#include "engine/storage/Storage.h"

namespace facadetest {
namespace {

using Prefs = engine::storage::Settings;

bool Has(const std::string& call) { return Count(call) > 0; }
// Position of the first matching call in the log, or -1 when it was never made, which sorts before
// each real position.
std::ptrdiff_t IndexOf(const std::string& call) {
    auto it = std::find(Calls().begin(), Calls().end(), call);
    return it == Calls().end() ? -1 : it - Calls().begin();
}

struct Scenario {
    const char* name;
    // Launch count as saved before the run. Initialize adds one, so 0 makes this the first launch,
    // which gets no splash.
    int launchesBefore;
    std::string splashInter;
    // Puts 303 into the remote table with show on. The splash interstitial needs this entry,
    // although an unlisted placement passes the ordinary check; without it the splash falls back
    // to the app-open ad 401.
    bool interListedAndOn;
    bool adsRemoved;
    std::vector<const char*> expected;
    std::vector<const char*> absent;
};

// Each scenario is a complete launch with saved counters, remote table and designer values of its
// own. The checks read the recorded controller calls, so they cover what the facade asked for and
// not how an ad looked.
TEST_F(FacadeTest, StartUpScenarios) {
    const std::vector<Scenario> table = {
        {"first launch: no splash", 0, "", false, false, {"PreloadOpenAd", "PreloadRewardedAds"}, {"ShowOpenAd(401)"}},
        {"second launch: the splash app-open", 1, "", false, false, {"LoadOpenAd(401)", "ShowOpenAd(401)"}, {}},
        {"listed splash interstitial", 1, "303", true, false, {"LoadInterstitial(303)", "ShowInterstitial(303)"},
         {"ShowOpenAd(401)"}},
        {"unlisted splash interstitial falls back", 1, "303", false, false, {"ShowOpenAd(401)"},
         {"ShowInterstitial(303)"}},
        {"ads removed", 1, "", false, true, {"PreloadRewardedAds"},
         {"ShowOpenAd(401)", "PreloadOpenAd", "LoadInterstitial()"}},
    };
    for (const Scenario& s : table) {
        SCOPED_TRACE(s.name);
        Calls().clear();
        Prefs::SetInt(OrvanAdsManager::sessionCountKey, s.launchesBefore);
        Prefs::SetInt(OrvanAdsManager::removeAdKey, s.adsRemoved ? 1 : 0);
        AdsRemoteConfigManager::ResetForTests();
        if (s.interListedAndOn) {
            RemoteConfigAdData d;
            d.placementID = 303;
            d.show = true;
            AdsRemoteConfigManager::configData["303"] = d;
        }
        // The hook runs while the facade is being built, so it has to be set before WithNetwork()
        // asks for the instance.
        authored = [&s](OrvanAdsManager& m) {
            m.splashOpenSetting.AppOpenAdPlacementID = "401";
            m.splashOpenSetting.SplashInterAdPlacementID = s.splashInter;
        };
        OrvanAdsManager& m = *WithNetwork();
        std::optional<bool> answer;
        m.Initialize([&answer](bool ready) { answer = ready; });
        Frames(120);
        ASSERT_TRUE(answer.has_value());
        EXPECT_TRUE(*answer);
        EXPECT_EQ(Prefs::GetInt(OrvanAdsManager::sessionCountKey), s.launchesBefore + 1);
        for (auto* c : s.expected) EXPECT_TRUE(Has(c)) << c;
        for (auto* c : s.absent) EXPECT_FALSE(Has(c)) << c;
        EXPECT_EQ(m.openAdSetting.ReloadAfterShow, true) << "the splash puts the reload settings back";
        EXPECT_EQ(m.interstitialSetting.ReloadIfLoadedFail, true);
        if (!s.adsRemoved) {
            // Left out when ads are removed, because PreloadOpenAd is then not called and has no
            // position to compare.
            EXPECT_LT(IndexOf("PreloadOpenAd"), IndexOf("PreloadRewardedAds")) << "preload in list order";
        }
        // The facade and its network are both destroyed, a frame lets the deferred destruction
        // finish, and only then are the statics reset, so the next scenario builds its own facade.
        engine::Destroy(&m.GetGameObject());
        engine::Destroy(&net->GetGameObject());
        Frames(1);
        OrvanAdsManager::ResetForTests();
    }
}

TEST_F(FacadeTest, ASecondInitializeIsIgnoredAndItsCallbackNeverRuns) {
    OrvanAdsManager& m = *WithNetwork();
    int first = 0, second = 0;
    m.Initialize([&first](bool) { ++first; });
    // The second callback is dropped, not queued: it stays at 0 even after the first start-up has
    // finished, and the network is initialised once.
    m.Initialize([&second](bool) { ++second; });
    Frames(100);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(Count("Initialize"), 1);
}

TEST_F(FacadeTest, AFetchThatFailsAtOnceEndsTheRemoteWaitAndSkipsTheIds) {
    // The error is set before the helper is first created, and three frames pass so that the
    // failure is already known when the facade starts. The remote wait can then end at once
    // instead of running to its bound.
    remote->SetFetchError({1, "the network is not reachable"});
    adstest::FirebaseRemoteConfigHelper::instance();
    MakeAnalytics(engine::platform::DependencyStatus::Available);
    Frames(3);
    OrvanAdsManager& m = *WithNetwork();
    std::optional<bool> answer;
    m.Initialize([&answer](bool ready) { answer = ready; });
    Frames(4);  // far below the 5 s of the remote wait
    EXPECT_TRUE(answer.has_value());
    EXPECT_FALSE(log.Contains("SETUP_RMCF_ADS_IDS"));
}

TEST_F(FacadeTest, ANetworkThatNeverInitialisesIsWaitedForBoundedAndReportedFalse) {
    authored = [](OrvanAdsManager& m) { m.generalSetting.AdInitializeTimeout = 10; };
    OrvanAdsManager& m = *WithNetwork();
    // WithNetwork() only registers the network as the source; nothing is initialised until
    // Initialize, so the flag can still be changed here.
    net->initAtOnce = false;
    std::optional<bool> answer;
    m.Initialize([&answer](bool ready) { answer = ready; });
    Frames(130);  // 13 s: the 5 s remote wait (no answer comes) and most of the 10 s network wait
    EXPECT_FALSE(answer.has_value());
    EXPECT_FALSE(m.IsInitialized());
    // 17 s in all by now, past the 5 + 10 = 15 s that both waits can take together.
    Frames(40);
    ASSERT_TRUE(answer.has_value());
    EXPECT_FALSE(*answer) << "start-up goes on, and says the network did not come up";
    EXPECT_TRUE(m.IsInitialized());
}

TEST_F(FacadeTest, ASplashAdThatNeverClosesIsBoundedAndTheSettingsComeBack) {
    Prefs::SetInt(OrvanAdsManager::sessionCountKey, 5);
    authored = [](OrvanAdsManager& m) { m.splashOpenSetting.AppOpenAdPlacementID = "401"; };
    OrvanAdsManager& m = *WithNetwork();
    // The fake now drops the close callback, so only the facade's own time bound can end the
    // splash.
    openAd->b.closes = false;
    // Set to true so that the switch to false during the splash, and the return afterwards, can
    // both be seen.
    m.openAdSetting.ReloadIfLoadedFail = true;
    std::optional<bool> answer;
    m.Initialize([&answer](bool ready) { answer = ready; });
    Frames(300);  // 30 s
    EXPECT_TRUE(Has("ShowOpenAd(401)"));
    EXPECT_FALSE(answer.has_value());
    EXPECT_FALSE(m.openAdSetting.ReloadIfLoadedFail) << "switched off while the splash shows";
    // 70 s in all. Even if the remote wait used its full 5 s first, the 60 s splash bound ends at
    // about 65 s.
    Frames(400);  // past the 60 s bound
    EXPECT_TRUE(answer.has_value());
    EXPECT_TRUE(m.openAdSetting.ReloadIfLoadedFail);
    EXPECT_TRUE(m.openAdSetting.ReloadAfterShow);
}

}  // namespace
}  // namespace facadetest
