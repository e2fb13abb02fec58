// The connectivity watchdog and its no-internet blocker.
#include "app/screens/NoInternetPopupController.h"
#include "game/app/AppShellFixture.h"

namespace {

using namespace appshell;
using SM::InternetChecker;
using SM::NoInternetPopupController;

// Drives the connectivity watchdog with a fake network and a hand-stepped clock, and checks when
// the blocker opens, closes and pauses the game. The table cases go through `Run`, which sets the
// reachability before each frame and notes the times at which the shared `ShowingNoInternetPopup`
// flag flips. The other tests step frames themselves to catch moments between two checks, such as
// a blocker that is asked for but not loaded. The flag follows the watchdog's decision, while the
// controller instance and the time scale follow the blocker's screen, so the two can differ for
// some frames. Nothing is read from the network until `ToggleCheckInternet(true)` has been called
// and a frame has run.
constexpr float kStep = 0.125f;  // exact in binary, so check times add up exactly

// One scripted run. All its times count from the switch-on, and the expected ones are the ends of
// the frames in which a check ran, not the moments at which the network changed.
struct WatchCase {
    const char* name;
    bool requireInternet;
    // Reachability from a time on (seconds after the switch-on), in order.
    std::vector<std::pair<double, bool>> reachable;
    double duration;
    std::vector<double> opens, closes;  // when the watchdog opened and closed the blocker
    friend void PrintTo(const WatchCase& c, std::ostream* os) { *os << c.name; }
};

class WatchdogTest : public AppShellTest {
protected:
    // The main screen is opened first, so the blocker has a screen to lie on and the tests can see
    // what comes back on top once it has gone.
    void SetUp() override {
        AppShellTest::SetUp();
        OpenFirst("Main");
    }
    /// Switches the watchdog on, then runs frames of kStep following the script.
    void Run(const WatchCase& c, std::vector<double>& opens, std::vector<double>& closes) {
        // Set before the watchdog is fetched and switched on, so the first check already works
        // with the value of this case.
        remoteBools[InternetChecker::kRemoteKey] = c.requireInternet;
        InternetChecker* checker = InternetChecker::Instance();
        checker->ToggleCheckInternet(true);
        const double start = engine::Time::RealtimeSinceStartup();
        bool showing = InternetChecker::ShowingNoInternetPopup;
        // Frames are counted in whole numbers and the time is derived from the count; the small
        // margin keeps the last frame in. A duration of 3.0 gives 24 frames.
        for (int k = 1; k * kStep <= c.duration + 1e-9; ++k) {
            const double t = k * kStep;
            bool up = true;
            // The last entry whose time has come wins, so the list must be in ascending order.
            // With {0, false}, {1.0, true}, a frame at 0.875 is offline and one at 1.0 is online.
            // Before the first entry the device counts as online.
            for (auto& [from, r] : c.reachable)
                if (t >= from - 1e-9) up = r;
            // Set before the frame runs, so a check inside that frame already sees the state
            // scripted for its end time.
            reachability->Set(up ? NetworkReachability::ReachableViaCarrierDataNetwork
                                 : NetworkReachability::NotReachable);
            Frames(1, kStep);
            // Measured on real time, because game time stands still while the blocker is open and
            // would give wrong closing times.
            const double now = engine::Time::RealtimeSinceStartup() - start;
            // Only a flip against the last seen value is recorded, so a blocker that stays open
            // over many frames gives a single entry.
            if (InternetChecker::ShowingNoInternetPopup != showing) {
                showing = InternetChecker::ShowingNoInternetPopup;
                (showing ? opens : closes).push_back(now);
            }
        }
    }
};

// Adds the table parameter to the common fixture, so `Run` also stays available to the plain tests
// below.
class WatchdogTableTest : public WatchdogTest, public ::testing::WithParamInterface<WatchCase> {};

TEST_P(WatchdogTableTest, OpensAndClosesTheBlocker) {
    const auto& c = GetParam();
    std::vector<double> opens, closes;
    Run(c, opens, closes);
    // The sizes are asserted before the loops, which index the expected lists with the recorded
    // count.
    ASSERT_EQ(opens.size(), c.opens.size());
    ASSERT_EQ(closes.size(), c.closes.size());
    for (std::size_t i = 0; i < opens.size(); ++i) EXPECT_NEAR(opens[i], c.opens[i], 1e-6) << "open " << i;
    for (std::size_t i = 0; i < closes.size(); ++i) EXPECT_NEAR(closes[i], c.closes[i], 1e-6) << "close " << i;

    // Let a closing blocker finish hiding; then the screen and time agree with the watchdog.
    Frames(4, kStep);
    const bool open = InternetChecker::ShowingNoInternetPopup;
    EXPECT_EQ(NoInternetPopupController::Instance() != nullptr, open);
    EXPECT_EQ(SceneOpen(NoInternetPopupController::kSceneName), open);
    EXPECT_EQ(engine::Time::TimeScale(), open ? 0.f : 1.f);
}

// Checks fall at 0.125 and then every 0.5 s: 0.625, 1.125, 1.625 and so on. The unnoticed drop
// lasts from 0.7 to 1.1 and so lies wholly between two of them. In the flapping case those four
// checks see offline, online, offline, online, which gives two openings and two closings.
INSTANTIATE_TEST_SUITE_P(
    Cases, WatchdogTableTest,
    ::testing::Values(
        WatchCase{"online_never_opens", true, {{0, true}}, 3.0, {}, {}},
        WatchCase{"offline_opens_at_the_first_check", true, {{0, false}}, 3.0, {0.125}, {}},
        WatchCase{"offline_then_back_closes_at_the_next_check", true, {{0, false}, {1.0, true}}, 3.0, {0.125}, {1.125}},
        WatchCase{"a_drop_between_two_checks_is_not_noticed", true, {{0, true}, {0.7, false}, {1.1, true}}, 3.0, {}, {}},
        WatchCase{"flapping_follows_each_check", true, {{0, false}, {0.5, true}, {1.0, false}, {1.5, true}}, 3.0,
                  {0.125, 1.125}, {0.625, 1.625}},
        WatchCase{"require_internet_false_never_opens", false, {{0, false}}, 3.0, {}, {}},
        WatchCase{"require_internet_false_ignores_flapping", false, {{0, true}, {0.5, false}, {1.5, true}}, 3.0, {},
                  {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WatchdogTest, OffUntilSwitchedOnAndFirstCheckInTheNextFrame) {
    reachability->Set(NetworkReachability::NotReachable);
    InternetChecker* checker = InternetChecker::Instance();
    EXPECT_EQ(InternetChecker::Instance(), checker);  // one watchdog
    EXPECT_TRUE(checker->GetGameObject().GetScene()->IsPersistent());
    // 2.5 s offline, long enough for several checks if the watchdog ran without being switched on.
    Frames(20, kStep);
    EXPECT_EQ(reachability->Reads(), 0);

    checker->ToggleCheckInternet(true);
    // Switching on does not read the network itself; the first read belongs to the next frame.
    EXPECT_EQ(reachability->Reads(), 0);
    Frames(1, kStep);
    EXPECT_EQ(reachability->Reads(), 1);
    EXPECT_TRUE(InternetChecker::ShowingNoInternetPopup);
    // Three frames are 0.375 s, still short of the interval; the fourth one below makes it 0.5 s.
    Frames(3, kStep);
    EXPECT_EQ(reachability->Reads(), 1);  // next one 0.5 s after the first
    Frames(1, kStep);
    EXPECT_EQ(reachability->Reads(), 2);
}

TEST_F(WatchdogTest, TimeIsPausedWhileTheBlockerShowsAndTheBackKeyIsIgnored) {
    reachability->Set(NetworkReachability::NotReachable);
    InternetChecker::Instance()->ToggleCheckInternet(true);
    Frames(1, kStep);  // check: the blocker is asked for
    Frames(1, kStep);  // it is set up
    ASSERT_NE(NoInternetPopupController::Instance(), nullptr);
    EXPECT_EQ(engine::Time::TimeScale(), 0.f);
    Frames(4, kStep);  // its show (real time) has ended
    EXPECT_EQ(SM::Manager::TopController(), NoInternetPopupController::Instance());
    const double gameTime = engine::Time::GameTime();
    Frames(8, kStep);
    // An exact comparison is right here: at a time scale of 0 a frame adds nothing at all to game
    // time.
    EXPECT_EQ(engine::Time::GameTime(), gameTime);

    PressBack();
    Frames(4, kStep);
    EXPECT_NE(NoInternetPopupController::Instance(), nullptr);
    // The key must not fall through to the screen below the blocker either.
    EXPECT_EQ(Count("Main.OnKeyBack"), 0);

    reachability->Set(NetworkReachability::ReachableViaLocalAreaNetwork);
    // Four frames span one whole check interval, so a check falls among them wherever the last one
    // was.
    Frames(4, kStep);
    EXPECT_FALSE(InternetChecker::ShowingNoInternetPopup);
    Frames(4, kStep);  // hidden and unloaded
    EXPECT_EQ(NoInternetPopupController::Instance(), nullptr);
    EXPECT_EQ(engine::Time::TimeScale(), 1.f);
    EXPECT_GT(engine::Time::GameTime(), gameTime);
    EXPECT_EQ(SM::Manager::TopController(), Find("Main"));
}

// The blocker is asked for while a main-screen change starts in the same
// frame: the change goes through, the blocker arrives as an added screen (or
// goes with the old main one), and once the network is back the game runs on.
TEST_F(WatchdogTest, ABlockerAskedAsAMainScreenChangeStartsDoesNotFreezeTheGame) {
    screenfixtures::RegisterScreen("Other");
    reachability->Set(NetworkReachability::NotReachable);
    InternetChecker::Instance()->ToggleCheckInternet(true);
    // Stops in the very frame in which the flag goes up. Longer steps, or a fixed number of
    // frames, could run past the short gap in which the blocker is requested but has no instance
    // yet, and the gap is what this test needs.
    for (int i = 0; i < 40 && !InternetChecker::ShowingNoInternetPopup; ++i) Frames(1, 0.05f);
    ASSERT_TRUE(InternetChecker::ShowingNoInternetPopup);
    ASSERT_EQ(NoInternetPopupController::Instance(), nullptr) << "asked, not loaded yet";
    SM::Manager::Load("Other");
    Frames(20, 0.05f);
    ASSERT_NE(Find("Other"), nullptr) << "the main-screen change went through";
    EXPECT_EQ(SM::Manager::MainController(), Find("Other"));

    reachability->Set(NetworkReachability::ReachableViaLocalAreaNetwork);
    // 2 s leave room for the next check as well as for the hide that follows it.
    Frames(40, 0.05f);
    EXPECT_EQ(NoInternetPopupController::Instance(), nullptr);
    EXPECT_FALSE(InternetChecker::ShowingNoInternetPopup);
    EXPECT_EQ(engine::Time::TimeScale(), 1.f);
    EXPECT_EQ(SM::Manager::TopController(), Find("Other"));
    // This message would mean that a close was tried on a screen that had not been added on top of
    // a main one.
    EXPECT_FALSE(log.Contains("Only added scene can be closed."));
}

TEST_F(WatchdogTest, AMainScreenChangeThatUnloadsTheBlockerReopensIt) {
    screenfixtures::RegisterScreen("Other");
    reachability->Set(NetworkReachability::NotReachable);
    InternetChecker::Instance()->ToggleCheckInternet(true);
    Frames(6, kStep);
    ASSERT_NE(NoInternetPopupController::Instance(), nullptr);

    SM::Manager::Load("Other");
    bool sawUnblocked = false;
    // Short steps that end at the first frame without an instance, so the flag is looked at before
    // a later check can raise it again.
    for (int i = 0; i < 24 && !sawUnblocked; ++i) {
        Frames(1, 0.05f);
        sawUnblocked = NoInternetPopupController::Instance() == nullptr;
    }
    ASSERT_TRUE(sawUnblocked);  // the change took the blocker away
    // The flag has to drop together with the unloaded blocker, although the device is still
    // offline and no check has found it online.
    EXPECT_FALSE(InternetChecker::ShowingNoInternetPopup);

    Frames(20, 0.05f);  // the new screen has faded in; the next check opens the blocker again
    ASSERT_NE(Find("Other"), nullptr);
    EXPECT_TRUE(InternetChecker::ShowingNoInternetPopup);
    ASSERT_NE(NoInternetPopupController::Instance(), nullptr);
    EXPECT_EQ(engine::Time::TimeScale(), 0.f);
    // 0.3 s more for the show to end, before the blocker is expected as the top screen.
    Frames(6, 0.05f);
    EXPECT_EQ(SM::Manager::TopController(), NoInternetPopupController::Instance());

    reachability->Set(NetworkReachability::ReachableViaLocalAreaNetwork);
    Frames(20, 0.05f);
    EXPECT_EQ(NoInternetPopupController::Instance(), nullptr);
    EXPECT_EQ(engine::Time::TimeScale(), 1.f);
}

TEST_F(WatchdogTest, ABlockerThatAppearsAfterTheDeviceIsBackIsClosed) {
    InternetChecker::Instance()->ToggleCheckInternet(true);
    Frames(2, kStep);
    // A request for the blocker that is still on its way when the watchdog already knows the device is online.
    SM::Manager::Add(NoInternetPopupController::kSceneName);
    Frames(1, kStep);
    Frames(6, kStep);
    EXPECT_FALSE(InternetChecker::ShowingNoInternetPopup);
    EXPECT_EQ(NoInternetPopupController::Instance(), nullptr);
    EXPECT_FALSE(SceneOpen(NoInternetPopupController::kSceneName));
    EXPECT_EQ(engine::Time::TimeScale(), 1.f);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

TEST_F(WatchdogTest, SwitchingOffTakesAnOpenBlockerAway) {
    reachability->Set(NetworkReachability::NotReachable);
    InternetChecker* checker = InternetChecker::Instance();
    checker->ToggleCheckInternet(true);
    Frames(6, kStep);
    ASSERT_NE(NoInternetPopupController::Instance(), nullptr);
    // The network stays unreachable, so the blocker can go only because of the switch and not
    // because a check found the device online.
    checker->ToggleCheckInternet(false);
    Frames(6, kStep);
    EXPECT_EQ(NoInternetPopupController::Instance(), nullptr);
    EXPECT_EQ(engine::Time::TimeScale(), 1.f);
    // Counted after the switch-off has settled. The 1.25 s that follow would hold at least two
    // checks if the watchdog were still running.
    const int reads = reachability->Reads();
    Frames(10, kStep);
    EXPECT_EQ(reachability->Reads(), reads);
}

TEST_F(WatchdogTest, ForcedOfflineDesktopShowsTheBlocker) {
    // The desktop reachability with --offline.
    Platform::InstallReachability(nullptr);
    // The fake was taken out above, so the offline state has to come from this switch; setting
    // `reachability` would no longer reach the watchdog.
    Platform::SetForcedOffline(true);
    InternetChecker::Instance()->ToggleCheckInternet(true);
    Frames(3, kStep);
    // An EXPECT rather than an ASSERT, so a failure does not leave the test before the switch is
    // put back.
    EXPECT_NE(NoInternetPopupController::Instance(), nullptr);
    Platform::SetForcedOffline(false);
}

}  // namespace
