// The gameplay screen on the shipped levels: which level it builds, the
// session record, the start and end events with their parameters, one start
// and one end per attempt, and the end screens that lead to the next attempt.
#include <cmath>

#include "game/level/gameplay/GameplayFixture.h"

namespace gameplaytest {
namespace {

using T = GameEvents::EventType;

// Two level numbers live side by side. The payload's 7 picks the template and names the end event,
// while the saved 3 names the start event and is what the ads gate sees.
TEST_F(GameplayTest, APayloadPicksTheLevelWhileTheSessionKeepsTheSavedNumber) {
    SetSaved(3);
    GameplayController* g = OpenGameplay(7);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(LevelPath(*g), "LevelData/Level_7");
    EXPECT_EQ(g->LevelIndex(), 7);
    EXPECT_EQ(g->GetLevelIndex(), 3);
    EXPECT_EQ(OrvanAdsManager::AdsUlti::gameplayLevelIndex(), std::optional<int>(3));
    EXPECT_EQ(facade.banners, std::vector<std::string>{"101"});

    g->StartGame();
    EXPECT_EQ(EventsNamed("Gameplay_start_stage_3").size(), 1u);
    g->Win();
    Run(1.2f);
    EXPECT_EQ(EventsNamed("Gameplay_win_stage_7").size(), 1u);
    EXPECT_TRUE(EventsNamed("Gameplay_win_stage_3").empty());
}

// A std::any gives its value back as the exact type it holds, so the text "7" is no level number
// and the saved 4 is played.
TEST_F(GameplayTest, APayloadOfAnotherTypeIsTreatedAsNoneAndLogged) {
    SetSaved(4);
    GameplayController* g = OpenGameplay(std::string("7"));
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->LevelIndex(), 4);
    EXPECT_EQ(LevelPath(*g), "LevelData/Level_4");
    EXPECT_TRUE(log.Contains("the payload is not a level number"));
}

TEST_F(GameplayTest, ALevelPlacedInTheSceneIsPlayedAndNamedZero) {
    SetSaved(2);
    engine::SceneManager::RegisterScene("GameplayPlaced", [](engine::Scene&) {
        // The level is made before the controller, so it is already in the scene when the
        // controller sets up and takes it instead of building one.
        engine::Resources::Instantiate("LevelData/Level_5");
        engine::GameObject::Create("Gameplay")->AddComponent<GameplayController>();
    });
    // Loaded by its own name, since OpenGameplay would open the shipped scene, which holds no
    // placed level.
    SM::Manager::Load("GameplayPlaced");
    GameplayController* g = SettleGameplay();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(LevelPath(*g), "LevelData/Level_5");
    EXPECT_EQ(g->LevelIndex(), 0);
    g->StartGame();
    g->Lose();
    Run(2.2f);
    // The start event still carries the saved number 2; the end event carries the controller's
    // LevelIndex, which is 0 for a placed level.
    EXPECT_EQ(EventsNamed("Gameplay_start_stage_2").size(), 1u);
    EXPECT_EQ(EventsNamed("Gameplay_lose_stage_0").size(), 1u);
}

TEST_F(GameplayTest, ALevelWithoutATemplateGoesBackToLevelOneAndSaves) {
    // A designer limit past the level files: level 20 has no template.
    const_cast<SO_GameGlobalParameters&>(*SO_GameGlobalParameters::Instance()).MAX_LEVEL = 25;
    // Level 20 lies below the raised limit of 25, so the limit does not catch it and the missing
    // template is what sends the player back.
    SetSaved(20);
    GameplayController* g = OpenGameplay();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(LevelPath(*g), "LevelData/Level_1");
    EXPECT_EQ(Progress().LevelIndex, 1);
    UserProgressManager::ResetForTests();  // read back from the store
    EXPECT_EQ(Progress().LevelIndex, 1);
}

TEST_F(GameplayTest, StartingTwiceSendsOneStartWithItsParametersInOrder) {
    int started = 0;
    // Adds 1 for a level start and 0 for other game events. The lambda holds `started` by
    // reference, so it is unregistered before the test returns.
    auto token = engine::EventBus::Register<GameEvents>([&](const GameEvents& e) { started += e.eventType == T::OnLevelStarted; });
    GameplayController* g = OpenGameplay();
    ASSERT_NE(g, nullptr);
    g->StartGame();
    g->StartGame();
    engine::EventBus::Unregister<GameEvents>(token);
    EXPECT_EQ(started, 1);
    auto starts = EventsNamed("Gameplay_start_stage_1");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(Names(starts[0].parameters), (std::vector<std::string>{"session_number", "skin_id", "color_id"}));
    // The stored type is checked along with the name, since a parameter can hold an integer, a
    // double or text.
    EXPECT_TRUE(std::holds_alternative<std::int64_t>(starts[0].parameters[0].value));
    EXPECT_EQ(std::get<std::string>(starts[0].parameters[1].value), "Character_0");
    EXPECT_TRUE(log.Contains("Gameplay_start_stage_1"));
}

TEST_F(GameplayTest, TheFirstEndDecidesOneEventAndOneScreen) {
    GameplayController* g = OpenGameplay();
    ASSERT_NE(g, nullptr);
    g->StartGame();
    g->Lose();
    // Comes in the same frame as the loss and must be dropped whole: no event, no log line, no
    // screen.
    g->Win();
    // A win shows its screen within 1.5 s, so an accepted second call would be visible here. At
    // 2.3 s in total the loss has passed its own delay.
    Run(1.5f);
    EXPECT_EQ(Screen<WinController>(), nullptr);
    EXPECT_EQ(Screen<LoseController>(), nullptr);  // the loss waits 2 s
    Run(0.8f);
    EXPECT_NE(Screen<LoseController>(), nullptr);
    EXPECT_EQ(Screen<WinController>(), nullptr);
    EXPECT_EQ(EventsNamed("Gameplay_lose_stage_1").size(), 1u);
    EXPECT_TRUE(EventsNamed("Gameplay_win_stage_1").empty());
    EXPECT_TRUE(log.Contains("Game Lose"));
    EXPECT_FALSE(log.Contains("Game Win"));
}

TEST_F(GameplayTest, SessionCountersFillTheEndParametersAndStopAtTheEnd) {
    GameplayController* g = OpenGameplay();
    ASSERT_NE(g, nullptr);
    g->StartGame();
    // Speed is used twice and the others once, so a mix-up with the speed counter would show in
    // the parameters below.
    g->AddMagnetUsed();
    g->AddSpeedUsed();
    g->AddSpeedUsed();
    g->AddGateUpUsed();
    g->AddGateDownUsed();
    g->SetSessionDinoHP(42);
    Run(1.f);
    // One second is 20 frames; the tolerance is just over one frame of 0.05 s.
    EXPECT_NEAR(g->DataSession().PlayTime, 1.f, 0.06f);
    EXPECT_FLOAT_EQ(g->DataSession().PlayTimeFightMap, 0.f);  // no combat yet
    // The level would decide a combat without fighters at once; this test ends the level itself.
    ILevelSession::SetCurrent(nullptr);
    // Starts the fight clock, which stood at 0 through the first second of play.
    GameEvents::TriggerGameEvent(T::OnFightCombatStarted);
    // Slow motion counts game time.
    engine::TimeScaleArbiter::SetFactor(0.5f);
    // 20 frames at half speed give 0.5 s of fight time, where a clock on real time would give 1 s.
    Run(1.f);
    engine::TimeScaleArbiter::SetFactor(1.f);
    EXPECT_NEAR(g->DataSession().PlayTimeFightMap, 0.5f, 0.06f);
    g->Win();
    // Taken right after the win and compared again 1.1 s later: the end has to freeze the clock,
    // although frames go on until the event is sent.
    const float fight = g->DataSession().PlayTimeFightMap;
    Run(1.1f);
    EXPECT_FLOAT_EQ(g->DataSession().PlayTimeFightMap, fight);
    auto wins = EventsNamed("Gameplay_win_stage_1");
    ASSERT_EQ(wins.size(), 1u);
    const auto& p = wins[0].parameters;
    EXPECT_EQ(Names(p), (std::vector<std::string>{"play_time_fight_sec", "gun_level", "magnet_used", "speed_up_used",
                                                  "gate_up_used", "gate_reduce_used", "first_win_rate"}));
    EXPECT_NEAR(std::get<double>(p[0].value), fight, 1e-6);
    // The value passed to SetSessionDinoHP is the one reported under the name gun_level.
    EXPECT_EQ(std::get<std::int64_t>(p[1].value), 42);
    EXPECT_EQ(std::get<std::int64_t>(p[2].value), 1);
    EXPECT_EQ(std::get<std::int64_t>(p[3].value), 2);
    EXPECT_EQ(std::get<std::int64_t>(p[4].value), 1);
    EXPECT_EQ(std::get<std::int64_t>(p[5].value), 1);
}

// The 0.5 s played before the loss must not leak into the fight time, which is expected to be
// exactly 0. A loss carries six parameters where a win carries seven.
TEST_F(GameplayTest, AForcedEndBeforeTheFightReportsNoFightTime) {
    GameplayController* g = OpenGameplay();
    ASSERT_NE(g, nullptr);
    g->StartGame();
    Run(0.5f);
    g->Lose();
    Run(2.1f);
    auto loses = EventsNamed("Gameplay_lose_stage_1");
    ASSERT_EQ(loses.size(), 1u);
    EXPECT_EQ(loses[0].parameters.size(), 6u);
    EXPECT_EQ(std::get<double>(loses[0].parameters[0].value), 0.0);
}

// Each case pairs the saved attempt number with the rate expected for it.
class FirstWinRate : public GameplayTest, public ::testing::WithParamInterface<std::pair<int, float>> {};

TEST_P(FirstWinRate, IsOneOverTheAttemptInSinglePrecision) {
    SetSaved(2, GetParam().first);
    GameplayController* g = OpenGameplay();
    ASSERT_NE(g, nullptr);
    // Ends the attempt without StartGame: a win is reported even when the level was not started.
    g->Win();
    Run(1.1f);
    auto wins = EventsNamed("Gameplay_win_stage_2");
    ASSERT_EQ(wins.size(), 1u);
    const Param* rate = Find(wins[0].parameters, "first_win_rate");
    ASSERT_NE(rate, nullptr);
    // Compared exactly. For attempt 3 the float 1/3 widens to about 0.33333334327, while a
    // division in double gives 0.33333333333, so a change of precision fails here.
    EXPECT_EQ(std::get<double>(rate->value), static_cast<double>(GetParam().second));
}

// 1 and 0.25 are exact in both precisions; attempt 3 is the case that tells them apart.
INSTANTIATE_TEST_SUITE_P(Attempts, FirstWinRate,
                         ::testing::Values(std::pair{1, 1.f}, std::pair{3, 1.f / 3.f}, std::pair{4, 0.25f}));

TEST_F(GameplayTest, TheInstanceIsClearedWhenTheScreenGoesAway) {
    GameplayController* g = OpenGameplay();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(ILevelSession::Current(), static_cast<ILevelSession*>(g));
    screenfixtures::RegisterScreen("Menu");
    SM::Manager::Load("Menu");
    // Leaves time for the change to finish. From here on `g` points to a destroyed controller and
    // is not used again.
    Run(3.f);
    EXPECT_EQ(GameplayController::Instance(), nullptr);
    EXPECT_EQ(ILevelSession::Current(), nullptr);
    // The ads side must forget the level together with the screen; without one, no interstitial
    // may show.
    EXPECT_FALSE(OrvanAdsManager::AdsUlti::gameplayLevelIndex().has_value());
    EXPECT_FALSE(OrvanAdsManager::AdsUlti::CanShowInter());
}

TEST_F(GameplayTest, TappingNextTwiceSendsTwoTapsAndRecordsTheWinOnce) {
    SetSaved(5);
    GameplayController* g = OpenGameplay();
    ASSERT_NE(g, nullptr);
    g->Win();
    Run(1.5f);
    WinController* win = Screen<WinController>();
    ASSERT_NE(win, nullptr);
    ASSERT_NE(win->_levelText.Get(), nullptr);
    EXPECT_EQ(win->_levelText->GetText(), "Level 5");
    // Both taps arrive in one frame. Each sends its event, but the win is recorded for the first
    // alone: the level goes from 5 to 6 and not to 7, and one interstitial is asked for.
    win->_nextButton->onClick.Raise();
    win->_nextButton->onClick.Raise();
    auto taps = EventsNamed("PopWin_Btn_Next_Tap");
    ASSERT_EQ(taps.size(), 2u);
    EXPECT_EQ(std::get<std::int64_t>(Find(taps[0].parameters, "stage_id")->value), 5);
    EXPECT_EQ(Progress().LevelIndex, 6);
    EXPECT_EQ(Progress().PlayCount, 1);
    EXPECT_EQ(facade.inters, std::vector<std::string>{"300"});  // level 5 passes the default minimum 2
    GameplayController* next = SettleGameplay();
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, g);
    EXPECT_EQ(LevelPath(*next), "LevelData/Level_6");
    // Read again after the new screen has set up, to show that opening level 6 does not move
    // progress further.
    EXPECT_EQ(Progress().LevelIndex, 6);
}

TEST_F(GameplayTest, TheLoseCountdownLeavesOnItsOwnAfterThreeSeconds) {
    SetSaved(1, 1);
    GameplayController* g = OpenGameplay();
    ASSERT_NE(g, nullptr);
    g->Lose();
    // The loss opens its screen after 2 s, so the countdown has barely begun and still reads 3.
    Run(2.1f);
    LoseController* lose = Screen<LoseController>();
    ASSERT_NE(lose, nullptr);
    EXPECT_EQ(lose->txtCountdown->GetText(), "3");
    Run(1.f);
    EXPECT_EQ(lose->txtCountdown->GetText(), "2");
    // The fill is the share of time left: 2 s of 3 s. The tolerance of 0.03 is 0.09 s, a little
    // under two frames.
    EXPECT_NEAR(lose->imgCountDown->GetFillAmount(), 2.f / 3.f, 0.03f);
    EXPECT_TRUE(EventsNamed("PopLose_Btn_TryAgain_Tap").empty());
    // Takes the countdown past its end. It leaves the way the button does: the tap event goes out
    // and the attempt number rises from 1 to 2, with the level unchanged.
    Run(2.1f);
    EXPECT_EQ(EventsNamed("PopLose_Btn_TryAgain_Tap").size(), 1u);
    EXPECT_EQ(Progress().PlayCount, 2);
    EXPECT_EQ(Progress().LevelIndex, 1);
    EXPECT_TRUE(facade.inters.empty());  // level 1 is below the default minimum 2
    GameplayController* again = SettleGameplay();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, g);
    // Counted again after the new screen is up, so a second tap sent during the change would be
    // noticed.
    EXPECT_EQ(EventsNamed("PopLose_Btn_TryAgain_Tap").size(), 1u);
}

/// Shows no ad of its own but says a full-screen ad covers the screen while `covering` is set,
/// as a level's ad does whose network never reported its display.
class CoveringFacade final : public IAdsFacade {
public:
    bool covering = false;
    void ShowInterstitial(const std::string&, std::function<void()> done, float) override {
        if (done) done();
    }
    void ShowReward(const std::string&, std::function<void(bool)> done, float) override {
        if (done) done(false);
    }
    void ShowBanner(const std::string&) override {}
    bool IsShowingFullScreenAd() override { return covering; }
};

TEST_F(GameplayTest, TheLoseCountdownStandsStillWhileAnAdCoversTheScreen) {
    CoveringFacade ads;
    IAdsFacade::SetCurrent(&ads);
    SetSaved(1, 1);
    GameplayController* g = OpenGameplay();
    ASSERT_NE(g, nullptr);
    ads.covering = true;  // the level's ad is still up when the lose screen opens
    g->Lose();
    // The ad does not hold back the 2 s before the lose screen, which opens underneath it.
    Run(2.1f);
    LoseController* lose = Screen<LoseController>();
    ASSERT_NE(lose, nullptr);
    // Twice the length of the countdown, so one that kept running would have left long before the
    // end.
    Run(6.f);
    ASSERT_EQ(Screen<LoseController>(), lose);  // still open, not left unseen under the ad
    EXPECT_EQ(lose->txtCountdown->GetText(), "3");
    EXPECT_TRUE(EventsNamed("PopLose_Btn_TryAgain_Tap").empty());

    ads.covering = false;  // closed: the full 3 s are still to come
    Run(1.f);
    EXPECT_EQ(lose->txtCountdown->GetText(), "2");
    ads.covering = true;  // covered again half-way: it holds where it was
    Run(5.f);
    EXPECT_EQ(lose->txtCountdown->GetText(), "2");
    EXPECT_NEAR(lose->imgCountDown->GetFillAmount(), 2.f / 3.f, 0.03f);
    EXPECT_TRUE(EventsNamed("PopLose_Btn_TryAgain_Tap").empty());
    EXPECT_EQ(Progress().PlayCount, 1);

    ads.covering = false;
    // 2 s were left when the ad came back, so 2.3 s is enough for a held countdown. One that began
    // again at 3 s would still be open.
    Run(2.3f);
    EXPECT_EQ(EventsNamed("PopLose_Btn_TryAgain_Tap").size(), 1u);
    EXPECT_EQ(Progress().PlayCount, 2);
    GameplayController* again = SettleGameplay();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, g);
    // `ads` dies with this test body, so the fixture's facade, which lives longer, is made current
    // again first.
    IAdsFacade::SetCurrent(&facade);
}

TEST_F(GameplayTest, TappingTryAgainStopsTheCountdownAndLeavesOnce) {
    GameplayController* g = OpenGameplay();
    ASSERT_NE(g, nullptr);
    g->Lose();
    Run(2.1f);
    LoseController* lose = Screen<LoseController>();
    ASSERT_NE(lose, nullptr);
    Run(1.f);
    // The second tap comes in the same frame and sends nothing, unlike Next on the win screen,
    // which sends an event for each tap.
    lose->_tryAgainButton->onClick.Raise();
    lose->_tryAgainButton->onClick.Raise();
    EXPECT_FALSE(lose->_doCountdown.IsActive());
    // Runs past the moment the countdown would have ended; if it were still alive, it would add a
    // second tap event and a third attempt.
    Run(3.f);
    EXPECT_EQ(EventsNamed("PopLose_Btn_TryAgain_Tap").size(), 1u);
    EXPECT_EQ(Progress().PlayCount, 2);
}

TEST_F(GameplayTest, LevelsFollowOneAnother) {
    // Lose three times on level 1, then win it on the fourth attempt.
    for (int attempt = 1; attempt <= 4; ++attempt) {
        // Nothing is open on the first pass, so this runs to its limit and returns null, and the
        // screen is opened below. Later passes get the attempt that the previous end screen led
        // to.
        GameplayController* g = SettleGameplay();
        if (!g) g = OpenGameplay();
        ASSERT_NE(g, nullptr) << "attempt " << attempt;
        g->StartGame();
        if (attempt < 4) {
            g->Lose();
            // The 2 s before the lose screen, the whole countdown and a margin, so the next
            // attempt is opened by the countdown itself.
            Run(2.1f + LoseController::kCountdownSeconds + 0.2f);
        } else {
            g->Win();
            Run(1.5f);
            ASSERT_NE(Screen<WinController>(), nullptr);
            Screen<WinController>()->ClaimRewardNormal();
        }
    }
    GameplayController* g = SettleGameplay();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(Progress().LevelIndex, 2);
    EXPECT_EQ(Progress().PlayCount, 1);
    EXPECT_EQ(LevelPath(*g), "LevelData/Level_2");
    EXPECT_EQ(EventsNamed("Gameplay_start_stage_1").size(), 4u);
    EXPECT_EQ(EventsNamed("Gameplay_lose_stage_1").size(), 3u);
    auto wins = EventsNamed("Gameplay_win_stage_1");
    ASSERT_EQ(wins.size(), 1u);
    // Three losses raise the attempt number to 4, so the rate is 1/4. This shows that the count
    // carries over from screen to screen.
    EXPECT_EQ(std::get<double>(Find(wins[0].parameters, "first_win_rate")->value), 0.25);
    // Five gameplay screens have come up by now, four attempts and level 2, and none may leave a
    // subscriber behind.
    EXPECT_EQ(SM::SceneManagerWrapper::GameplaySceneSetuped().Count(), 0u);
}

TEST_F(GameplayTest, DevelopmentKeysStartTheLevelAndReloadTheScreen) {
    using engine::input::Input;
    using engine::input::Key;
    // Holds the key for one frame and lets it go for one, so that a second call is a new press and
    // not a key still held.
    auto press = [this](Key k) {
        Input::InjectKey(k, true);
        Frames(1, kDt);
        Input::InjectKey(k, false);
        Frames(1, kDt);
    };
    GameplayController* g = OpenGameplay();
    ASSERT_NE(g, nullptr);
    press(Key::Q);
    EXPECT_TRUE(g->IsGameStarted());
    // The level is already running, so this press must not send another start event.
    press(Key::Q);
    EXPECT_EQ(EventsNamed("Gameplay_start_stage_1").size(), 1u);
    press(Key::R);
    GameplayController* reloaded = SettleGameplay();
    ASSERT_NE(reloaded, nullptr);
    EXPECT_NE(reloaded, g);
    EXPECT_FALSE(reloaded->IsGameStarted());
    EXPECT_EQ(Progress().PlayCount, 1);  // a reload does not touch progress
}

struct ResultCase {
    std::any payload;
    bool winLayout;
};

TEST_F(GameplayTest, TheResultScreenShowsTheLayoutItsPayloadNames) {
    // The third case holds text instead of a bool: it falls back to the lose layout and leaves the
    // log line checked after the loop.
    for (const ResultCase& c : {ResultCase{true, true}, ResultCase{false, false}, ResultCase{std::string("yes"), false}}) {
        SM::Manager::Load(ResultController::RESULT_SCENE_NAME, c.payload);
        Run(1.f);
        ResultController* r = Screen<ResultController>();
        ASSERT_NE(r, nullptr);
        // Both halves are checked in each case, so a layout that shows its own parts without
        // hiding the other's fails. The ad reward belongs to the lose layout.
        EXPECT_EQ(r->_winGameText->GetGameObject().ActiveSelf(), c.winLayout);
        EXPECT_EQ(r->_nextLevelButton->GetGameObject().ActiveSelf(), c.winLayout);
        EXPECT_EQ(r->_loseGameText->GetGameObject().ActiveSelf(), !c.winLayout);
        EXPECT_EQ(r->_replayButton->GetGameObject().ActiveSelf(), !c.winLayout);
        EXPECT_EQ(r->_adsReward->GetGameObject().ActiveSelf(), !c.winLayout);
    }
    EXPECT_TRUE(log.Contains("Result: the payload is not a bool"));
}

}  // namespace
}  // namespace gameplaytest
