// Four bots on the shipped four-bot levels, headless, through the whole
// collect time: every bot's egg holds bricks at the fight, and most bots fed
// theirs during the collect phase, for every seed. The player stands still
// at its spawn.
#include "BotArena.h"
#include "game/stickmen/StickmenFixture.h"
#include "stickmen/body/StickmanController.h"

namespace bottest {
namespace {

using namespace OrvanGames;

class ShippedLevelBots : public stickmentest::StickmenTest, public ::testing::WithParamInterface<int> {};

TEST_P(ShippedLevelBots, EveryBotFeedsItsEggWithinTheCollectTime) {
    const int seed = GetParam();
    const int levelNumber = 13 + seed % 3;  // the levels with four bots
    engine::Random::Global().Seed(static_cast<std::uint64_t>(1000 + seed));
    botarena::BotArena::InstallTemplates();
    botarena::BotArena arena;
    std::string error;
    ASSERT_TRUE(arena.Build(levelNumber, error)) << error;
    ASSERT_EQ(arena.Bots().size(), 4u);
    arena.StartCollect();
    const float collect = arena.CollectTime();
    const float dt = 0.02f;
    Frames(static_cast<int>(collect / dt), dt);
    // They feed their eggs themselves, not only when the fight forces the stacks in: the
    // decision rule may keep one bot chasing rivals, but not most of them.
    int fedByThemselves = 0;
    for (BotController* bot : arena.Bots()) fedByThemselves += botarena::BotArena::EggBricks(*bot) > 0;
    EXPECT_GE(fedByThemselves, 3) << "level " << levelNumber << ", seed " << seed;
    // What they still carry goes in once the fight phase parks them: every egg holds bricks.
    arena.PrepareForFight();
    Run(4.f, dt);
    for (BotController* bot : arena.Bots()) {
        EXPECT_TRUE(bot->IsStickmanEmptyInventory()) << bot->GetGameObject().Name();
        EXPECT_GT(botarena::BotArena::EggBricks(*bot), 0)
            << bot->GetGameObject().Name() << " on level " << levelNumber << ", seed " << seed << " (smart "
            << bot->Smart() << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, ShippedLevelBots, ::testing::Range(0, 50));

}  // namespace
}  // namespace bottest
