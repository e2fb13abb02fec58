// The stickman's poses on the engine's figure, and the driver that picks them
// from the animator and the stack.
#include "game/stickmen/StickmenFixture.h"
#include "engine/render/HumanoidFigure.h"
#include "stickmen/body/StickmanFigureDriver.h"
#include "stickmen/body/StickmanPoses.h"

namespace stickmentest {
namespace {

using engine::render::HumanoidFigure;
using Joint = HumanoidFigure::Joint;

class StickmanPosesTest : public StickmenTest {};

TEST_F(StickmanPosesTest, EachStatePosesTheFigureItsOwnWay) {
    auto* fig = engine::GameObject::Create("Man")->AddComponent<HumanoidFigure>();
    // Returns hip, left hand and head as elements 0, 1 and 2. The one figure is posed again for
    // each call, so the idle positions are stored first as the measure for the rest.
    auto pose = [&](const char* state, bool carrying) {
        fig->pose = StickmanPoses::For(state, carrying);
        fig->Pose(0.1f);
        return std::array<Vec3, 3>{fig->JointPosition(Joint::Hip), fig->JointPosition(Joint::LeftHand),
                                   fig->JointPosition(Joint::Head)};
    };
    const auto idle = pose("Idle", false);
    EXPECT_LT(pose("Sit", false)[0].y, idle[0].y - 0.3f) << "sitting lowers the hip";
    EXPECT_GT(pose("Jump", false)[1].y, idle[1].y + 0.5f) << "arms up in a jump";
    const auto carry = pose("Idle", true);
    // The hand is compared with the idle head, not the idle hand: it may be at most 0.2 below head
    // height.
    EXPECT_GT(carry[1].y, idle[2].y - 0.2f) << "carrying holds the hands up by the head";
    EXPECT_LT(carry[1].z, 0.f) << "... reaching back to the stack";
    EXPECT_LT(pose("Fall", false)[2].z, idle[2].z - 0.2f) << "thrown backwards";
    // A state name without a pose of its own must still give a usable stance, with the hip where
    // idle has it.
    EXPECT_NEAR(pose("NoSuchState", false)[0].y, idle[0].y, 0.05f) << "unknown states stand";
}

TEST_F(StickmanPosesTest, TheBodyTemplateAnimatesIdleRunCarryFallAndKnocked) {
    MakeGround();
    TestBrain* brain = nullptr;
    auto* body = MakeStickman("Player_Brain", {0, 0, 0}, true, &brain);
    auto* driver = body->GetGameObject().GetComponentInChildren<StickmanFigureDriver>();
    ASSERT_NE(driver, nullptr);
    // Joins state and stack into one word, so a check for a plain "Fall" also fails if the driver
    // still shows carrying.
    auto shown = [&] { return driver->ShownState() + (driver->ShowsCarrying() ? "+carry" : ""); };
    Run(0.5f);
    EXPECT_EQ(shown(), "Idle");
    brain->move = {0, 0, 1};
    Run(0.5f);
    EXPECT_EQ(shown(), "Run");
    body->Inventory()->AddBrickManually(3);
    Run(0.5f);
    EXPECT_EQ(shown(), "Run+carry");
    // The throw is not pinned here, so the checks at 0.3, 1.3 and 2.3 s leave room. Any flight
    // between 0.3 and 1.3 s, followed by 1 s on the ground, passes through all three states. The
    // input is still held, so the body ends running, not idle.
    body->GetHit({1, 0, 0}, {});
    Run(0.3f);
    EXPECT_EQ(shown(), "Fall") << "the stack is gone and the body is in the air";
    Run(1.f);
    EXPECT_EQ(shown(), "Knocked");
    Run(1.f);
    EXPECT_EQ(shown(), "Run") << "up again and running";
}

}  // namespace
}  // namespace stickmentest
