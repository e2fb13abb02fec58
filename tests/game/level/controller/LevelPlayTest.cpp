// Shipped levels played headless from their templates with the real brains,
// eggs and fighters, the bots and an idle player: count-down, collect and
// fight must reach a Win or Lose call, whatever the seed. Also the stage paint
// follows the saved level number's theme.
#include "game/stickmen/StickmenFixture.h"
#include "data/save/UserProgressManager.h"
#include "engine/core/Resources.h"
#include "engine/render/Renderer.h"
#include "level/LevelBuilder.h"
#include "level/StageController.h"
#include "level/controller/LevelController.h"
#include "level/controller/LevelSession.h"
#include "objects/brainlink/ObjectsBrainWorld.h"
#include "objects/weapons/AbstractWeaponController.h"
#include "stickmen/StickmenInstaller.h"

namespace levelplay {
namespace {

using namespace OrvanGames;
using T = GameEvents::EventType;

// Keeps the result calls in order. The tests below run frames until the list is no longer empty
// and then demand exactly one entry, so a second result would show up.
class Session final : public ILevelSession {
public:
    std::vector<std::string> calls;
    void Win() override { calls.push_back("Win"); }
    void Lose() override { calls.push_back("Lose"); }
    void SetSessionDinoHP(int) override {}
};

class LevelPlayTest : public stickmentest::StickmenTest {
protected:
    // The installers and level templates have to be registered before a test calls Load, which
    // builds the level from them by name.
    void SetUp() override {
        StickmenTest::SetUp();
        std::filesystem::copy_file(std::filesystem::path(originalContent) / "sounds" / "count_down.wav",
                                   content / "sounds" / "count_down.wav");
        InstallStickmen();
        InstallBrainWorld();
        LevelBuilder::RegisterLevelTemplates();
        ILevelSession::SetCurrent(&session);
    }
    void TearDown() override {
        // The session is a member of the fixture, so the global pointer to it is cleared before
        // the fixture goes away.
        ILevelSession::SetCurrent(nullptr);
        StickmenTest::TearDown();
    }
    // Saves the level number before the level exists, because SetupLevel paints by the saved
    // number. Gives null when the template can't be built or has no controller, so callers check
    // the result. The caller also removes the level if it loads several in one test.
    LevelController* Load(int levelNumber) {
        UserSaveData::UserProgressManager::Instance().Data().LevelIndex = levelNumber;
        engine::GameObject* root = engine::Resources::Instantiate("LevelData/Level_" + std::to_string(levelNumber));
        return root ? root->GetComponent<LevelController>() : nullptr;
    }
    Session session;
};

/// Seeds per shipped level, in blocks (one test case each): 60 distinct seeds over the fifteen
/// levels. A level with bots takes seconds of physics, so the full sweep of 50 seeds on every
/// level (kSeedBlocks 5, kSeedsPerBlock 10) is run by hand, not in every CI build.
constexpr int kSeedBlocks = 1;
constexpr int kSeedsPerBlock = 4;

// The parameter pair is the level number and the seed block.
class ShippedLevelTest : public LevelPlayTest, public ::testing::WithParamInterface<std::tuple<int, int>> {};

// Plays each seed of the block on a new level and demands one result, reached in the fight state.
// An idle player and random rivals make either result possible, so which one it is doesn't matter.
TEST_P(ShippedLevelTest, RunsFromCountDownToAResult) {
    const int n = std::get<0>(GetParam());
    for (int s = 0; s < kSeedsPerBlock; ++s) {
        // The level number fills the hundreds, so levels don't share seeds: level 7 in block 0
        // uses 700 to 703. Even 5 blocks of 10 reach only 749.
        const int seed = n * 100 + std::get<1>(GetParam()) * kSeedsPerBlock + s;
        engine::Random::Global().Seed(seed);
        session.calls.clear();
        LevelController* level = Load(n);
        ASSERT_TRUE(level) << "level " << n;
        level->SetupLevel();
        ASSERT_GE(level->GetAllStickmanBrainsInLevel().size(), 2u);
        GameEvents::TriggerGameEvent(T::OnLevelStarted);
        level->StartLevel();
        // The limit covers both timers, 30 s for the way into combat and the longest fight
        // allowed, so a fight decided by its time limit still ends inside it.
        const float limit = level->_prepareTime + level->CollectTime() + 30.f + level->_maxFightSeconds;
        float run = 0;
        while (session.calls.empty() && run < limit) {
            Run(0.5f, 0.1f);
            run += 0.5f;
        }
        ASSERT_EQ(session.calls.size(), 1u) << "level " << n << " seed " << seed << " after " << run << " s";
        EXPECT_EQ(level->CurrentState(), level->_fightState.Get());
        // One more second is played after the result to catch a second call that comes late.
        Run(1.f, 0.1f);
        EXPECT_EQ(session.calls.size(), 1u) << "level " << n << " seed " << seed;
        engine::Destroy(&level->GetGameObject());
        Run(0.1f, 0.1f);
    }
}

// The upper end of Range is excluded, so this covers levels 1 to 15. The number at the end of a
// name is the block's first seed offset, as in "Level_3_seeds0".
INSTANTIATE_TEST_SUITE_P(Level, ShippedLevelTest, ::testing::Combine(::testing::Range(1, 16), ::testing::Range(0, kSeedBlocks)),
                         [](const auto& info) {
                             return "Level_" + std::to_string(std::get<0>(info.param)) + "_seeds" +
                                    std::to_string(std::get<1>(info.param) * kSeedsPerBlock);
                         });

// The saved numbers lie five apart, one for each theme, and 16 is back at City, which shows that
// the themes repeat after level 15.
struct PaintCase {
    int savedLevel;
    const char* groundMaterialPrefix;
};

class PaintTest : public LevelPlayTest, public ::testing::WithParamInterface<PaintCase> {};

TEST_P(PaintTest, StagesTakeTheSavedLevelsTheme) {
    // Level_1's template is a City level; the saved number picks the paint.
    UserSaveData::UserProgressManager::Instance().Data().LevelIndex = GetParam().savedLevel;
    // Load isn't used here, as it would pick the template by the saved number too. The template
    // stays Level_1 while the number changes, so a difference in paint can come only from the
    // number.
    engine::GameObject* root = engine::Resources::Instantiate("LevelData/Level_1");
    ASSERT_TRUE(root);
    auto* level = root->GetComponent<LevelController>();
    level->SetupLevel();
    int collect = 0, fight = 0;
    for (auto* stage : root->GetComponentsInChildren<StageController>()) {
        auto renderers = stage->GetGameObject().GetComponentsInChildren<engine::render::MeshRenderer>();
        if (renderers.empty()) continue;
        const std::string name = renderers[0]->SharedMaterials()[0]->Name();
        EXPECT_EQ(name.rfind(GetParam().groundMaterialPrefix, 0), 0u) << name;
        (stage->StageGroundType() == StageController::GroundType::Fight ? fight : collect) += 1;
        if (stage->StageGroundType() == StageController::GroundType::Fight) {
            // Fight ground has its own material within the theme, so the prefix alone isn't enough
            // for it.
            EXPECT_NE(name.find("Fight"), std::string::npos) << name;
        }
    }
    // Without both counts the loop would also pass if it found no stage with a renderer, or stages
    // of one kind only.
    EXPECT_GT(collect, 0);
    EXPECT_GT(fight, 0);
}

INSTANTIATE_TEST_SUITE_P(Level, PaintTest,
                         ::testing::Values(PaintCase{1, "Map_City"}, PaintCase{6, "Map_Heroes"},
                                           PaintCase{11, "Map_Jurassic"}, PaintCase{16, "Map_City"}),
                         [](const auto& info) { return "saved" + std::to_string(info.param.savedLevel); });

}  // namespace
}  // namespace levelplay

namespace levelplay {
namespace {

TEST_F(LevelPlayTest, DinosaursOnlyAreDecidedAtOnceByHitPoints) {
    // Dinosaurs never kill: a roll of dinosaurs only would never end by itself.
    WriteAsset("Themes/ThemeData_Jurassic", {{"_type", "SO_ThemeData"},
                                             {"_brickPrefab", "Prefabs/Bricks/Brick"},
                                             {"_containerPrefab", "Prefabs/Containers/Egg"},
                                             {"_guns", {"Weapons/Gun_Dinosaur"}}});
    // The theme has just been rewritten, so the cached assets and parameters are dropped before a
    // level is loaded with it.
    DataAssets::ClearCache();
    SO_GameGlobalParameters::ResetForTests();
    for (int seed : {3, 4, 5}) {
        engine::Random::Global().Seed(seed);
        session.calls.clear();
        LevelController* level = Load(11);
        ASSERT_TRUE(level);
        level->SetupLevel();
        int playerHp = -1, bestRival = -1;
        double combatAt = -1, decidedAt = -1;
        // Takes the hit points at the moment combat starts, as that is what the decision rests on:
        // the player's own and the highest among the rivals. It is registered before StartLevel so
        // that the event can't be missed.
        auto token = engine::EventBus::Register<GameEvents>([&](const GameEvents& e) {
            if (e.eventType != T::OnFightCombatStarted) return;
            combatAt = engine::Time::GameTime();
            for (auto* b : level->GetAllStickmanBrainsInLevel()) {
                ASSERT_TRUE(b->FightWeapon());
                (b->IsPlayer() ? playerHp : bestRival) = std::max(b->IsPlayer() ? playerHp : bestRival, b->FightWeapon()->HP());
            }
        });
        GameEvents::TriggerGameEvent(T::OnLevelStarted);
        level->StartLevel();
        for (float run = 0; session.calls.empty() && run < 200; run += 0.1f) Run(0.1f, 0.1f);
        decidedAt = engine::Time::GameTime();
        // The handler refers to locals of this pass, so it is taken off the bus before they go out
        // of scope and before the next seed adds its own.
        engine::EventBus::Unregister<GameEvents>(token);
        ASSERT_EQ(session.calls.size(), 1u) << "seed " << seed;
        ASSERT_GE(combatAt, 0) << "seed " << seed;
        // Time moves in steps of 0.1 s and is read after the loop, so up to a step is lost. 0.25 s
        // leaves room for that and still means that no real fight took place.
        EXPECT_LE(decidedAt - combatAt, 0.25) << "seed " << seed;
        // Equal hit points count as a win for the player.
        EXPECT_EQ(session.calls[0], playerHp >= bestRival ? "Win" : "Lose")
            << "seed " << seed << " player " << playerHp << " best rival " << bestRival;
        EXPECT_TRUE(log.Contains("no fighter left can kill"));
        engine::Destroy(&level->GetGameObject());
        Run(0.1f, 0.1f);
    }
}

}  // namespace
}  // namespace levelplay

namespace levelplay {
namespace {

/// A fighter that could kill but never strikes.
class IdleGun : public AbstractWeaponController {
public:
    void Attack() override {}
};

TEST_F(LevelPlayTest, AFightThatRunsTooLongIsDecidedByHitPoints) {
    // Replaces four weapon prefabs before the level loads, so that the fighters get guns that do
    // nothing. They still count as able to kill, so the fight isn't decided at once as with
    // dinosaurs and has to run into its time limit.
    for (const char* w : {"Weapon_Pistol", "Weapon_Rifle", "Weapon_FlameThrower", "Weapon_GrenadeLauncher"})
        engine::Resources::RegisterTemplate(std::string("Prefabs/Weapons/") + w, [](engine::GameObject& root) {
            auto* rb = root.AddComponent<engine::physics::Rigidbody>();
            rb->SetUseGravity(false);
            root.AddComponent<IdleGun>()->_rigid.Reset(rb);
        });
    engine::Random::Global().Seed(9);
    LevelController* level = Load(3);
    ASSERT_TRUE(level);
    level->SetupLevel();
    // Cuts the longest fight to 5 s, which the time check and the log text below both rely on.
    level->_maxFightSeconds = 5.f;
    double combatAt = -1;
    auto token = engine::EventBus::Register<GameEvents>([&](const GameEvents& e) {
        if (e.eventType == T::OnFightCombatStarted) combatAt = engine::Time::GameTime();
    });
    GameEvents::TriggerGameEvent(T::OnLevelStarted);
    level->StartLevel();
    for (float run = 0; session.calls.empty() && run < 200; run += 0.1f) Run(0.1f, 0.1f);
    engine::EventBus::Unregister<GameEvents>(token);
    ASSERT_EQ(session.calls.size(), 1u);
    ASSERT_GE(combatAt, 0);
    // Measured from the start of combat and not from StartLevel, because the limit doesn't include
    // the count-down, the collecting or the way into the arena.
    EXPECT_NEAR(engine::Time::GameTime() - combatAt, 5.0, 0.3);
    EXPECT_TRUE(log.Contains("the fight ran 5 s; decided by hit points"));
}

}  // namespace
}  // namespace levelplay
