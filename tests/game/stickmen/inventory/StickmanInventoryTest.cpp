// The brick stack: pick-up and flight, feeding the own egg only, dropping,
// manual adds and removals, the magnet and the feeding sound's pitch ramp.
#include "game/stickmen/StickmenFixture.h"
#include "objects/bricks/BrickController.h"
#include "objects/bricks/BrickHolder.h"
#include "engine/render/Renderer.h"

namespace stickmentest {
namespace {

class StackTest : public StickmenTest {
protected:
    void SetUp() override {
        StickmenTest::SetUp();
        MakeGround();
    }
    StickmanInventory* Stack(StickmanController* body) { return body->Inventory(); }
    /// A brick spot with its brick at `position`.
    BrickHolder* MakeSpot(const Vec3& position) {
        auto* go = engine::Resources::Instantiate(kBrickHolderTemplate);
        go->GetTransform().SetPosition(position);
        return go->GetComponent<BrickHolder>();
    }
    void StartCollect() { GameEvents::TriggerGameEvent(GameEvents::EventType::OnCollectStarted); }
};

// The frame length of 0.1 s equals the feeding interval, so frames can be counted as bricks.
TEST_F(StackTest, FeedsTwelveBricksIntoItsOwnEggOnlyOneEveryTenthOfASecond) {
    auto* body = MakeBareStickman("Player_Brain", {0, 0, 0}, true);
    auto* rival = MakeEgg("Bot_Brain_0_1", {6, 0, 0});
    auto* own = MakeEgg("Player_Brain", {-6, 0, 0});
    std::vector<int> counts;
    Stack(body)->OnNumberOfBrickUpdate.Add([&](int n) { counts.push_back(n); });
    Stack(body)->AddBrickManually(12);
    // Manual adds arrive one per frame, the first at once, so 13 frames are enough for 12.
    Frames(13, 0.1f);
    ASSERT_EQ(body->GetNumberOfBrickLeft(), 12);
    StartCollect();

    // In a rival's egg: nothing is fed, the bricks stay.
    body->GetTransform().SetPosition({6, 0, 0});
    // A full second, in which about ten bricks would have gone if this egg accepted them.
    Frames(10, 0.1f);
    EXPECT_EQ(body->GetNumberOfBrickLeft(), 12);
    EXPECT_EQ(rival->size, 0);

    // In its own egg: one brick per 0.1 s, each adding a hit point when it lands 0.4 s later.
    counts.clear();
    body->GetTransform().SetPosition({-6, 0, 0});
    Frames(2, 0.1f);  // the trigger reports the egg, then the first brick goes
    const int afterTwo = body->GetNumberOfBrickLeft();
    // One or two bricks may have left after two frames, depending on when the trigger reports the
    // egg; both are accepted.
    EXPECT_GE(afterTwo, 10);
    EXPECT_LE(afterTwo, 11);
    // 1.3 s after entering, the stack is empty, but the last brick left less than 0.4 s ago and
    // hasn't been added to the egg.
    Frames(11, 0.1f);
    EXPECT_EQ(body->GetNumberOfBrickLeft(), 0);
    EXPECT_LT(own->size, 12) << "the last bricks are still in the air";
    Frames(4, 0.1f);
    EXPECT_EQ(own->size, 12);
    EXPECT_EQ(rival->size, 0);
    ASSERT_EQ(counts.size(), 12u);
    EXPECT_EQ(counts.back(), 0);
    // The player's feeding sound climbs 0.05 a brick from 0.5.
    EXPECT_NEAR(Stack(body)->CurrentPitch(), 0.5f + 12 * 0.05f, 1e-4f);
    Frames(2, 0.1f);
    EXPECT_FLOAT_EQ(Stack(body)->CurrentPitch(), 0.5f) << "starts again after a pause";
}

TEST_F(StackTest, ARivalsEggNeitherReplacesNorClearsTheOwnOne) {
    auto* body = MakeBareStickman("Player_Brain", {0, 0, 0});
    auto* own = MakeEgg("Player_Brain", {20, 0, 20});
    auto* rival = MakeEgg("Bot_Brain_0_1", {-20, 0, 20});
    auto& ownCol = *own->GetComponent<engine::physics::Collider>();
    auto& rivalCol = *rival->GetComponent<engine::physics::Collider>();
    // Without this frame the stack doesn't know its body yet, and so couldn't tell its own egg
    // from the rival's.
    Frames(1);  // the stack finds its body when it starts
    Stack(body)->OnTriggerEnter(ownCol);
    Stack(body)->OnTriggerEnter(rivalCol);
    EXPECT_EQ(Stack(body)->TargetContainer(), own);
    // Leaving the rival's egg must not clear the target while the stickman still stands in its
    // own.
    Stack(body)->OnTriggerExit(rivalCol);
    EXPECT_EQ(Stack(body)->TargetContainer(), own);
    Stack(body)->OnTriggerExit(ownCol);
    EXPECT_EQ(Stack(body)->TargetContainer(), nullptr);
    // Forced feeding keeps its egg whatever the triggers say.
    Stack(body)->SetManualContainerTarget(own);
    Stack(body)->OnTriggerExit(ownCol);
    EXPECT_EQ(Stack(body)->TargetContainer(), own);
    // Null ends the forced feeding and drops the target with it.
    Stack(body)->SetManualContainerTarget(nullptr);
    EXPECT_EQ(Stack(body)->TargetContainer(), nullptr);
}

TEST_F(StackTest, ManualRemovalsTakeFromTheTopNeverTheBottomBrickAndAnnounceTheCount) {
    struct Case {
        // The first two cases ask for more than the stack can give: 3 with 5 removed stops at 1,
        // and 1 stays 1. The last one removes nothing and must announce nothing.
        int start, remove, left;
    } cases[] = {{3, -5, 1}, {1, -5, 1}, {6, -2, 4}, {4, 0, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + " remove " + std::to_string(-c.remove));
        auto* body = MakeBareStickman("B", {0, 0, 0});
        Stack(body)->AddBrickManually(c.start);
        Frames(c.start + 1, 0.05f);
        ASSERT_EQ(body->GetNumberOfBrickLeft(), c.start);
        // A copy and not a reference, since the stack's vector changes with the removal below.
        const auto bottom = Stack(body)->BricksInInventory().front();
        std::vector<int> counts;
        Stack(body)->OnNumberOfBrickUpdate.Add([&](int n) { counts.push_back(n); });
        Stack(body)->AddBrickManually(c.remove);
        EXPECT_EQ(body->GetNumberOfBrickLeft(), c.left);
        EXPECT_EQ(Stack(body)->BricksInInventory().front(), bottom);
        if (c.left != c.start) {
            // One event with the final count, however many bricks go: 6 to 4 announces 4 and never
            // 5.
            EXPECT_EQ(counts, std::vector<int>{c.left});
        } else {
            EXPECT_TRUE(counts.empty());
        }
        // Long enough for the removed bricks to shrink away and reach the pool.
        Run(0.5f);
        // The removed bricks shrank and went back to the pool.
        EXPECT_EQ(engine::ObjectPool::FreeCount(kBrickTemplate), static_cast<std::size_t>(c.start - c.left));
        engine::Destroy(body->GetTransform().Parent()->GetGameObject());
        // The free count is compared with this case's removals alone, so the pool has to be empty
        // when the next case starts.
        engine::ObjectPool::Clear();
        Frames(1);
    }
}

TEST_F(StackTest, ManualAddsPopInOnePerFrameAtTheirSlots) {
    // Before the stack has had a frame: the first brick still takes the carrier's colours.
    auto* body = MakeBareStickman("B", {0, 0, 0});
    int events = 0;
    Stack(body)->OnNumberOfBrickUpdate.Add([&](int) { ++events; });
    // Called before any frame has run, which is why exactly one brick is there on the next line.
    Stack(body)->AddBrickManually(10);
    EXPECT_EQ(body->GetNumberOfBrickLeft(), 1) << "the first at once";

    Frames(4, 0.02f);
    EXPECT_EQ(body->GetNumberOfBrickLeft(), 5);
    Frames(6, 0.02f);
    EXPECT_EQ(body->GetNumberOfBrickLeft(), 10);
    EXPECT_EQ(events, 10);
    // The last brick was added in the final frame and needs this time to grow to full scale.
    Run(0.2f);
    const auto& bricks = Stack(body)->BricksInInventory();
    for (std::size_t i = 0; i < bricks.size(); ++i) {
        // The slots are 0.3 apart and start at 0.3, not at 0: the tenth brick sits at 3.0.
        EXPECT_NEAR(bricks[i]->GetTransform().LocalPosition().y, 0.3f * (i + 1), 1e-4f);
        EXPECT_NEAR(bricks[i]->GetTransform().LocalScale().x, 1.f, 1e-4f);
        engine::render::MaterialPropertyBlock block;
        // The colour is read from the renderer's property block, where it is set per brick, and
        // not from the material.
        bricks[i]->GetComponentInChildren<engine::render::MeshRenderer>()->GetPropertyBlock(block, 0);
        EXPECT_EQ(block.GetColor("_Color"), red->GetMainMaterial().MainColor()) << "in the carrier's colour: brick " << i;
    }
}

TEST_F(StackTest, AFlightIsTimedFromTheBrickToItsSlot) {
    // With fly speed 15, a brick at (3, 0, 4) flies to the first slot (0, 0.3, 0) in (5.009 + 1) / 15 = 0.40 s,
    // and so it does from the same offset when the stickman stands elsewhere.
    auto p = ReadAsset("_Game Setting/GameParameters");
    p["_stickmanInteractionData"]["_brickCollectFlySpeed"] = 15.0;
    WriteAsset("_Game Setting/GameParameters", p);
    // Drops the parameters already loaded, so that the file just written is read again. It has to
    // come before the bricks and the body are made.
    SO_GameGlobalParameters::ResetForTests();
    for (const Vec3 at : {Vec3(0, 0, 0), Vec3(10, 0, -7)}) {
        SCOPED_TRACE(at.x);
        // Spot and body move together, so the offset and with it the flight time stay the same; a
        // time worked out from mixed world and local positions would differ in the second round.
        auto* spot = MakeSpot(at + Vec3(3, 0, 4));
        auto* body = MakeBareStickman("B", at);
        Frames(2, 0.05f);  // set-up, and the spot's brick is pickable
        auto* brick = spot->_brickController.Get();
        ASSERT_TRUE(brick->IsReadyToPick());
        // Picked up by a direct call, because at a distance of 5 the brick lies outside the
        // stack's pick-up radius of 2.
        Stack(body)->TryToGetBrick(*brick);
        // A brick in flight can't be taken a second time.
        EXPECT_FALSE(brick->IsReadyToPick());
        Frames(7, 0.05f);  // 0.35 s
        EXPECT_GT(glm::length(brick->GetTransform().LocalPosition() - Vec3(0, 0.3f, 0)), 0.01f) << "still flying";
        Frames(2, 0.05f);  // 0.45 s
        EXPECT_NEAR(glm::length(brick->GetTransform().LocalPosition() - Vec3(0, 0.3f, 0)), 0.f, 1e-4f) << "in its slot";
        engine::Destroy(body->GetTransform().Parent()->GetGameObject());
        engine::Destroy(&spot->GetGameObject());
        Frames(1);
    }
}

TEST_F(StackTest, DroppedBricksArePickableOnlyOnceTheyLieStill) {
    auto* body = MakeBareStickman("B", {0, 0, 0});
    body->GetTransform().SetPosition({0, 1.5f, 0});  // the stack rides above the ground
    Stack(body)->AddBrickManually(6);
    Frames(7, 0.02f);
    // A copy, because dropping empties the stack's own list while the bricks themselves live on.
    std::vector<engine::Handle<IStackBrick>> bricks = Stack(body)->BricksInInventory();
    Stack(body)->ToggleInventoryCollectBrick(false);  // so the bricks stay where they land
    std::vector<int> counts;
    Stack(body)->OnNumberOfBrickUpdate.Add([&](int n) { counts.push_back(n); });
    Stack(body)->DropAllBrick();
    // One event for the whole drop, not one per brick.
    EXPECT_EQ(counts, std::vector<int>{0});
    EXPECT_EQ(body->GetNumberOfBrickLeft(), 0);

    const float dt = 0.01f;
    std::vector<Vec3> last(bricks.size());
    // The time since which each brick has been lying still; -1 means that it moved in the last
    // frame.
    std::vector<float> stillSince(bricks.size(), -1.f);
    for (std::size_t i = 0; i < bricks.size(); ++i) last[i] = bricks[i]->GetTransform().Position();
    for (int f = 1; f <= 200; ++f) {
        Frames(1, dt);
        const float now = f * dt;
        for (std::size_t i = 0; i < bricks.size(); ++i) {
            const Vec3 p = bricks[i]->GetTransform().Position();
            // Movement resets the clock. A brick that hasn't moved was already at this place one
            // frame ago, so its rest is dated from now - dt: found still at 0.50 s, it rests since
            // 0.49 s and may be picked up from 0.59 s.
            if (glm::length(p - last[i]) > 1e-5f) stillSince[i] = -1.f;
            else if (stillSince[i] < 0) stillSince[i] = now - dt;
            last[i] = p;
            if (bricks[i]->IsReadyToPick()) {
                ASSERT_GE(stillSince[i], 0.f) << "brick " << i << " pickable while falling";
                // The small allowance covers rounding in the summed frame times.
                EXPECT_GE(now - stillSince[i], 0.1f - 1e-3f) << "brick " << i << " pickable before the delay";
            }
        }
    }
    for (std::size_t i = 0; i < bricks.size(); ++i) {
        EXPECT_TRUE(bricks[i]->IsReadyToPick());
        EXPECT_EQ(bricks[i]->GetTransform().Parent(), nullptr) << "loose on the ground";
        EXPECT_NEAR(bricks[i]->GetTransform().Position().y, 0.f, 0.3f);
        EXPECT_LE(glm::length(Vec3(bricks[i]->GetTransform().Position().x, 0, bricks[i]->GetTransform().Position().z)), 6.5f);
    }
}

TEST_F(StackTest, MagnetGrowsThePickUpRadiusAndFactorZeroRestoresIt) {
    auto* body = MakeBareStickman("B", {0, 0, 0});
    Frames(1);
    auto* trigger = Stack(body)->GetComponent<engine::physics::SphereCollider>();
    ASSERT_FLOAT_EQ(trigger->Radius(), 2.f);
    // The factor multiplies the base radius: 3 times 2 gives 6. The growth takes time, so it is
    // still between the two after 0.1 s and complete after 0.25 s.
    body->SetCollectBrickSizeIncrease(3);
    Frames(2, 0.05f);
    EXPECT_GT(trigger->Radius(), 2.f);
    EXPECT_LT(trigger->Radius(), 6.f);
    Frames(3, 0.05f);
    EXPECT_FLOAT_EQ(trigger->Radius(), 6.f);
    // Zero means no magnet and leads back to the base radius of 2, not to a radius of 0.
    body->SetCollectBrickSizeIncrease(0);
    Frames(5, 0.05f);
    EXPECT_FLOAT_EQ(trigger->Radius(), 2.f);
}

TEST_F(StackTest, NothingIsPickedUpWhileCollectingIsOff) {
    auto* spot = MakeSpot({0, 0, 1});
    // Starts 4 away from the spot, outside the radius of 2; the move to the origin brings it to a
    // distance of 1.
    auto* body = MakeBareStickman("B", {0, 0, -3});
    Stack(body)->ToggleInventoryCollectBrick(false);
    body->GetTransform().SetPosition({0, 0, 0});
    Run(0.3f);
    EXPECT_EQ(body->GetNumberOfBrickLeft(), 0);
    EXPECT_TRUE(spot->IsBrickAvailable());
    Stack(body)->ToggleInventoryCollectBrick(true);
    // Steps out of reach and back in, so that the brick enters the trigger anew after collecting
    // was switched on.
    body->GetTransform().SetPosition({0, 0, -3});
    Run(0.2f);
    body->GetTransform().SetPosition({0, 0, 0});
    Run(0.3f);
    EXPECT_EQ(body->GetNumberOfBrickLeft(), 1);
}

}  // namespace
}  // namespace stickmentest
