// The ad layer's start-up step, headless.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ads/AdsInstaller.h"
#include "ads/dispatch/ThreadDispatcher.h"
#include "engine/platform/DesktopAdMediation.h"
#include "engine/platform/Platform.h"
#include "support/EngineFixture.h"

namespace {

using namespace engine::platform;

// Unlike the dispatcher's own tests, this fixture installs no drain. InstallAds has to do that, or
// the posted action below would never run.
class AdsInstaller : public testsupport::EngineTest {
protected:
    void TearDown() override {
        ThreadDispatcher::Clear();
        EngineTest::TearDown();
        // The mediation is installed process-wide, so it is reset here to keep this test's SDK out
        // of the next one.
        Platform::ResetAll();
    }
};

TEST_F(AdsInstaller, HeadlessTheDrainRunsAndShownAdsStillCloseByThemselves) {
    DesktopAdMediation::Options o;
    o.mode = DesktopAdMediation::Mode::Stepped;
    // With no start-up delay, Advance(0) is enough to deliver the initialisation. A fill rate of 1
    // makes the load succeed.
    o.scenario.initDelay = 0;
    o.scenario.defaults.fillRate = 1;
    o.scenario.defaults.adLength = 2;
    auto sdk = std::make_shared<DesktopAdMediation>(std::move(o));
    Platform::InstallAdMediation(sdk);

    OrvanGames::OrvanAdsManager::InstallAds();
    // A mediation installed beforehand must survive InstallAds, otherwise the steps below would
    // drive an SDK the game does not use.
    EXPECT_EQ(&Platform::AdMediation(), sdk.get());
    EXPECT_TRUE(sdk->Calls().empty() || sdk->Calls().front().name != "Initialize")
        << "the network manager initialises the SDK, not the installer";

    int posted = 0;
    ThreadDispatcher::ExecuteOnMainThread([&] { ++posted; });
    Frames(1);
    EXPECT_EQ(posted, 1) << "the frame loop drains the dispatcher";

    std::vector<AdEvent> ends;
    sdk->Subscribe(AdKind::Interstitial, AdEvent::Hidden, [&](const AdEventArgs& a) { ends.push_back(a.event); });
    sdk->Initialize();
    sdk->Advance(0);
    sdk->Load(AdKind::Interstitial, "i");
    sdk->Advance(5);
    sdk->Show(AdKind::Interstitial, "i");
    // Advancing by exactly the ad length of 2 must produce the Hidden event, and only once.
    sdk->Advance(2);
    EXPECT_EQ(ends.size(), 1u) << "no placeholder window headless, so the ad closes after its length";
}

}  // namespace
