// Attribution: start-up steps, revenue reports, events, focus loss and the
// uninstall token.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "ServicesFixture.h"

namespace servicestest {
namespace {

using engine::platform::MediationNetwork;
using Halvorin::AppsFlyerWrapperNS::StringMap;

class AttributionTest : public ServicesTest {
protected:
    // The key comes from the environment, so it is set before any wrapper starts. The application
    // id is unset, so a value from the shell that runs the tests cannot replace the fallback to
    // the package identifier.
    void SetUp() override {
        ServicesTest::SetUp();
        ::setenv(AppsFlyerWrapper::DEV_KEY_SETTING, "dev-key-from-setting", 1);
        ::unsetenv(AppsFlyerWrapper::APP_ID_SETTING);
    }
    // The environment belongs to the whole process, so the key is removed again before later tests
    // run.
    void TearDown() override {
        ::unsetenv(AppsFlyerWrapper::DEV_KEY_SETTING);
        ServicesTest::TearDown();
    }
    AppsFlyerWrapper* StartWrapper(bool autoInit = true) {
        auto* go = engine::GameObject::Create("AppsFlyer");
        auto* w = go->AddComponent<AppsFlyerWrapper>();
        // Set between AddComponent and the first frame, because Start reads it. With false the
        // wrapper exists but the service stays off until Initialize is called.
        w->initializeAutomatically = autoInit;
        Frames(1);  // Start
        return w;
    }
};

TEST_F(AttributionTest, StartsInItsSevenSteps) {
    // Analytics is made ready before the wrapper starts. The uninstall step depends on it, and
    // without it no token listener is added.
    MakeAnalytics(DependencyStatus::Available);
    StartWrapper();
    EXPECT_TRUE(AppsFlyerWrapper::Initialized());
    auto config = attribution->Config();
    EXPECT_EQ(config.devKey, "dev-key-from-setting");
    // With no application id in the environment, the package identifier is used in its place.
    EXPECT_EQ(config.appId, Platform::PackageIdentifier());
    EXPECT_TRUE(config.debug);
    EXPECT_NE(attribution->ConversionListener(), nullptr);
    auto purchase = attribution->PurchaseOptions();
    // The options are optional, so the test stops here if none were given instead of reading
    // through an empty value.
    ASSERT_TRUE(purchase.has_value());
    EXPECT_EQ(purchase->store, "GooglePlay");
    EXPECT_TRUE(purchase->sandbox);
    EXPECT_TRUE(purchase->autoLogSubscriptions && purchase->autoLogInAppPurchases);
    EXPECT_EQ(attribution->AdRevenueDebug(), std::optional<bool>(true));
    EXPECT_TRUE(attribution->IsStarted());
    EXPECT_EQ(push->ListenerCount(), 1u);  // uninstall measurement listens once analytics is ready
    // The key is passed on to the service but must not be written to the log.
    EXPECT_FALSE(log.Contains("dev-key-from-setting"));
}

// Created and a main-screen change asked in the same frame, before its first
// Start: the wrapper survives it, starts the service and reports focus loss.
TEST_F(AttributionTest, TheWrapperIsPersistentFromCreation) {
    engine::SceneManager::RegisterScene("Elsewhere", [](engine::Scene&) {});
    // StartWrapper is not used because it runs a frame. Here the scene change has to be asked for
    // before Start has had its turn.
    auto* w = engine::GameObject::Create("AppsFlyer")->AddComponent<AppsFlyerWrapper>();
    engine::SceneManager::LoadScene("Elsewhere");
    Frames(2);
    // Comparing pointers shows that the same wrapper survived, not a new one made after the
    // change.
    ASSERT_EQ(AppsFlyerWrapper::Instance(), w);
    EXPECT_TRUE(AppsFlyerWrapper::Initialized());
    engine->SendApplicationFocus(false);
    ASSERT_EQ(attribution->Events().size(), 1u);
    EXPECT_EQ(attribution->Events()[0].name, "in_background");
}

TEST_F(AttributionTest, FailingPurchaseConnectorIsLoggedAndStartUpGoesOn) {
    // The fake connector throws with this text. Both the text and the wrapper's own message must
    // reach the log, and the steps after the connector must still run.
    attribution->purchaseConnectorThrows = "store unavailable";
    StartWrapper();
    EXPECT_TRUE(log.Contains("store unavailable"));
    EXPECT_TRUE(log.Contains("AppsFlyer purchase connector failed to start"));
    EXPECT_TRUE(attribution->IsStarted());
    EXPECT_TRUE(AppsFlyerWrapper::Initialized());
}

TEST_F(AttributionTest, EventsAreDroppedBeforeStartAndCarryTheirMap) {
    // An event logged before start-up is dropped, not queued: after StartWrapper the list holds
    // the two later events and this one does not reappear.
    AppsFlyerWrapper::LogEvent("early_event", "p", "v");
    EXPECT_TRUE(attribution->Events().empty());
    StartWrapper();
    AppsFlyerWrapper::LogEvent("level_done", "level", 3);
    AppsFlyerWrapper::LogEvent("ratio", "r", 0.25);
    auto events = attribution->Events();
    ASSERT_EQ(events.size(), 2u);
    // Numbers are turned into text without padding, so 3 becomes "3" and 0.25 becomes "0.25".
    EXPECT_EQ(events[0].values, (StringMap{{"level", "3"}}));
    EXPECT_EQ(events[1].values, (StringMap{{"r", "0.25"}}));
}

// The max flag picks which tracking call is made, and value is in that call's own unit.
// expectedRevenue is in whole currency units for both.
struct RevenueCase {
    std::string name;
    bool max;
    double value;
    std::string eventName;
    bool asEvent;
    std::string expectedEvent;
    std::string expectedText;
    std::string contentType;
    std::string network;
    MediationNetwork mediation;
    double expectedRevenue;
    // GoogleTest finds this function by argument lookup and prints the row's name instead of its
    // raw bytes when a case fails.
    friend void PrintTo(const RevenueCase& c, std::ostream* os) { *os << c.name; }
};

class RevenueTest : public AttributionTest, public ::testing::WithParamInterface<RevenueCase> {};

TEST_P(RevenueTest, ReportsModuleCallAndEvent) {
    const RevenueCase& c = GetParam();
    StartWrapper();
    AppsFlyerWrapper::logAdRevenueAsEvent = c.asEvent;
    // The caller's af_quantity of 99 clashes with a fixed entry on purpose. The reports must carry
    // "1", so the fixed entry wins, while ad_unit passes through.
    const StringMap extra{{"ad_unit", "unit-1"}, {"af_quantity", "99"}};
    if (c.max)
        AppsFlyerWrapper::TrackRevenueMAX(c.value, "USD", c.eventName, extra);
    else
        AppsFlyerWrapper::TrackRevenueAdmob(c.value, "USD", c.eventName, extra);

    auto revenues = attribution->Revenues();
    // The revenue report is made in every row. Sending it as an event too depends on the flag.
    ASSERT_EQ(revenues.size(), 1u);
    EXPECT_EQ(revenues[0].networkName, c.network);
    EXPECT_EQ(revenues[0].mediation, c.mediation);
    EXPECT_DOUBLE_EQ(revenues[0].revenue, c.expectedRevenue);
    EXPECT_EQ(revenues[0].currency, "USD");
    EXPECT_EQ(revenues[0].additional,
              (StringMap{{"af_quantity", "1"}, {"af_content_type", c.contentType}, {"ad_unit", "unit-1"}}));

    auto events = attribution->Events();
    if (!c.asEvent) {
        EXPECT_TRUE(events.empty());
        return;
    }
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, c.expectedEvent);
    // The event carries the same entries as the report plus the currency and the amount, written
    // with seven decimals.
    EXPECT_EQ(events[0].values, (StringMap{{"af_quantity", "1"},
                                           {"af_content_type", c.contentType},
                                           {"ad_unit", "unit-1"},
                                           {"af_currency", "USD"},
                                           {"revenue", c.expectedText}}));
    EXPECT_TRUE(log.Contains("AppsFlyer tracked "));
}

// MAX values are already in currency units, while AdMob values are in micros: 2500 / 1,000,000 =
// 0.0025. Without an event name of its own a report goes out as show_ad.
INSTANTIATE_TEST_SUITE_P(
    Revenue, RevenueTest,
    ::testing::Values(RevenueCase{"MaxInCurrencyUnits", true, 0.0025, "", true, "show_ad", "0.0025000", "max_revenue",
                                  "max", MediationNetwork::ApplovinMax, 0.0025},
                      RevenueCase{"AdmobInMicros", false, 2500, "", true, "show_ad", "0.0025000", "admob_revenue",
                                  "admob", MediationNetwork::GoogleAdMob, 0.0025},
                      RevenueCase{"NamedEvent", true, 0.00125, "paid_ad_banner", true, "paid_ad_banner", "0.0012500",
                                  "max_revenue", "max", MediationNetwork::ApplovinMax, 0.00125},
                      RevenueCase{"ModuleOnlyWhenNotAnEvent", true, 0.0025, "", false, "", "", "max_revenue", "max",
                                  MediationNetwork::ApplovinMax, 0.0025}));

TEST_F(AttributionTest, RevenueClosingLinesUseEachTextForm) {
    StartWrapper();
    // The two calls format the same amount differently in their closing log line: MAX prints it
    // plainly as 0.0025, and AdMob prints seven decimals, 0.0025000.
    AppsFlyerWrapper::TrackRevenueMAX(0.0025, "USD");
    AppsFlyerWrapper::TrackRevenueAdmob(2500, "USD");
    EXPECT_TRUE(log.Contains("AppsFlyer tracked 0.0025 USD"));
    EXPECT_TRUE(log.Contains("AppsFlyer tracked 0.0025000 USD"));
}

TEST_F(AttributionTest, FocusLossSendsTheEventOnlyOnceStarted) {
    auto* w = StartWrapper(/*autoInit=*/false);
    engine->SendApplicationFocus(false);
    EXPECT_TRUE(attribution->Events().empty());
    w->Initialize();
    // Regaining focus sends nothing, so the single event below belongs to the loss that follows
    // Initialize.
    engine->SendApplicationFocus(true);
    engine->SendApplicationFocus(false);
    auto events = attribution->Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "in_background");
    EXPECT_EQ(events[0].values, (StringMap{{"", ""}}));
    // Clearing the event name switches the report off, and the count stays at 1 after another
    // focus loss.
    w->eventLogOnAppLoseFocus.clear();
    engine->SendApplicationFocus(false);
    EXPECT_EQ(attribution->Events().size(), 1u);
}

TEST_F(AttributionTest, UninstallTokenReachesTheServiceAndNoLog) {
    MakeAnalytics(DependencyStatus::Available);
    StartWrapper();
    // The token comes from another thread, as a push library may deliver it, and no frame is run
    // before the service is checked.
    push->DeliverToken("push-token-xyz", /*onOtherThread=*/true);
    EXPECT_EQ(attribution->UninstallTokens(), std::vector<std::string>{"push-token-xyz"});
    EXPECT_FALSE(log.Contains("push-token-xyz"));
    EXPECT_EQ(push->Starts(), 1);
}

TEST_F(AttributionTest, NoTokenListenerWhenAnalyticsIsNotReady) {
    MakeAnalytics(DependencyStatus::UnavailableMissing);
    StartWrapper();
    // The counterpart of the start-up test: with analytics unavailable the wrapper starts, but the
    // uninstall step adds no listener.
    EXPECT_EQ(push->ListenerCount(), 0u);
}

TEST_F(AttributionTest, RequestAnswersAreLoggedAndForwarded) {
    StartWrapper();
    int forwarded = 0;
    AppsFlyerWrapper::OnRequestResponse().Add([&](engine::Object*, int code, std::string) { forwarded = code; });
    // The answer also arrives on another thread. The code has to reach the forwarded event as well
    // as the log line.
    attribution->SendRequestResponse(200, "ok", /*onOtherThread=*/true);
    EXPECT_EQ(forwarded, 200);
    EXPECT_TRUE(log.Contains("AppsFlyerOnRequestResponse 200"));
}

}  // namespace
}  // namespace servicestest
