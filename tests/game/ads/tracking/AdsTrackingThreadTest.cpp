// The ad analytics across threads: paid events raised on an SDK thread are
// sent, counted and reported to attribution on the main thread, while the
// main thread runs frames. Also built under ThreadSanitizer.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "ads/dispatch/ThreadDispatcher.h"
#include "ads/facade/OrvanAdsManagerCallbacks.h"
#include "ads/tracking/HandleOrvanAdsManagerTrackingEvent.h"
#include "game/services/ServicesFixture.h"

namespace {

using namespace OrvanGames::OrvanAdsManager::API;
using OrvanGames::OrvanAdsManager::Tracking::HandleOrvanAdsManagerTrackingEvent;

class AdsTrackingThreads : public servicestest::ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        ThreadDispatcher::Clear();
        OrvanAdsManagerCallbacks::ClearAll();
        ThreadDispatcher::Install();
        MakeAnalytics(engine::platform::DependencyStatus::Available);
        HandleOrvanAdsManagerTrackingEvent::Initialize();
        analytics->ClearEvents();
    }
    void TearDown() override {
        HandleOrvanAdsManagerTrackingEvent::ResetForTests();
        OrvanAdsManagerCallbacks::ClearAll();
        ThreadDispatcher::Clear();
        ServicesTest::TearDown();
    }
};

TEST_F(AdsTrackingThreads, PaidEventsFromAnSdkThreadReachAnalyticsAndAttributionOnTheMainThread) {
    constexpr int kEach = 40;
    std::atomic<bool> done{false};
    std::thread sdk([&done] {
        for (int i = 0; i < kEach; ++i) {
            AdData banner(AdFormat::Banner);
            banner.RevenueMicros = 1000.0;
            banner.RevenueSource = std::string("Max");
            OrvanAdsManagerCallbacks::Banner::OnBannerPaidEvent.Raise(banner);
            AdData open(AdFormat::OpenAd);
            open.RevenueMicros = 2000.0;
            open.RevenueSource = std::string("Max");
            OrvanAdsManagerCallbacks::OpenAd::OnOpenAdPaidEvent.Raise(open);
            OrvanAdsManagerCallbacks::Banner::OnBannerRequested.Raise();
        }
        done = true;
    });
    // The main thread keeps running frames (and so draining) while the SDK raises.
    for (int frame = 0; frame < 100000 && !(done && ThreadDispatcher::Pending() == 0); ++frame) Frames(1, 0.01f);
    sdk.join();
    Frames(2, 0.01f);
    EXPECT_EQ(CountEvents("paid_ad_banner"), kEach);
    EXPECT_EQ(CountEvents("paid_ad_open_ads"), kEach);
    EXPECT_EQ(CountEvents("requested_ad_banner"), kEach);
    EXPECT_EQ(CountEvents("ad_impression"), 2 * kEach);
    EXPECT_EQ(attribution->Revenues().size(), static_cast<std::size_t>(2 * kEach));
}

}  // namespace
