// Screen engagement, driven by the screen stack's events and app focus; and
// the services' start-up over the desktop stand-ins.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "ServicesFixture.h"
#include "app/screenstack/Controller.h"
#include "app/screenstack/Manager.h"
#include "engine/platform/DesktopAnalytics.h"
#include "engine/platform/DesktopRemoteConfig.h"
#include "services/Services.h"
#include "services/tracking/AppSession.h"
#include "services/tracking/SceneChangeEventHandler.h"
#include "services/tracking/TrackingData.h"

namespace servicestest {
namespace {

using Halvorin::ScenesManager::Controller;
using Halvorin::ScenesManager::Manager;
using OrvanGames::Common::SceneChangeEventHandler;
using OrvanGames::Common::TrackingData;

// The smallest controller the screen events can carry: these tests need nothing from a screen but
// its scene name.
class NamedScreen final : public Controller {
public:
    explicit NamedScreen(std::string name) : name_(std::move(name)) {}
    std::string SceneName() const override { return name_; }

private:
    std::string name_;
};

class EngagementTest : public ServicesTest {
protected:
    // The order matters: the clock and an empty handler state come first, then analytics, then the
    // handler, which needs one frame to subscribe. Events from start-up are cleared last.
    void SetUp() override {
        ServicesTest::SetUp();
        // The clock reads this fixture's clockNow through a captured pointer, so TearDown has to
        // replace it before the fixture goes away.
        OrvanGames::Common::EventTimeData::SetClock([this] { return clockNow; });
        SceneChangeEventHandler::ResetForTests();
        TrackingData::SceneTrackingNames().clear();
        MakeAnalytics(DependencyStatus::Available);
        SceneChangeEventHandler::Instance();
        Frames(1);  // the handler starts and subscribes
        analytics->ClearEvents();
    }
    // Undoes SetUp while the base fixture is still alive. The name table, the handler and the
    // clock are static, so anything left in them would carry over into the next test.
    void TearDown() override {
        TrackingData::SceneTrackingNames().clear();
        SceneChangeEventHandler::ResetForTests();
        OrvanGames::Common::EventTimeData::SetClock({});
        ServicesTest::TearDown();
    }
    /// `n` frames of `dt` seconds, each first moving the stopwatches' clock on by `dt`.
    void Frames(int n, float dt = 0.1f) {
        // Hides the base version, so every frame run by these tests moves both times. The clock
        // goes first, so code inside the frame already sees the new time.
        for (int i = 0; i < n; ++i) {
            clockNow += dt;
            ServicesTest::Frames(1, dt);
        }
    }
    void Open(const std::string& scene) {
        // The screen is destroyed when Open returns, so a listener has to take the name during
        // Raise and cannot keep the pointer.
        auto screen = std::make_shared<NamedScreen>(scene);
        Manager::onSceneLoaded.Raise(screen.get());
    }
    /// `n` frames of 0.111 s (999 ms for 9).
    void Wait(int n) { Frames(n, 0.111f); }
    std::vector<pt::FakeAnalytics::Event> Named(const std::string& name) const {
        std::vector<pt::FakeAnalytics::Event> out;
        for (auto& e : analytics->Events())
            if (e.name == name) out.push_back(e);
        return out;
    }
    double clockNow = 1000.0;
};

// A scene without an entry in the table gives a warning instead of an end-of-screen event. The
// background event does not depend on the table.
TEST_F(EngagementTest, EmptyTableWarnsAndOnlyBackgroundIsSent) {
    Open("Main");
    Wait(10);
    Open("Gameplay");
    EXPECT_TRUE(log.Contains("No matching end screen event for scene Main"));
    EXPECT_TRUE(log.Contains("No matching end screen event for scene Gameplay"));
    EXPECT_TRUE(analytics->Events().empty());
    engine->SendApplicationFocus(false);
    ASSERT_EQ(analytics->Events().size(), 1u);
    EXPECT_EQ(analytics->Events()[0].name, "in_background");
}

TEST_F(EngagementTest, VisitsUnderASecondAreNotReported) {
    TrackingData::SceneTrackingNames()["SceneA"] = "A";
    Open("SceneA");
    Wait(9);  // 999 ms
    Open("Other");
    // 9 * 111 ms is one millisecond short of a second. The visit is measured and logged, but no
    // event is sent.
    EXPECT_TRUE(Named("end_screen_A").empty());
    EXPECT_TRUE(log.Contains("Track A(SceneA) time 999"));
}

TEST_F(EngagementTest, OneSecondReportsWithNullPreviousScreen) {
    TrackingData::SceneTrackingNames()["SceneA"] = "A";
    Open("SceneA");
    // 8 * 0.125 s is exactly one second, and 0.125 has an exact binary form, so rounding cannot
    // push the sum below the limit. The limit itself counts as long enough.
    Frames(8, 0.125f);  // 1000 ms
    Open("Other");
    auto events = Named("end_screen_A");
    ASSERT_EQ(events.size(), 1u);
    // With no tracked screen before it, the parameter is still sent, holding the text "null". The
    // time is a 64-bit integer in milliseconds.
    EXPECT_EQ(events[0].parameters, (std::vector<AnalyticsParameter>{{"previous_screen", "null"},
                                                                      {"engagement_time", std::int64_t{1000}}}));
}

TEST_F(EngagementTest, PreviousScreenIsTheTrackedOneBefore) {
    TrackingData::SceneTrackingNames()["SceneA"] = "A";
    // The scene and its tracking name differ here to tell them apart: the tracking name ends up in
    // the event's name, while previous_screen carries the scene name.
    TrackingData::SceneTrackingNames()["SceneB"] = "Main";
    Open("SceneA");
    Frames(8, 0.125f);
    Open("SceneB");
    Frames(16, 0.125f);
    Open("SceneA");
    auto b = Named("end_screen_Main");
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(b[0].parameters, (std::vector<AnalyticsParameter>{{"previous_screen", "SceneA"},
                                                                 {"engagement_time", std::int64_t{2000}}}));
    // SceneB's record is the previous one once SceneA is back.
    Frames(8, 0.125f);
    Open("SceneB");
    auto a = Named("end_screen_A");
    // The first visit to SceneA already sent one event when SceneB opened, so the visit of
    // interest is at index 1.
    ASSERT_EQ(a.size(), 2u);
    EXPECT_EQ(std::get<std::string>(a[1].parameters[0].value), "SceneB");
}

TEST_F(EngagementTest, FocusLossEndsTheVisitThenBackgroundAndTimeRestartsOnReturn) {
    TrackingData::SceneTrackingNames()["SceneA"] = "A";
    Open("SceneA");
    Frames(12, 0.125f);  // 1500 ms
    // Losing focus closes the running visit first and reports the background second. 12 * 0.125 s
    // gives the 1500 ms.
    engine->SendApplicationFocus(false);
    auto events = analytics->Events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].name, "end_screen_A");
    EXPECT_EQ(std::get<std::int64_t>(events[0].parameters[1].value), 1500);
    EXPECT_EQ(events[1].name, "in_background");

    Frames(40, 0.125f);  // in the background: not counted
    engine->SendApplicationFocus(true);
    Frames(9, 0.125f);   // 1125 ms since the return
    Open("Other");
    auto again = Named("end_screen_A");
    ASSERT_EQ(again.size(), 2u);
    // 9 * 0.125 s = 1125 ms. Had the 5 seconds in the background or the 1500 ms already reported
    // been carried over, the figure would be larger.
    EXPECT_EQ(std::get<std::int64_t>(again[1].parameters[1].value), 1125);
}

TEST_F(EngagementTest, ScreenOpenedDuringTheLoadingScreenIsTrackedFromItsEnd) {
    TrackingData::SceneTrackingNames()["LoadingScreen"] = "Loading";
    TrackingData::SceneTrackingNames()["SceneA"] = "A";
    auto* handler = SceneChangeEventHandler::Instance();
    handler->OnLoadingShown("LoadingScreen");
    // Gives the loading screen 1000 ms, just enough for its own visit to be reported when it is
    // hidden.
    Frames(8, 0.125f);
    Open("SceneA");  // pending while the loading screen is current
    EXPECT_TRUE(analytics->Events().empty());
    // Hiding the loading screen ends its visit and starts the pending one, so SceneA names
    // LoadingScreen as the screen before it.
    handler->OnLoadingHidden("LoadingScreen");
    ASSERT_EQ(Named("end_screen_Loading").size(), 1u);
    Frames(8, 0.125f);
    Open("Other");
    auto a = Named("end_screen_A");
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(std::get<std::string>(a[0].parameters[0].value), "LoadingScreen");
}

// The engine caps a long frame (a stall, a debugger) at 0.25 s; the visit
// still lasted what the clock says.
TEST_F(EngagementTest, AVisitIsMeasuredOnTheClockNotOnCappedFrames) {
    TrackingData::SceneTrackingNames()["SceneA"] = "A";
    Open("SceneA");
    // One frame of two seconds: the clock moves by all of it. A sum of capped frames would give
    // 250 ms, too short to be reported at all.
    Frames(1, 2.0f);
    Open("Other");
    auto a = Named("end_screen_A");
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(std::get<std::int64_t>(a[0].parameters[1].value), 2000);
}

// Created by code and a main-screen change in the same frame, before its
// first Start: the handler survives it and still reports.
TEST_F(EngagementTest, TheHandlerIsPersistentFromCreation) {
    // The fixture's handler has already started, so it is removed and the state reset. The next
    // Instance call then makes a new one whose Start has not run.
    engine::Destroy(&SceneChangeEventHandler::Instance()->GetGameObject());
    Frames(1);
    SceneChangeEventHandler::ResetForTests();
    engine::SceneManager::RegisterScene("Elsewhere", [](engine::Scene&) {});
    auto* handler = SceneChangeEventHandler::Instance();
    engine::SceneManager::LoadScene("Elsewhere");
    Frames(2);
    // The same pointer shows that the handler outlived the scene change. The focus loss then shows
    // that it also started and is listening.
    ASSERT_EQ(SceneChangeEventHandler::Instance(), handler);
    engine->SendApplicationFocus(false);
    EXPECT_EQ(Named("in_background").size(), 1u);
}

TEST_F(EngagementTest, SecondHandlerDestroysItself) {
    auto* first = SceneChangeEventHandler::Instance();
    auto* go = engine::GameObject::Create("Another");
    // The extra handler has to give way within these frames. If both stayed subscribed, the visit
    // below would be reported twice.
    go->AddComponent<SceneChangeEventHandler>();
    Frames(2);
    EXPECT_EQ(SceneChangeEventHandler::Instance(), first);
    TrackingData::SceneTrackingNames()["SceneA"] = "A";
    Open("SceneA");
    Frames(8, 0.125f);
    Open("Other");
    EXPECT_EQ(Named("end_screen_A").size(), 1u);  // one handler listening, one event
}

// ---- Start-up over the desktop stand-ins ---------------------------------------------

class DesktopServicesTest : public ServicesTest {};

TEST_F(DesktopServicesTest, InstallServicesRunsOverTheDesktopStandIns) {
    SceneChangeEventHandler::ResetForTests();
    engine::Resources::SetContentRoot(BRICKHATCH_CONTENT_DIR);
    auto desktopAnalytics = std::make_shared<engine::platform::DesktopAnalytics>(dataDir);
    Platform::InstallAnalytics(desktopAnalytics);
    engine::platform::DesktopRemoteConfig::Options o;
    o.serverFile = std::string(BRICKHATCH_CONTENT_DIR) + "/remote-config.json";
    o.stateFile = dataDir + "/remote-config-state.json";
    // No artificial delay, so the wait below depends on the workers and the frames alone.
    o.latency = std::chrono::milliseconds(0);
    auto desktopRemote = std::make_shared<engine::platform::DesktopRemoteConfig>(o);
    Platform::InstallRemoteConfig(desktopRemote);

    Halvorin::FirebaseManagerNS::InstallServices();
    EXPECT_EQ(OrvanGames::RemoteConfigReader::Installed(), &FirebaseRemoteConfigHelper::Reader());
    EXPECT_EQ(FirebaseRemoteConfigHelper::instance()->_cacheConfig, FirebaseRemoteConfigHelper::CacheSetting::Yes);
    // Asked for before any frame has run, and so before the loop has seen the services ready. The
    // log file must still show it at the end.
    OrvanGames::Common::AppSession::IncreaseSessionNumber();
    // Each round waits until both workers have answered what they were asked,
    // then a frame takes the answers in; the bound only stops a broken build.
    for (int i = 0; i < 500 && !FirebaseRemoteConfigHelper::HasInitialized(false); ++i) {
        desktopAnalytics->Flush();  // the readiness check answers from this worker
        desktopRemote->Flush();
        Frames(1);
    }
    // If the loop ran out of rounds, the test stops here instead of failing in a less telling way
    // further down.
    ASSERT_TRUE(FirebaseManager::FirebaseReady());
    ASSERT_TRUE(FirebaseRemoteConfigHelper::HasInitialized(false));
    EXPECT_TRUE(AppsFlyerWrapper::Initialized());
    // The fallback passed in is 3 and the answer is 2, which shows that the value came from the
    // configuration.
    EXPECT_EQ(OrvanGames::RemoteConfigReader::GetInt("show_ad_stage_played", 3), 2);
    engine->SendApplicationFocus(false);

    // The file is read as plain text, and the events are looked for by their name field without
    // parsing the rest.
    std::ifstream in(desktopAnalytics->LogPath());
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_THAT(text.str(), ::testing::HasSubstr(R"("name":"Camp_session_1")"));
    EXPECT_THAT(text.str(), ::testing::HasSubstr(R"("name":"in_background")"));
    // The same focus loss is reported to attribution as well, through its own wrapper.
    EXPECT_EQ(attribution->Events().back().name, "in_background");
}

}  // namespace
}  // namespace servicestest
