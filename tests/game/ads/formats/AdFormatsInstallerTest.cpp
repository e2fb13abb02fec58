// The network manager wires the real format controllers once they are installed.
#include <gtest/gtest.h>

#include "FormatsFixture.h"
#include "ads/formats/AdFormatsInstaller.h"
#include "ads/formats/BannerAd.h"
#include "ads/formats/InterstitialAd.h"
#include "ads/formats/OpenAd.h"
#include "ads/formats/RewardedAd.h"
#include "ads/network/MaxAdsManager.h"

namespace formats_test {
namespace {

// Runs the installer against a stepped SDK, then drives one interstitial through the network
// manager to show that its calls reach the installed controller.
class AdFormatsInstaller : public FormatsTest {
protected:
    void TearDown() override {
        // The manager is reset while the engine still exists, because the base TearDown destroys
        // the engine and the controllers in it.
        API::MaxAdsManager::ResetForTests();
        FormatsTest::TearDown();
    }
};

TEST_F(AdFormatsInstaller, TheNetworkManagerHoldsTheFourControllersAndTheHostKnowsThem) {
    StartSdk();
    OrvanGames::OrvanAdsManager::InstallAdFormats();
    auto* manager = API::MaxAdsManager::Instance();
    ASSERT_NE(manager, nullptr);
    auto& c = manager->adComponents;
    EXPECT_NE(dynamic_cast<API::MaxBanner*>(c.bannerAd.Get()), nullptr);
    EXPECT_NE(dynamic_cast<API::MaxOpenAd*>(c.openAd.Get()), nullptr);
    EXPECT_NE(dynamic_cast<API::MaxInterstitial*>(c.interstitialAd.Get()), nullptr);
    EXPECT_NE(dynamic_cast<API::MaxRewarded*>(c.rewardedAd.Get()), nullptr);
    // Comparing pointers proves that host and manager share one controller rather than holding two
    // of the same type.
    EXPECT_EQ(Host().bannerAd.Get(), c.bannerAd.Get());
    EXPECT_EQ(Host().interstitialAd.Get(), c.interstitialAd.Get());
    EXPECT_EQ(Host().rewardedAd.Get(), c.rewardedAd.Get());

    // Through the manager's forwarding, end to end.
    int continued = 0;
    manager->PreloadInterstitial();
    // The default unit fills after 0.5 s, so two seconds leave the interstitial ready.
    Run(2);
    ASSERT_TRUE(manager->CanShowInterstitial("300"));
    manager->ShowInterstitial("300", [&] { ++continued; }, 0.f);
    Run(1);
    EXPECT_TRUE(manager->IsShowingInterstitial());
    // The ad lasts 5 s: it is still open after the first second and over after six more.
    Run(6);
    EXPECT_EQ(continued, 1);
    EXPECT_FALSE(manager->IsShowingInterstitial());
}

}  // namespace
}  // namespace formats_test
