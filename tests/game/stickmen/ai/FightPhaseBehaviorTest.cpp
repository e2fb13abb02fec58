// The fight ranking, the choice against the player, and the fight behaviour
// on hatched stand-in fighters: its start, its chase and its end with the
// bot's fighter.
#include "game/stickmen/ai/BotFixture.h"

namespace bottest {
namespace {

using Action = FightPhaseBehavior::Action;
using F = FightPhaseBehavior::Fighter;

TEST(FightRanking, RanksByHitPointsThenPlayerLastThenNearestThePlayer) {
    struct Case {
        const char* name;
        std::vector<F> fighters;  // the others, then the bot itself last
        std::vector<std::size_t> order;
        Action choice;
    };
    const Case cases[] = {
        {"only the bot and the player", {{10, true, false, 0}, {3, false, true, 8}}, {1, 0}, Action::FightPlayer},
        {"the player is weakest", {{2, true, false, 0}, {9, false, false, 4}, {5, false, true, 6}}, {0, 2, 1}, Action::FightPlayer},
        {"the bot is weakest", {{8, true, false, 0}, {9, false, false, 4}, {1, false, true, 6}}, {2, 0, 1}, Action::FightPlayer},
        {"a third bot is weakest", {{8, true, false, 0}, {2, false, false, 4}, {5, false, true, 6}}, {1, 2, 0}, Action::RunAwayFromPlayer},
        {"bot and player tie lowest: the bot first", {{3, true, false, 0}, {9, false, false, 4}, {3, false, true, 6}}, {2, 0, 1}, Action::FightPlayer},
        {"two bots tie lowest: the nearer first", {{8, true, false, 0}, {2, false, false, 9}, {2, false, true, 3}}, {2, 1, 0}, Action::FightPlayer},
        {"tie, equally near: list order", {{8, true, false, 0}, {2, false, false, 3}, {2, false, true, 3}}, {1, 2, 0}, Action::RunAwayFromPlayer},
        {"the player has left the fight", {{2, false, false, 4}, {5, false, true, 6}}, {0, 1}, Action::Roam},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FightPhaseBehavior::Rank(c.fighters), c.order) << c.name;
        EXPECT_EQ(FightPhaseBehavior::Choose(c.fighters), c.choice) << c.name;
    }
}

class FightTest : public BotTest {
protected:
    void SetUp() override {
        BotTest::SetUp();
        player = MakePlayer({0, 0, -10});
        bot = MakeBot("Bot_Brain_0", {6, 0, 6});
    }
    /// Hatches both fighters and starts the fight.
    void StartFight(int playerHp, int botHp) {
        for (AbstractStickmanLogicController* b : {static_cast<AbstractStickmanLogicController*>(player),
                                                    static_cast<AbstractStickmanLogicController*>(bot)}) {
            EggOf(*b)->hp = b == player ? playerHp : botHp;
            ASSERT_NE(Hatch(*b), nullptr);
        }
        player->StartFight();
        bot->StartFight();
    }
    PlayerController* player = nullptr;
    BotController* bot = nullptr;
};

TEST_F(FightTest, StartsAfterHalfASecondAndChasesThePlayer) {
    bot->SetSmartAndAggressive(0.5f, 0.2f);
    Fight(*bot)->SetDecisionDraw([] { return 0.69f; });  // below 0.2 + 0.5: decide about the player
    StartFight(5, 5);
    EXPECT_TRUE(Fight(*bot)->GetGameObject().ActiveSelf());
    EXPECT_EQ(Fight(*bot)->Decisions(), 0);
    Run(0.45f);
    EXPECT_EQ(Fight(*bot)->Decisions(), 0);
    Run(0.1f);
    EXPECT_EQ(Fight(*bot)->Decisions(), 1);
    EXPECT_EQ(Fight(*bot)->CurrentAction(), Action::FightPlayer);
    // The marker stands on the bot's side of the player, at 0.6 of the player's reach.
    Run(0.1f);
    const Vec3 p = EggOf(*player)->fighter->GetTransform().Position();
    const Vec3 m = bot->MoveTargetPosition();
    EXPECT_NEAR(glm::distance(Vec3(m.x, 0, m.z), Vec3(p.x, 0, p.z)), level.weaponRange * 0.6f, 0.3f);
}

TEST_F(FightTest, AfterTheDelayedStartALessAggressiveBotMayRoam) {
    bot->SetSmartAndAggressive(0.5f, 0.2f);
    Fight(*bot)->SetDecisionDraw(Draws({0.7f}));  // not below 0.7: roam
    StartFight(5, 5);
    Run(0.55f);
    EXPECT_EQ(Fight(*bot)->CurrentAction(), Action::Roam);
}

TEST_F(FightTest, EveryBotRoamsOnceThePlayersFighterIsGone) {
    bot->SetSmartAndAggressive(0.5f, 0.9f);
    Fight(*bot)->SetDecisionDraw([] { return 0.f; });
    StartFight(5, 5);
    EggOf(*player)->fighter->OnDie.Raise();
    EXPECT_FALSE(player->IsAvailableForAction());
    Run(0.6f);
    EXPECT_EQ(Fight(*bot)->CurrentAction(), Action::Roam);
}

TEST_F(FightTest, TheBotsOwnDeathEndsTheBehaviourAndUnsubscribesIt) {
    StartFight(5, 5);
    braintest::FakeFighter* fighter = EggOf(*bot)->fighter.Get();
    const std::size_t listeners = fighter->OnDie.Count();
    Run(1.f);
    ASSERT_GT(Fight(*bot)->Decisions(), 0);
    fighter->OnDie.Raise();
    EXPECT_FALSE(Fight(*bot)->GetGameObject().ActiveSelf());
    EXPECT_EQ(fighter->OnDie.Count(), listeners - 2);
    const int decisions = Fight(*bot)->Decisions();
    Run(2.f);
    EXPECT_EQ(Fight(*bot)->Decisions(), decisions);
    // A second death report (never sent by a fighter, but harmless) finds nobody of the behaviour.
    fighter->OnDie.Raise();
    EXPECT_FALSE(Fight(*bot)->GetGameObject().ActiveSelf());
}

TEST_F(FightTest, AnInactiveChaserStopsWaitsAndDecidesAgain) {
    bot->SetSmartAndAggressive(0.5f, 0.9f);
    Fight(*bot)->SetDecisionDraw([] { return 0.f; });
    StartFight(5, 5);
    Run(0.6f);
    ASSERT_EQ(Fight(*bot)->CurrentAction(), Action::FightPlayer);
    const int decisions = Fight(*bot)->Decisions();
    bot->SetActive(false);
    Run(0.4f);
    EXPECT_EQ(Fight(*bot)->Decisions(), decisions);  // waiting its half second
    Run(0.3f);
    EXPECT_GT(Fight(*bot)->Decisions(), decisions);
}

TEST_F(FightTest, DecisionsNeverSpinWithinAPhysicsStep) {
    // Roam targets land within 6 of the fighter on a small ground, so every roam ends at once.
    bot->SetSmartAndAggressive(0.f, 0.f);
    Fight(*bot)->SetDecisionDraw([] { return 1.f; });  // always roam
    StartFight(5, 5);
    auto* counter = GameObject::Create("Steps")->AddComponent<braintest::StepCounter>();
    Run(0.6f, 0.02f);
    const int before = Fight(*bot)->Decisions();
    counter->steps = 0;
    Frames(250, 0.02f);
    EXPECT_LE(Fight(*bot)->Decisions() - before, counter->steps + 1);
    EXPECT_GT(Fight(*bot)->Decisions() - before, 0);
}

}  // namespace
}  // namespace bottest
