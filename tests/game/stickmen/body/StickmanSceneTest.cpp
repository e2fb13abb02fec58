// A small collect scene on the test ground: the player's stickman, driven by
// injected moves, runs over brick spots, carries what it picks up on its back,
// knocks down a bot carrying fewer bricks and feeds only its own egg.
#include "game/stickmen/StickmenFixture.h"
#include "objects/bricks/BrickHolder.h"

namespace stickmentest {
namespace {

class StickmanScene : public StickmenTest {};

TEST_F(StickmanScene, RunCollectKnockDownAndFeedTheOwnEgg) {
    MakeGround();
    std::vector<BrickHolder*> spots;
    for (int i = 0; i < 5; ++i) {
        auto* go = engine::Resources::Instantiate(kBrickHolderTemplate);
        go->GetTransform().SetPosition({0, 0, 3.f + 2.5f * i});
        spots.push_back(go->GetComponent<BrickHolder>());
    }
    TestBrain* player = nullptr;
    TestBrain* bot = nullptr;
    auto* me = MakeStickman("Player_Brain", {0, 0, 0}, true, &player);
    auto* rival = MakeStickman("Bot_Brain_0_1", {6, 0, 16}, false, &bot);
    auto* ownEgg = MakeEgg("Player_Brain", {-8, 0, 16});
    auto* botEgg = MakeEgg("Bot_Brain_0_1", {8, 0, 6});
    rival->Inventory()->AddBrickManually(2);
    GameEvents::TriggerGameEvent(GameEvents::EventType::OnCollectStarted);

    // Up the row of spots.
    player->move = {0, 0, 1};
    Run(2.5f);
    EXPECT_GE(me->GetNumberOfBrickLeft(), 4);
    const auto& stack = me->Inventory()->BricksInInventory();
    for (std::size_t i = 0; i < stack.size(); ++i)
        EXPECT_EQ(stack[i]->GetTransform().Parent(), &me->Inventory()->_brickHolder->GetTransform()) << "on its back";

    // Into the bot, which carries fewer.
    EXPECT_EQ(rival->GetNumberOfBrickLeft(), 2);
    int hitOther = 0;
    me->OnHitOther.Add([&] { ++hitOther; });
    player->move = glm::normalize(rival->GetTransform().Position() - me->GetTransform().Position()) * 1.f;
    player->move.y = 0;
    for (int i = 0; i < 60 && !rival->IsAttacked(); ++i) Frames(1, 0.05f);
    EXPECT_TRUE(rival->IsAttacked());
    EXPECT_EQ(hitOther, 1);
    EXPECT_EQ(rival->GetNumberOfBrickLeft(), 0);
    EXPECT_FALSE(me->IsAttacked());
    const int carried = me->GetNumberOfBrickLeft();

    // Through the bot's egg (nothing fed) and into its own (everything fed).
    player->move = {0, 0, 0};
    me->GetTransform().SetPosition(botEgg->GetTransform().Position());
    Run(1.f);
    EXPECT_EQ(botEgg->size, 0);
    EXPECT_GE(me->GetNumberOfBrickLeft(), carried) << "nothing fed into a rival's egg";
    const int toFeed = me->GetNumberOfBrickLeft();
    me->GetTransform().SetPosition(ownEgg->GetTransform().Position());
    Run(0.5f + 0.1f * toFeed);
    EXPECT_EQ(me->GetNumberOfBrickLeft(), 0);
    EXPECT_EQ(ownEgg->size, toFeed);
    EXPECT_EQ(botEgg->size, 0);

    // The fed map bricks are back on their spots.
    Run(0.3f);  // the last one scales in
    int available = 0;
    for (auto* s : spots) available += s->IsBrickAvailable();
    EXPECT_EQ(available, 5) << "spots respawn the bricks that were fed";
    EXPECT_EQ(log.Count(engine::LogType::Error) + log.Count(engine::LogType::Exception), 0);
}

}  // namespace
}  // namespace stickmentest
