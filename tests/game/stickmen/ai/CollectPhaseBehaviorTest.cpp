// The collect-phase decision tree with pinned draws, the attack's choice of
// target, and actions that end at once.
#include "game/stickmen/ai/BotFixture.h"

namespace bottest {
namespace {

using Action = CollectPhaseBehavior::Action;

// Holds one player and one bot with their brick pickup switched off, so a stack changes only
// through the helpers and a decision depends on nothing but the tuning, the stacks, the free
// bricks and the pinned draws. Tests that need a third fighter make it themselves.
class CollectTest : public BotTest {
protected:
    void SetUp() override {
        BotTest::SetUp();
        player = MakePlayer({0, 0, -10});
        bot = MakeBot("Bot_Brain_0", {0, 0, 6});
        // The stacks change only as a test says: scattered bricks are not picked up again.
        for (AbstractStickmanLogicController* b : {static_cast<AbstractStickmanLogicController*>(player),
                                                    static_cast<AbstractStickmanLogicController*>(bot)})
            b->Character()->Inventory()->ToggleInventoryCollectBrick(false);
    }
    // Lays the positions on a grid six wide and two apart: x runs from -5 to 5 and rows start at z
    // = -2. Index 19, for example, gives x = 1 * 2 - 5 = -3 and z = 3 * 2 - 2 = 4. These are only
    // positions for the level to report; no brick objects are made. Zero gives an empty list.
    std::vector<Vec3> FreeBricks(int n) {
        std::vector<Vec3> out;
        for (int i = 0; i < n; ++i) out.push_back({static_cast<float>(i % 6) * 2 - 5, 0, static_cast<float>(i / 6) * 2 - 2});
        return out;
    }
    PlayerController* player = nullptr;
    BotController* bot = nullptr;
};

TEST_F(CollectTest, DecisionTreeFollowsTheDraws) {
    // The draws are used up in order: the first decides whether the bot is smart this time, the
    // second settles the branch it then reaches.
    struct Case {
        const char* name;
        float smart, aggressive;
        int botBricks, playerBricks, freeBricks;
        std::vector<float> draws;
        Action expected;
    };
    // The rows sit on the edges of each comparison, which is strict. A first draw of 0.6 is not
    // below smartness 0.6, so the bot roams. When ahead, 0.29 is below 0.3 and attacks while 0.3
    // feeds the egg. Being level does not count as ahead. Eleven free bricks are many and ten are
    // few, and there the second draw is compared with the smartness, not the aggressiveness.
    const Case cases[] = {
        {"not smart enough: roam", 0.6f, 0.3f, 0, 0, 20, {0.6f}, Action::Roam},
        {"smartness 0 only roams", 0.f, 1.f, 3, 0, 20, {0.f}, Action::Roam},
        {"ahead, not aggressive: feed the egg", 0.6f, 0.3f, 3, 1, 20, {0.1f, 0.3f}, Action::PutBrickInEgg},
        {"ahead, aggressive: attack", 0.6f, 0.3f, 3, 1, 20, {0.1f, 0.29f}, Action::AttackOther},
        {"level with the player: collect choice", 0.6f, 0.3f, 2, 2, 20, {0.1f, 0.7f}, Action::CollectRandomBrick},
        {"many bricks, smart: closest brick", 0.6f, 0.3f, 0, 2, 11, {0.1f, 0.59f}, Action::CollectClosestBrick},
        {"many bricks, less smart: random brick", 0.6f, 0.3f, 0, 2, 11, {0.1f, 0.6f}, Action::CollectRandomBrick},
        {"ten bricks, smart: to the egg", 0.6f, 0.3f, 0, 2, 10, {0.1f, 0.2f}, Action::PutBrickInEgg},
        {"ten bricks, less smart: roam", 0.6f, 0.3f, 0, 2, 10, {0.1f, 0.9f}, Action::Roam},
        {"smartness 1, behind, many bricks", 1.f, 0.f, 0, 3, 11, {0.999f, 0.999f}, Action::CollectClosestBrick},
        {"smartness 1, behind, few bricks", 1.f, 0.f, 0, 3, 10, {0.999f, 0.999f}, Action::PutBrickInEgg},
    };
    // Both start with three bricks, so the first row, which wants none, has something to drop.
    // Later rows inherit the stacks of the row before.
    GiveBricks(*player, 3);
    GiveBricks(*bot, 3);
    for (const Case& c : cases) {
        // Stacks as the case wants them: drop the surplus, add the rest.
        for (auto* who : {static_cast<AbstractStickmanLogicController*>(bot), static_cast<AbstractStickmanLogicController*>(player)}) {
            // A stack is never reduced in part: going from 3 to 2 drops everything, waits, and
            // then gives 2 new ones. Going from 1 to 2 just adds the missing one.
            const int want = who == bot ? c.botBricks : c.playerBricks;
            const int have = who->Character()->GetNumberOfBrickLeft();
            if (have > want) {
                who->Character()->Inventory()->DropAllBrick();
                Run(0.2f);
                if (want > 0) GiveBricks(*who, want);
            } else if (have < want) {
                GiveBricks(*who, want - have);
            }
        }
        // A wrong stack would send the decision down another branch, so the test stops here
        // instead of reporting a misleading action.
        ASSERT_EQ(bot->Character()->GetNumberOfBrickLeft(), c.botBricks) << c.name;
        ASSERT_EQ(player->Character()->GetNumberOfBrickLeft(), c.playerBricks) << c.name;
        bot->SetSmartAndAggressive(c.smart, c.aggressive);
        level.bricks = FreeBricks(c.freeBricks);
        // The queue is emptied as it is read, so each row needs its own. The bot was never told to
        // start collecting; the tree is asked directly and only its answer is checked.
        Collect(*bot)->SetDecisionDraw(Draws(c.draws));
        EXPECT_EQ(Collect(*bot)->ThinkFromStart(), c.expected) << c.name;
    }
}

// The expected shares are products of the two draws: roam is 1 - 0.6, attack is 0.6 * 0.3 and feed
// is 0.6 * 0.7. The player holds nothing, so the bot's two bricks keep it ahead throughout.
TEST_F(CollectTest, ProbabilitiesOfTheFirstChoiceMatchTheTuning) {
    // Smartness 0.6 and aggressiveness 0.3, ahead of the player: roam 0.4, feed 0.42, attack 0.18.
    GiveBricks(*bot, 2);
    bot->SetSmartAndAggressive(0.6f, 0.3f);
    level.bricks = FreeBricks(20);
    int roam = 0, feed = 0, attack = 0;
    const int n = 100;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            // An even grid of draw pairs stands for the uniform draws.
            Collect(*bot)->SetDecisionDraw(Draws({(i + 0.5f) / n, (j + 0.5f) / n}));
            // Of the 10000 pairs, those with i from 60 up roam (4000). Of the other 6000, j below
            // 30 attacks (1800) and the rest feed (4200).
            switch (Collect(*bot)->ThinkFromStart()) {
                case Action::Roam: ++roam; break;
                case Action::PutBrickInEgg: ++feed; break;
                case Action::AttackOther: ++attack; break;
                // A collecting action here would mean that the bot was not taken as ahead.
                default: ADD_FAILURE() << "unexpected action";
            }
        }
    // The tolerance of 0.011 leaves room for one grid row of 100 pairs, 0.01, to fall on the other
    // side of a comparison through rounding.
    EXPECT_NEAR(roam / double(n * n), 0.4, 0.011);
    EXPECT_NEAR(feed / double(n * n), 0.42, 0.011);
    EXPECT_NEAR(attack / double(n * n), 0.18, 0.011);
}

TEST_F(CollectTest, AttackGoesForThePlayerWithMoreThanFiveBricks) {
    auto* rival = MakeBot("Bot_Brain_1", {8, 0, 6});
    rival->SetActive(true);
    rival->Character()->Inventory()->ToggleInventoryCollectBrick(false);
    // Eight is more than the largest player stack below, seven, so the bot stays ahead in every
    // row.
    GiveBricks(*bot, 8);
    bot->SetSmartAndAggressive(1.f, 1.f);
    bot->StartCollect();
    Run(0.1f);
    struct Case {
        int playerBricks;
        bool playerActive;
        bool expectPlayer;
    };
    // The six-brick row keeps the player inactive and still expects it as the target, while with
    // five bricks the inactive player is passed over for the rival.
    for (const Case c : {Case{6, false, true}, Case{7, true, true}, Case{5, false, false}}) {
        // The behaviour is left before the stacks change and entered again below, so its first
        // decision sees the new stacks and takes the pinned draws. Any later draw is 0.5, still
        // below 1, so it would attack again.
        Collect(*bot)->ExitBehavior();
        player->Character()->Inventory()->DropAllBrick();
        Run(0.2f);
        if (c.playerBricks) GiveBricks(*player, c.playerBricks);
        player->SetActive(c.playerActive);
        ASSERT_GT(bot->Character()->GetNumberOfBrickLeft(), player->Character()->GetNumberOfBrickLeft());
        // Ahead and fully aggressive: the first decision attacks.
        Collect(*bot)->SetDecisionDraw(Draws({0.f, 0.f}));
        Collect(*bot)->EnterBehavior();
        Run(0.05f);
        ASSERT_EQ(Collect(*bot)->CurrentAction(), Action::AttackOther);
        const Vec3 marker = bot->MoveTargetPosition();
        // Heights are multiplied away, so only the distance on the ground counts. The two
        // candidates start about 18 apart, so a marker within 1 of one cannot be meant for the
        // other.
        const float toPlayer = glm::distance(marker * Vec3(1, 0, 1), player->Character()->GetTransform().Position() * Vec3(1, 0, 1));
        const float toRival = glm::distance(marker * Vec3(1, 0, 1), rival->Character()->GetTransform().Position() * Vec3(1, 0, 1));
        if (c.expectPlayer) EXPECT_LT(toPlayer, 1.f) << c.playerBricks << " bricks";
        else EXPECT_LT(toRival, 1.f) << c.playerBricks << " bricks";
    }
}

TEST_F(CollectTest, ActionsThatEndAtOnceStillWaitAPhysicsStep) {
    struct Case {
        const char* name;
        float smart, aggressive;
        int botBricks;
        bool othersActive;
    };
    // Smartness 1 with an empty stack and few bricks: the egg, again and again, already there.
    // Ahead and fully aggressive with nobody active to attack: the attack ends at once.
    const Case cases[] = {{"empty stack at its egg", 1.f, 0.f, 0, true}, {"nobody to attack", 1.f, 1.f, 2, false}};
    auto* counter = GameObject::Create("Steps")->AddComponent<braintest::StepCounter>();
    for (const Case& c : cases) {
        level.bricks = FreeBricks(3);
        if (c.botBricks) GiveBricks(*bot, c.botBricks);
        bot->SetSmartAndAggressive(c.smart, c.aggressive);
        // At its egg already: the run there ends before it starts.
        bot->Character()->GetTransform().SetPosition(bot->Container()->EggComponent()->GetTransform().Position() + Vec3(1, 0, 0));
        player->SetActive(c.othersActive);
        bot->StartCollect();
        Collect(*bot)->SetDecisionDraw([] { return 0.f; });
        // The decision count runs on across rows, so each row measures from its own start. It is
        // read together with the reset of the step counter, with no frame between them, so both
        // cover the same ten frames.
        const int before = Collect(*bot)->Decisions();
        counter->steps = 0;
        Frames(10, 0.02f);
        const int decisions = Collect(*bot)->Decisions() - before;
        EXPECT_GE(decisions, 5) << c.name;  // it keeps deciding
        EXPECT_LE(decisions, counter->steps + 1) << c.name;  // at most one decision a physics step
        // Stops this row's loop before the next row changes the stacks and the tuning.
        Collect(*bot)->ExitBehavior();
    }
}

TEST_F(CollectTest, ExitingStopsTheActionAndTheMarkerStays) {
    level.bricks = FreeBricks(20);
    bot->SetSmartAndAggressive(1.f, 0.f);
    Collect(*bot)->SetDecisionDraw([] { return 0.f; });
    bot->StartCollect();
    Run(0.2f);
    EXPECT_TRUE(Collect(*bot)->GetGameObject().ActiveSelf());
    EXPECT_EQ(Collect(*bot)->CurrentAction(), Action::CollectClosestBrick);
    const int decisions = Collect(*bot)->Decisions();
    // Both values are taken while the behaviour still runs. Two more seconds would bring new
    // decisions or move the marker if the exit left the action going, hence the exact comparisons
    // below.
    const Vec3 marker = bot->MoveTargetPosition();
    bot->PrepareForFightPhase();
    Run(2.f);
    EXPECT_FALSE(Collect(*bot)->GetGameObject().ActiveSelf());
    EXPECT_EQ(Collect(*bot)->Decisions(), decisions);
    EXPECT_EQ(bot->MoveTargetPosition(), marker);
    EXPECT_EQ(bot->CurrentBehavior(), Collect(*bot));  // exited, still the current one
}

}  // namespace
}  // namespace bottest
