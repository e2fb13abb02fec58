// The launch counter and the common event parameters.
#include <gtest/gtest.h>

#include "ServicesFixture.h"
#include "services/tracking/AppSession.h"
#include "services/tracking/TrackingCommonMethod.h"
#include "services/tracking/TrackingName.h"

namespace servicestest {
namespace {

using OrvanGames::Common::AppSession;
using OrvanGames::Common::TrackingCommonMethod;
using OrvanGames::Common::TrackingName;

// The stage comes from the progress record, as the game data wires it at start-up.
class TrackingTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        // The level is looked up on each call, not captured here, so a test may change the
        // progress after SetUp and still see the new stage.
        TrackingCommonMethod::stageSource = [] {
            return OrvanGames::UserSaveData::UserProgressManager::Instance().GetCurrentLevelIndex();
        };
    }
    // The source is static and outlives the fixture, so it is cleared before the base closes the
    // storage behind the progress.
    void TearDown() override {
        TrackingCommonMethod::stageSource = nullptr;
        ServicesTest::TearDown();
    }
};

// The launch is the session number expected after the increment, not the stored value before it.
// PrintTo makes gtest show a case as, say, Launch3 instead of raw bytes.
struct LaunchCase {
    int launch;
    std::string expectedEvent;  // empty: none
    friend void PrintTo(const LaunchCase& c, std::ostream* os) { *os << "Launch" << c.launch; }
};

class SessionCounterTest : public ServicesTest, public ::testing::WithParamInterface<LaunchCase> {};

TEST_P(SessionCounterTest, CountsAndReportsTheFirstFiveLaunches) {
    const LaunchCase& c = GetParam();
    // Stores the count of the previous launch: case 1 starts from 0 and becomes 1, while case 6
    // starts from 5 and becomes 6, which sends nothing.
    engine::storage::Settings::SetInt(AppSession::PREF_OPEN_COUNT, c.launch - 1);
    AppSession::IncreaseSessionNumber();  // before analytics answers: waits for it
    EXPECT_TRUE(analytics->Events().empty());
    // The held-back event can only appear once this answer has been delivered, so the checks on
    // events must follow it.
    MakeAnalytics(DependencyStatus::Available);
    EXPECT_EQ(AppSession::GetSessionNumber(), c.launch);
    EXPECT_EQ(engine::storage::Settings::GetInt(AppSession::PREF_OPEN_COUNT), c.launch);
    auto events = analytics->Events();
    if (c.expectedEvent.empty()) {
        EXPECT_TRUE(events.empty());
    } else {
        // Must be an ASSERT: with no events, going on would index an empty list.
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].name, c.expectedEvent);
        EXPECT_TRUE(events[0].parameters.empty());
    }
}

// Five launches that report, plus the sixth to pin the upper edge of the range.
INSTANTIATE_TEST_SUITE_P(Launches, SessionCounterTest,
                         ::testing::Values(LaunchCase{1, "Camp_session_1"}, LaunchCase{2, "Camp_session_2"},
                                           LaunchCase{3, "Camp_session_3"}, LaunchCase{4, "Camp_session_4"},
                                           LaunchCase{5, "Camp_session_5"}, LaunchCase{6, ""}));

TEST_F(TrackingTest, LaunchEventIsTriedEvenWhenAnalyticsIsNotReady) {
    MakeAnalytics(DependencyStatus::UnavailableMissing);
    // Drops what the failed start-up logged, so the message checked below can only come from the
    // session call.
    log.lines.clear();
    AppSession::IncreaseSessionNumber();
    EXPECT_TRUE(log.Contains("Firebase not ready"));
    EXPECT_TRUE(analytics->Events().empty());
}

TEST_F(TrackingTest, CommonParametersAreStageThenSessionAs64BitIntegers) {
    auto& progress = OrvanGames::UserSaveData::UserProgressManager::Instance();
    // Stage 7 and session 4 differ on purpose, so swapped parameters would fail the checks.
    progress.Data().LevelIndex = 7;
    engine::storage::Settings::SetInt(AppSession::PREF_OPEN_COUNT, 4);
    auto params = TrackingCommonMethod::GetStageIDSessionNumberTracking();
    ASSERT_EQ(params.size(), 2u);
    EXPECT_EQ(params[0], AnalyticsParameter("stage_id", std::int64_t{7}));
    EXPECT_EQ(params[1], AnalyticsParameter("session_number", std::int64_t{4}));
}

// Nothing is stored beforehand, so one increment takes the count to 1, and an untouched progress
// record gives stage 1. Analytics is not started, as the parameters do not depend on it.
TEST_F(TrackingTest, FirstLaunchAtLevelOne) {
    AppSession::IncreaseSessionNumber();
    auto params = TrackingCommonMethod::GetStageIDSessionNumberTracking();
    ASSERT_EQ(params.size(), 2u);
    EXPECT_EQ(params[0], AnalyticsParameter("stage_id", std::int64_t{1}));
    EXPECT_EQ(params[1], AnalyticsParameter("session_number", std::int64_t{1}));
}

// Needs no engine or storage, hence a plain TEST. Format is tried with a number and with a string,
// where {0} gives way to the argument.
TEST(TrackingNameTest, LevelFormatsAndRenamedParameter) {
    EXPECT_EQ(TrackingName::Format(TrackingName::Gameplay_start_stage_, 7), "Gameplay_start_stage_7");
    EXPECT_EQ(TrackingName::Format("end_screen_{0}", std::string("A")), "end_screen_A");
    // The constant's identifier and its text differ, and the text is what this pins.
    EXPECT_EQ(OrvanGames::Common::TrackingParameter::magnet_up_used, "magnet_used");
}

}  // namespace
}  // namespace servicestest
