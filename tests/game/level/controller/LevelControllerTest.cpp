// The level controller and its phases on a small level with the real brains
// and stand-in eggs: the count-down and collect timeline, the crown, the
// colour pool and bot ids, the fight entry step by step, and the end of the
// level from the contestants' deaths.
#include <set>

#include "game/level/controller/LevelControllerFixture.h"
#include "level/controller/LevelAdsFacade.h"
#include "objects/container/IFightLevel.h"

namespace levelctl {
namespace {

using T = GameEvents::EventType;

// Input and expected times of one run, in seconds; the expected ones count from StartLevel. A
// fraction in the count-down is dropped, so prepare 2.7 with collect 4 begins collecting at 2 and
// fighting at 2 + 4 = 6.
struct TimelineCase {
    float prepare;
    float collect;
    float collectAt;
    float fightAt;
};

class TimelineTest : public LevelCtlTest, public ::testing::WithParamInterface<TimelineCase> {};

// Both tick callbacks are hooked up before StartLevel so that the starting value of each countdown
// is recorded as well. The phase times come from the fixture's event bus listener, not from the
// callbacks.
TEST_P(TimelineTest, PhasesFollowTheTimersOnGameTime) {
    const auto& c = GetParam();
    LevelController* level = MakeLevel(1);
    level->SetupLevel();
    level->_prepareTime = c.prepare;
    level->_collectTime = c.collect;
    std::vector<int> collectTicks, prepareTicks;
    level->OnCollectedTimeValueChanged = [&](int v) { collectTicks.push_back(v); };
    level->OnPrepareTimeValuedChanged = [&](int v) { prepareTicks.push_back(v); };
    // The bus listener stores absolute game time, so the start is kept and subtracted from each
    // event time below.
    const double start = engine::Time::GameTime();
    level->StartLevel();
    // The limit allows 2 s beyond the planned end, for example 3 + 60 + 2 = 65 s. RunUntil gives
    // -1 when the event never came, which stops the test before it compares times that don't
    // exist.
    ASSERT_GE(RunUntil(T::OnFightStarted, c.collectAt + c.collect + 2), 0.f);

    EXPECT_NEAR(At(T::OnCollectStarted) - start, c.collectAt, 0.06);
    EXPECT_NEAR(At(T::OnFightStarted) - start, c.fightAt, 0.06);
    std::vector<int> expected;
    // Ticks run down to and including zero: collect 4 expects 4, 3, 2, 1, 0, and collect 0 expects
    // a single 0. The cast turns prepare 2.7 into 2, so that case expects 2, 1, 0.
    for (int v = static_cast<int>(c.collect); v >= 0; --v) expected.push_back(v);
    EXPECT_EQ(collectTicks, expected);
    expected.clear();
    for (int v = static_cast<int>(c.prepare); v >= 0; --v) expected.push_back(v);
    EXPECT_EQ(prepareTicks, expected);
    EXPECT_EQ(level->CurrentState(), level->_fightState.Get());
    EXPECT_TRUE(log.Contains("Enter Fight Phase"));
    // One play is expected in every case, also with a count-down of 0 s.
    EXPECT_EQ(Plays("count_down"), 1);
}

INSTANTIATE_TEST_SUITE_P(Level, TimelineTest,
                         ::testing::Values(TimelineCase{3, 60, 3, 63}, TimelineCase{3, 0, 3, 3},
                                           TimelineCase{2.7f, 4, 2, 6}, TimelineCase{0, 2, 0, 2}),
                         [](const auto& info) {
                             // Test names can't hold a decimal point, so the time is multiplied by
                             // ten: 2.7 and 4 become "prepare27_collect4", which stays distinct
                             // from the 3 s cases.
                             return "prepare" + std::to_string(static_cast<int>(info.param.prepare * 10)) + "_collect" +
                                    std::to_string(static_cast<int>(info.param.collect));
                         });

// Three bot slots with slot 1 inactive leave the markers at x = 6 and x = 18, so the list holds
// the player first and then two bots. Nothing calls StartLevel here: all that is checked is the
// work of SetupLevel alone.
TEST_F(LevelCtlTest, SetUpBuildsContestantsInOrderAndStartsInPrepare) {
    LevelController* level = MakeLevel(3, 2, {1});
    level->SetupLevel();
    auto brains = level->GetAllStickmanBrainsInLevel();
    ASSERT_EQ(brains.size(), 3u);  // the player and the two bots whose marker is active
    EXPECT_EQ(brains[0]->GetGameObject().Name(), "Player_Brain");
    EXPECT_EQ(level->GetPlayerBrain(), brains[0]);
    EXPECT_EQ(level->NumberOfEnemiesLeft(), 2);
    for (auto* b : brains) {
        EXPECT_FALSE(b->IsActive());
        // Searching with rfind from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_EQ(b->GetGameObject().Name().rfind(b == brains[0] ? "Player_Brain" : "Bot_Brain_", 0), 0u);
    }
    EXPECT_EQ(level->CurrentState(), level->_prepareState.Get());
    EXPECT_EQ(level->FightPosList().size(), 2u);
    // SetupLevel keeps the arena markers' positions in its list and switches the marker objects
    // off, as it does with the player's spawn marker below.
    EXPECT_FALSE(level->_fightPositions->GetTransform().GetChild(0)->GetGameObject()->ActiveSelf());
    // Bot brains face where their marker faces, level on the ground.
    EXPECT_NEAR(brains[1]->GetTransform().Position().x, 6.f, 1e-4);
    EXPECT_FALSE(level->_playerData._stickmanPos->ActiveSelf());
    // Bodies and eggs ask this level now.
    EXPECT_EQ(&IStickmanLevel::Current(), level);
    EXPECT_EQ(&IFightLevel::Current(), level);
}

// Ids are built from skin and colour, so three bots with the same pair would share one. The first
// keeps the plain id and the later ones get a suffix that starts at _2; with the player that makes
// four distinct names.
TEST_F(LevelCtlTest, BotsOfOneSkinAndColourGetDistinctIds) {
    LevelController* level = MakeLevel(3);
    for (auto& slot : level->_enemyList) {
        slot._stickmanData = skin;
        slot._stickmanColor = red;
    }
    level->SetupLevel();
    std::set<std::string> ids;
    for (auto* b : level->GetAllStickmanBrainsInLevel()) ids.insert(b->GetGameObject().Name());
    EXPECT_EQ(ids.size(), 4u);
    const std::string base = "Bot_Brain_" + skin->Name() + "_" + red->Name();
    EXPECT_TRUE(ids.count(base));
    EXPECT_TRUE(ids.count(base + "_2"));
    EXPECT_TRUE(ids.count(base + "_3"));
}

struct PoolCase {
    int bots;
    std::vector<std::string> colours;
};

class ColourPoolTest : public LevelCtlTest, public ::testing::WithParamInterface<PoolCase> {};

// Only the first bots, as many as the pool has colours besides the player's, must differ from the
// player and from each other. With 5 bots and 4 colours that is bots 1 to 3, while 4 and 5 may
// repeat a pool colour. A pool of one colour leaves 0 such bots, so both bots may match the
// player.
TEST_P(ColourPoolTest, BotsTakeThePoolFirstThenAnyColour) {
    const auto& c = GetParam();
    auto params = ReadAsset("_Game Setting/GameParameters");
    params["_enemyBotColor"] = nlohmann::json::array();
    for (const auto& name : c.colours) params["_enemyBotColor"].push_back("Inventory/ColorData/" + name);
    WriteAsset("_Game Setting/GameParameters", params);
    // The parameters are reset after the asset is written, so that the levels below are set up
    // with the new pool.
    SO_GameGlobalParameters::ResetForTests();
    // Colours are drawn at random, so the rule is checked for ten seeds, each on a fresh level.
    for (int seed = 1; seed <= 10; ++seed) {
        engine::Random::Global().Seed(seed);
        LevelController* level = MakeLevel(c.bots);
        level->SetupLevel();
        auto brains = level->GetAllStickmanBrainsInLevel();
        ASSERT_EQ(static_cast<int>(brains.size()), c.bots + 1);
        const std::string player = brains[0]->ColorData()->Name();
        std::set<std::string> poolTaken;
        const int poolSize = static_cast<int>(c.colours.size()) - 1;  // the player's colour is one of them
        for (int i = 1; i <= c.bots; ++i) {
            ASSERT_TRUE(brains[i]->ColorData());
            const std::string name = brains[i]->ColorData()->Name();
            EXPECT_NE(std::find(c.colours.begin(), c.colours.end(), name), c.colours.end());
            if (i <= poolSize) {
                EXPECT_NE(name, player) << "seed " << seed << " bot " << i;
                // The second member of insert's result is false when the colour is already in the
                // set, so a repeated colour fails here.
                EXPECT_TRUE(poolTaken.insert(name).second) << "seed " << seed << " bot " << i;
            }
        }
        // The old level is removed and some time is run before the next pass builds its own, so
        // that the levels don't pile up over the ten seeds.
        engine::Destroy(&level->GetGameObject());
        Run(0.05f);
    }
}

INSTANTIATE_TEST_SUITE_P(Level, ColourPoolTest,
                         ::testing::Values(PoolCase{3, {"Color_Blue", "Color_Red", "Color_Green", "Color_Yellow"}},
                                           PoolCase{5, {"Color_Blue", "Color_Red", "Color_Green", "Color_Yellow"}},
                                           PoolCase{2, {"Color_Blue"}}),
                         [](const auto& info) {
                             return std::to_string(info.param.bots) + "bots_" +
                                    std::to_string(info.param.colours.size()) + "colours";
                         });

TEST_F(LevelCtlTest, CrownGoesToTheBiggestStackEachSecondTiesToThePlayer) {
    LevelController* level = MakeLevel(2);
    level->SetupLevel();
    level->_prepareTime = 1;
    level->_collectTime = 10;
    GameEvents::TriggerGameEvent(T::OnLevelStarted);  // the brains make their name tags and crowns
    auto brains = level->GetAllStickmanBrainsInLevel();
    for (auto* b : brains) ASSERT_TRUE(b->Crown());
    auto crowned = [&] {
        std::vector<int> on;
        for (int i = 0; i < 3; ++i)
            if (brains[i]->Crown()->ActiveSelf()) on.push_back(i);
        return on;
    };
    // All crowns go off first, so that any crown seen later was put on by the collect phase.
    for (auto* b : brains) b->Crown()->SetActive(false);
    level->StartLevel();
    Run(1.5f);  // collect began at 1 s: no crown check yet
    EXPECT_EQ(crowned(), std::vector<int>{});
    Run(0.6f);  // first check at 2 s: nobody carries a brick, the player wears it
    EXPECT_EQ(crowned(), std::vector<int>{0});
    // The later bot gets its bricks first, which shows that the place in the list settles a tie
    // and not who reached the count first. Both hold 3 against the player's 0, so the player isn't
    // part of this tie.
    brains[2]->Character()->Inventory()->AddBrickManually(3);
    brains[1]->Character()->Inventory()->AddBrickManually(3);
    Run(1.f);  // equal stacks: the earlier in the list
    EXPECT_EQ(crowned(), std::vector<int>{1});
    brains[0]->Character()->Inventory()->AddBrickManually(4);
    Run(1.f);
    EXPECT_EQ(crowned(), std::vector<int>{0});
}

// One way through the fight entry and the delay it should cause. Against the 8.8 s of the plain
// case, a single weapon saves 2 s and no flight saves 2.5 s. An ad adds 0.5 s plus its own length:
// 8.8 + 0.5 + 2 = 11.3, or 9.3 when it closes at once.
struct FightCase {
    const char* name;
    int levelNumber;
    bool adReady;
    float adSeconds;
    int guns;
    bool fly;
    float combatAfter;  // seconds after OnFightStarted, plus the frame of the stack check
    int adsShown;
};

class FightSequenceTest : public LevelCtlTest, public ::testing::WithParamInterface<FightCase> {};

// Themes, parameters, the saved level number and the ads are all set before MakeLevel, so that
// setup and the fight entry see them. Count-down and collect time are 0, which leaves the fight
// entry as the only part that takes time.
TEST_P(FightSequenceTest, CombatStartsAfterEachStep) {
    const auto& c = GetParam();
    WriteThemes(c.guns == 1 ? std::vector<std::string>{"Weapons/Gun_Pistol"}
                            : std::vector<std::string>{"Weapons/Gun_Pistol", "Weapons/Gun_Rifle"});
    if (!c.fly) {
        auto params = ReadAsset("_Game Setting/GameParameters");
        params["_flyToFightArea"] = false;
        WriteAsset("_Game Setting/GameParameters", params);
        SO_GameGlobalParameters::ResetForTests();
    }
    SetLevelNumber(c.levelNumber);
    ads.ready = c.adReady;
    ads.adSeconds = c.adSeconds;
    LevelController* level = MakeLevel(2);
    level->_collectTime = 0;
    level->SetupLevel();
    level->_prepareTime = 0;
    level->_collectTime = 0;
    // The hatch is too short to decide the timing. By the sum used in the slow unbox test it would
    // give 2 + 0.4 + 0.5 + 2.8 = 5.7 s, less than the 8.8 s expected with two weapons and a
    // flight.
    for (auto* b : level->GetAllStickmanBrainsInLevel()) EggOf(*b)->unboxSeconds = 0.5f;
    level->StartLevel();
    ASSERT_GE(RunUntil(T::OnFightCombatStarted, 30), 0.f) << c.name;
    const float after = At(T::OnFightCombatStarted) - At(T::OnFightStarted);
    // The lower bound allows only for rounding, since combat must not begin before the steps are
    // through. The upper one also leaves room for the frames in which the steps hand over.
    EXPECT_GE(after, c.combatAfter - 0.01f) << c.name;
    EXPECT_LE(after, c.combatAfter + 0.11f) << c.name;
    EXPECT_EQ(static_cast<int>(ads.shown.size()), c.adsShown) << c.name;
    if (c.adsShown) {
        EXPECT_EQ(ads.shown[0], "303");
    }
    for (auto* b : level->GetAllStickmanBrainsInLevel()) {
        EXPECT_TRUE(b->IsActive()) << c.name;
        ASSERT_TRUE(b->FightWeapon());
    }
    // The session starts with -1, so a 0 proves that the value was reported, although no fighter
    // here is a dinosaur.
    EXPECT_EQ(session.dinoHp, 0);
    // A flight takes one marker off the list for each of the three contestants, 6 - 3 = 3. Without
    // it the list stays whole.
    EXPECT_EQ(level->FightPosList().size(), c.fly ? 3u : 6u);
}

INSTANTIATE_TEST_SUITE_P(
    Level, FightSequenceTest,
    ::testing::Values(FightCase{"no ad, several weapons, flight", 1, true, 2, 2, true, 8.8f, 0},
                      FightCase{"saved level 2 below the threshold", 2, true, 2, 2, true, 8.8f, 0},
                      FightCase{"one weapon", 1, true, 2, 1, true, 6.8f, 0},
                      FightCase{"no flight", 1, true, 2, 2, false, 6.3f, 0},
                      FightCase{"ad of 2 s at level 3", 3, true, 2, 2, true, 11.3f, 1},
                      FightCase{"ad refused at once", 3, true, 0, 2, true, 9.3f, 1},
                      FightCase{"no ad ready", 3, false, 2, 2, true, 8.8f, 0}),
    [](const auto& info) {
        std::string n = info.param.name;
        // Test names may hold only letters, digits and underscores. The cast is needed because
        // isalnum is undefined for negative char values.
        for (char& ch : n) if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

// One egg needs 6 s, far longer than the fixed steps allow for, so the whole entry has to wait for
// it: 11.2 s in sum.
TEST_F(LevelCtlTest, ASlowUnboxDelaysTheFlightUntilEveryFighterExists) {
    LevelController* level = MakeLevel(2);
    level->SetupLevel();
    level->_prepareTime = 0;
    level->_collectTime = 0;
    auto brains = level->GetAllStickmanBrainsInLevel();
    EggOf(*brains[2])->unboxSeconds = 6.f;
    level->StartLevel();
    bool allHatchedAtFlight = false;
    engine::EventBus::Register<GameEvents>([&](const GameEvents& e) {
        // The state is read at the moment combat starts, because a look after the run couldn't
        // tell whether the fighter came in time. A count of exactly 1 also rules out that it was
        // sent twice.
        if (e.eventType == T::OnFightCombatStarted)
            allHatchedAtFlight = EggOf(*brains[2])->fighter && EggOf(*brains[2])->fighter->sentToArea == 1;
    });
    ASSERT_GE(RunUntil(T::OnFightCombatStarted, 30), 0.f);
    const float after = At(T::OnFightCombatStarted) - At(T::OnFightStarted);
    // 2 s to the unbox, its 0.4 s jump and 6 s, then the flight's 2.8 s.
    EXPECT_GE(after, 2.f + 0.4f + 6.f + 2.8f - 0.01f);
    EXPECT_LE(after, 2.f + 0.4f + 6.f + 2.8f + 0.2f);
    EXPECT_TRUE(allHatchedAtFlight);
    EXPECT_FALSE(log.Contains("still unboxing"));
}

// The egg would need 1000 s and RunUntil gives up after 30, so combat can begin only because the 3
// s bound on the wait ends it. The log line tells this way out from a normal hatch.
TEST_F(LevelCtlTest, AnEggThatNeverHatchesHoldsTheFightOnlyForTheBound) {
    LevelController* level = MakeLevel(1);
    level->SetupLevel();
    level->_prepareTime = 0;
    level->_collectTime = 0;
    level->_fightState->GetGameObject().GetComponent<FightState>()->_maxUnboxWaitSeconds = 3.f;
    EggOf(*level->GetAllStickmanBrainsInLevel()[1])->unboxSeconds = 1000.f;
    level->StartLevel();
    ASSERT_GE(RunUntil(T::OnFightCombatStarted, 30), 0.f);
    EXPECT_TRUE(log.Contains("still unboxing"));
}

// Raises OnDie by hand, without a fight. The first block kills the bots and then the player, the
// second kills the player first; in both, the first result stays and later deaths add no call.
TEST_F(LevelCtlTest, DeathsDecideTheLevelOnceTheFirstResultHolds) {
    {
        LevelController* level = MakeLevel(3, 6, {2});
        level->SetupLevel();
        // This is a copy of the list. The level drops dead contestants from its own, which is down
        // to the player alone at the end of this block, while the indexes here keep working.
        auto brains = level->GetAllStickmanBrainsInLevel();
        brains[1]->OnDie.Raise(brains[1]);
        EXPECT_TRUE(session.calls.empty());
        EXPECT_FALSE(OrvanGames::IFightLevel::Current().IsGameEnded()) << "the fighters keep shooting";
        EXPECT_EQ(level->NumberOfEnemiesLeft(), 1);
        brains[2]->OnDie.Raise(brains[2]);  // the last bot set up
        EXPECT_EQ(session.calls, std::vector<std::string>{"Win"});
        EXPECT_TRUE(OrvanGames::IFightLevel::Current().IsGameEnded()) << "no volley once the level is decided";
        EXPECT_FALSE(brains[2]->IsActive());
        EXPECT_EQ(level->GetAllStickmanBrainsInLevel().size(), 1u);
        brains[0]->OnDie.Raise(brains[0]);  // too late to lose
        EXPECT_EQ(session.calls, std::vector<std::string>{"Win"});
        engine::Destroy(&level->GetGameObject());
        Run(0.05f);
    }
    // The session outlives the level, so its calls are emptied before the second one.
    session.calls.clear();
    {
        LevelController* level = MakeLevel(2);
        level->SetupLevel();
        auto brains = level->GetAllStickmanBrainsInLevel();
        brains[0]->OnDie.Raise(brains[0]);
        brains[1]->OnDie.Raise(brains[1]);
        brains[2]->OnDie.Raise(brains[2]);
        EXPECT_EQ(session.calls, std::vector<std::string>{"Lose"});
        EXPECT_EQ(level->LevelOutcome(), LevelController::Outcome::Lose);
    }
}

TEST_F(LevelCtlTest, TargetGunFollowsTheAttemptAndRandomQueriesStayInRange) {
    LevelController* level = MakeLevel(1, 3);
    level->SetupLevel();
    auto pistol = DataAssets::Load<SO_GunData>("Weapons/Gun_Pistol");
    auto rifle = DataAssets::Load<SO_GunData>("Weapons/Gun_Rifle");
    level->_targetPlayerGuns = {pistol, rifle};
    // Attempt n picks entry n - 1. Attempts below 1 fall back to the first gun, and one past the
    // end of the list gives null: with two guns, attempt 3 has no target.
    const std::vector<std::pair<int, std::shared_ptr<const SO_GunData>>> cases = {
        {1, pistol}, {2, rifle}, {3, nullptr}, {0, pistol}, {-4, pistol}};
    for (const auto& [attempt, gun] : cases) {
        SetLevelNumber(1, attempt);
        EXPECT_EQ(level->TargetPlayerGun(), gun) << "attempt " << attempt;
    }
    // The debug gun wins over the attempt, since attempt 1 alone would give the pistol.
    level->DEBUG_SetTargetPlayerGun(rifle);
    SetLevelNumber(1, 1);
    EXPECT_EQ(level->TargetPlayerGun(), rifle);

    std::set<float> xs;
    // Each call takes its marker off the list, so three calls return the three markers at x = 0, 3
    // and 6 once each, in any order. The fourth call finds none left and returns the zero vector.
    for (int i = 0; i < 3; ++i) xs.insert(level->GetRandomFightPos().x);
    EXPECT_EQ(xs, (std::set<float>{0.f, 3.f, 6.f}));
    EXPECT_EQ(level->GetRandomFightPos(), Vec3(0.f));
    EXPECT_EQ(level->GetRandomBrickPosition(nullptr), Vec3(-101.f));
    auto others = level->GetOtherAvailableStickman(level->GetPlayerBrain());
    EXPECT_TRUE(others.empty());  // nobody is active in the count-down
    level->GetAllStickmanBrainsInLevel()[1]->SetActive(true);
    others = level->GetOtherAvailableStickman(level->GetPlayerBrain());
    ASSERT_EQ(others.size(), 1u);
    EXPECT_EQ(others[0], level->GetAllStickmanBrainsInLevel()[1]);
}

}  // namespace
}  // namespace levelctl

namespace levelctl {
namespace {

// Install replaces the fake ads from SetUp. The callback must run inside ShowInterstitial itself,
// as no frame passes before the check, even though a delay of 0.5 s is handed in.
TEST_F(LevelCtlTest, WithoutAFacadeTheMidLevelAdIsSkippedAndItsCallbackStillComes) {
    LevelAdsFacade::Install();
    bool closed = false;
    ASSERT_TRUE(ILevelAds::Current());
    EXPECT_FALSE(ILevelAds::Current()->CanShowInterstitialAd());
    ILevelAds::Current()->ShowInterstitial("303", [&] { closed = true; }, 0.5f);
    EXPECT_TRUE(closed);

    // Level 3 is the level at which the fight cases above show an ad, so the skip is really put to
    // the test.
    SetLevelNumber(3);
    LevelController* level = MakeLevel(1);
    level->SetupLevel();
    level->_prepareTime = 0;
    level->_collectTime = 0;
    for (auto* b : level->GetAllStickmanBrainsInLevel()) EggOf(*b)->unboxSeconds = 0.5f;
    level->StartLevel();
    ASSERT_GE(RunUntil(GameEvents::EventType::OnFightCombatStarted, 30), 0.f);
    // The window from 8.78 to 8.92 s fits the entry without an ad. An ad closed at once would take
    // about 9.3 s and fall outside.
    EXPECT_NEAR(At(GameEvents::EventType::OnFightCombatStarted) - At(GameEvents::EventType::OnFightStarted), 8.85f, 0.07f);
}

}  // namespace
}  // namespace levelctl

namespace levelctl {
namespace {

TEST_F(LevelCtlTest, ShortcutsSkipTheCountDownAndEndATimerButNeverLeaveTheFight) {
    using engine::input::Input;
    using engine::input::Key;
    LevelController* level = MakeLevel(1);
    level->SetupLevel();
    // The whole test plays about 4.8 s, so a collect time of 20 s can't run out by itself and only
    // the E key can end it.
    level->_collectTime = 20;
    level->StartLevel();
    Run(0.5f);
    // The key goes down at 0.5 s, well before the 3 s count-down would end, so the collect state
    // seen next can only come from the shortcut.
    Input::InjectKey(Key::W, true);
    Run(0.1f);
    Input::InjectKey(Key::W, false);
    EXPECT_EQ(level->CurrentState(), level->_collectState.Get());  // W skipped the count-down
    Run(3.f);                                                       // the loop's own collect start changes nothing
    Input::InjectKey(Key::E, true);
    Run(0.1f);
    Input::InjectKey(Key::E, false);
    Run(1.1f);  // E: the collect timer ends at its next tick
    EXPECT_EQ(level->CurrentState(), level->_fightState.Get());
    Input::InjectKey(Key::W, true);  // walking forward in the fight
    Run(0.1f);
    Input::InjectKey(Key::W, false);
    EXPECT_EQ(level->CurrentState(), level->_fightState.Get());
}

}  // namespace
}  // namespace levelctl
