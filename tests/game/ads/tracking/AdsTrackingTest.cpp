// The ad analytics: event names and parameters, the revenue hand-off to
// attribution, the paid counters and the hop to the main thread.
#include <gtest/gtest.h>

#include <thread>

#include "engine/storage/Storage.h"
#include "game/ads/facade/FacadeFixture.h"

namespace facadetest {
namespace {

using Prefs = engine::storage::Settings;
using Tracker = HandleOrvanAdsManagerTrackingEvent;

// Raises the ad callbacks with hand-built records and checks what reaches the test's analytics and
// attribution doubles. SetUp subscribes the tracker and then empties the event list, so a test
// sees what its own raises caused and can read events by position. On the main thread the
// analytics events are there as soon as a raise returns, while the attribution report needs a
// frame. The paid counters live in the settings store, which a test seeds to land just before a
// milestone.
class AdsTracking : public FacadeTest {
protected:
    void SetUp() override {
        FacadeTest::SetUp();
        MakeAnalytics(engine::platform::DependencyStatus::Available);
        Tracker::Initialize();
        Tracker::Initialize();  // twice would double every event
        // Start-up may already have sent events; they would shift the positions and exact lists
        // that the tests compare.
        analytics->ClearEvents();
    }
    std::vector<std::string> Names() {
        std::vector<std::string> out;
        for (auto& e : analytics->Events()) out.push_back(e.name);
        return out;
    }
    // Builds a filled-in paid record. The source decides the routing: the default "Max" also
    // yields an ad_impression event, while "unknown" and "other" do not.
    static AdData Paid(AdFormat format, double micros, const std::string& source = "Max") {
        AdData d(format);
        d.AdID = std::string("unit");
        d.PrecisionType = std::string("exact");
        d.RevenueMicros = micros;
        d.RevenueInitMicros = 1.0;
        d.AdSourceID = std::string("src_id");
        d.AdSourceName = std::string("src");
        d.LoadTime = 250.0;
        d.RevenueSource = source;
        d.RevenueBoosterCheck = std::string("");
        return d;
    }
};

TEST_F(AdsTracking, ErrorReasonIsCutAtOneHundredCharactersAndLoadErrorsNameTheFormat) {
    // One length above the limit, one at it and one below: 150 is cut to 100, while 100 and 99
    // pass whole, so an off-by-one would show.
    for (auto [len, sent] : {std::pair{150, 100}, {100, 100}, {99, 99}}) {
        analytics->ClearEvents();
        AdData d(AdFormat::Rewarded);
        // This placement differs from the rewarded format's code, 200, so the checks below can
        // tell which of the two an event carries.
        d.PlacementID = std::string("205");
        d.ErrorReason = std::string(len, 'x');
        OrvanAdsManagerCallbacks::Rewarded::OnRewardedLoadedFailedEvent.Raise(d);
        OrvanAdsManagerCallbacks::Rewarded::OnRewardedFailedToDisplayEvent.Raise(d);
        auto ev = analytics->Events();
        ASSERT_EQ(ev.size(), 2u);
        EXPECT_EQ(ev[0].name, "ad_error_load");
        EXPECT_EQ(std::get<std::string>(ev[0].parameters[0].value).size(), static_cast<std::size_t>(sent));
        EXPECT_EQ(std::get<std::string>(ev[0].parameters[2].value), "200") << "the format's code";
        EXPECT_EQ(ev[1].name, "ad_error_show");
        EXPECT_EQ(std::get<std::string>(ev[1].parameters[2].value), "205") << "the record's own placement";
    }
    // The accented letter takes two bytes in UTF-8, so a limit of 2 gives three bytes here: the
    // limit counts characters, not bytes.
    EXPECT_EQ(Tracker::LimitStringLength("h\xC3\xA9llo", 2), "h\xC3\xA9") << "never cut inside a character";
}

TEST_F(AdsTracking, PaidEventCarriesElevenParametersInOrderThenImpressionAndAttribution) {
    OrvanAdsManagerCallbacks::Interstitial::OnInterstitialPaidEvent.Raise(Paid(AdFormat::Interstitial, 2500.0));
    Frames(1);  // the attribution report is posted
    auto ev = analytics->Events();
    ASSERT_GE(ev.size(), 2u);
    EXPECT_EQ(ev[0].name, "paid_ad_interstitial");
    std::vector<std::string> names;
    for (auto& p : ev[0].parameters) names.push_back(p.name);
    // Order matters as well as content, because values are read by position: 3 is revenue_micros
    // and 10 is revenue_booster_check.
    EXPECT_EQ(names, (std::vector<std::string>{"placement_id", "ad_unit_id", "precision_type", "revenue_micros",
                                               "ad_source_id", "ad_source_name", "loading_time", "revenue_init",
                                               "revenue_source", "sdk_type", "revenue_booster_check"}));
    EXPECT_EQ(std::get<double>(ev[0].parameters[3].value), 2500.0);
    EXPECT_EQ(std::get<std::string>(ev[0].parameters[10].value), "false");
    EXPECT_EQ(ev[1].name, "ad_impression");
    EXPECT_EQ(std::get<std::string>(ev[1].parameters[3].value), "Interstitial");
    // The paid event keeps raw micros, but the impression carries whole currency units: 2500 /
    // 1,000,000 = 0.0025.
    EXPECT_DOUBLE_EQ(std::get<double>(ev[1].parameters[4].value), 0.0025);
    auto rev = attribution->Revenues();
    ASSERT_EQ(rev.size(), 1u);
    // Attribution gets the network name in lower case, so the source "Max" arrives as "max".
    EXPECT_EQ(rev[0].networkName, "max");
    EXPECT_DOUBLE_EQ(rev[0].revenue, 0.0025);
}

TEST_F(AdsTracking, RevenueRoutingAndNegativeRevenue) {
    OrvanAdsManagerCallbacks::OpenAd::OnOpenAdPaidEvent.Raise(Paid(AdFormat::OpenAd, 4000.0, "unknown"));
    Frames(1);
    EXPECT_EQ(Names(), (std::vector<std::string>{"paid_ad_open_ads"})) << "no impression for another source";
    ASSERT_EQ(attribution->Revenues().size(), 1u);
    // A source the tracker does not know is still reported to attribution, under the name "admob".
    EXPECT_EQ(attribution->Revenues()[0].networkName, "admob");
    // 4000 micros are 0.004 units. Dividing a second time would give 0.000000004.
    EXPECT_DOUBLE_EQ(attribution->Revenues()[0].revenue, 0.004) << "micros divided once";

    analytics->ClearEvents();
    // The source is "Max" again, so an impression and a revenue report would follow if the amount
    // were not negative. The paid event itself still goes out.
    OrvanAdsManagerCallbacks::OpenAd::OnOpenAdPaidEvent.Raise(Paid(AdFormat::OpenAd, -1.0));
    Frames(1);
    EXPECT_EQ(Names(), (std::vector<std::string>{"paid_ad_open_ads"}));
    // This is the report from the first half of the test. ClearEvents emptied the analytics list
    // and not this one, so an unchanged count means that nothing was added.
    EXPECT_EQ(attribution->Revenues().size(), 1u);
    EXPECT_TRUE(log.Contains("returned -1 due to an error."));
}

TEST_F(AdsTracking, PaidCountersGiveMilestonesAndSurviveARelaunch) {
    // The stored count is raised by the paid event: 4 becomes 5, which is a milestone, so the
    // Camp_ event comes before the plain counter event.
    Prefs::SetInt(Tracker::InterAdClosedTotal, 4);
    OrvanAdsManagerCallbacks::Interstitial::OnInterstitialPaidEvent.Raise(Paid(AdFormat::Interstitial, 10));
    auto ev = analytics->Events();
    // No frame has run, and the four events are already here: paid, impression, milestone and
    // counter.
    ASSERT_EQ(ev.size(), 4u);
    EXPECT_EQ(ev[2].name, "Camp_InterClose_5");
    EXPECT_EQ(ev[3].name, "InterClose");
    EXPECT_EQ(std::get<std::string>(ev[3].parameters[0].value), "5");

    // 24 becomes 25, which is no milestone although it is a multiple of five, so just the plain
    // counter event follows.
    Prefs::SetInt(Tracker::InterAdClosedTotal, 24);
    analytics->ClearEvents();
    OrvanAdsManagerCallbacks::Interstitial::OnInterstitialPaidEvent.Raise(Paid(AdFormat::Interstitial, 10));
    EXPECT_EQ(Names(), (std::vector<std::string>{"paid_ad_interstitial", "ad_impression", "InterClose"}));

    // The rewarded count is kept apart from the interstitial one: 9 becomes 10 and reaches its own
    // milestone.
    Prefs::SetInt(Tracker::RewardAdClosedTotal, 9);
    analytics->ClearEvents();
    OrvanAdsManagerCallbacks::Rewarded::OnRewardedPaidEvent.Raise(Paid(AdFormat::Rewarded, 10, "other"));
    EXPECT_EQ(Names(), (std::vector<std::string>{"paid_ad_rewarded", "Camp_RewardedComplete_10", "RewardedComplete"}));
    // The store is what a relaunch reads.
    EXPECT_EQ(Prefs::GetInt(Tracker::InterAdClosedTotal), 25);
    EXPECT_EQ(Prefs::GetInt(Tracker::RewardAdClosedTotal), 10);
}

TEST_F(AdsTracking, RequestsAndClicks) {
    OrvanAdsManagerCallbacks::Banner::OnBannerRequested.Raise();
    OrvanAdsManagerCallbacks::OpenAd::OnOpenAdRequested.Raise();
    OrvanAdsManagerCallbacks::Interstitial::OnInterstitialRequested.Raise();
    OrvanAdsManagerCallbacks::Rewarded::OnRewardedAdRequested.Raise();
    // The record has the CollasibleBanner format, yet the click is reported below as plain
    // "banner".
    AdData click(AdFormat::CollasibleBanner);
    OrvanAdsManagerCallbacks::Banner::OnBannerClickedEvent.Raise(click);
    Frames(1);
    EXPECT_EQ(Names(), (std::vector<std::string>{"requested_ad_banner", "requested_ad_open_ads",
                                                 "requested_ad_interstitial", "requested_ad_rewarded",
                                                 "ad_click_custom"}));
    EXPECT_EQ(std::get<std::string>(analytics->Events()[4].parameters[2].value), "banner");
}

TEST_F(AdsTracking, ABannerPaidEventFromAnSdkThreadIsHandledOnTheMainThread) {
    std::thread sdk([] {
        OrvanAdsManagerCallbacks::Banner::OnBannerPaidEvent.Raise(Paid(AdFormat::Banner, 800.0));
    });
    // Joining first means the raise has finished, so an empty list shows that the event was put
    // off and is not merely late.
    sdk.join();
    EXPECT_TRUE(analytics->Events().empty()) << "nothing is sent from the SDK's thread";
    Frames(1);
    EXPECT_EQ(Names(), (std::vector<std::string>{"paid_ad_banner", "ad_impression"}));
    // One frame covers both steps: handing the event to the main thread and sending the
    // attribution report that is posted from there.
    EXPECT_EQ(attribution->Revenues().size(), 1u);
}

}  // namespace
}  // namespace facadetest
