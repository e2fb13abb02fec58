// Bricks and their spots: respawn timing, tinting under the global flag, the
// pick-up effect from the pool, and the spots' shutdown at fight start.
#include "game/stickmen/StickmenFixture.h"
#include "objects/bricks/BrickController.h"
#include "objects/bricks/BrickHolder.h"

namespace stickmentest {
namespace {

// Works on spots built from the real template. The helpers place a spot, switch the global tint
// flag and read the colour that a mesh slot really shows.
class BrickTest : public StickmenTest {
protected:
    // The position is set before the short frame runs, so whatever happens in that frame finds the
    // spot in its final place.
    BrickHolder* MakeSpot(const Vec3& position) {
        auto* go = engine::Resources::Instantiate(kBrickHolderTemplate);
        go->GetTransform().SetPosition(position);
        Frames(1, 0.01f);
        return go->GetComponent<BrickHolder>();
    }
    // The flag goes into the parameter asset first and the loaded parameters are reset after it,
    // so the next read sees the new value. Call it before making the spot under test.
    void SetTinting(bool on) {
        auto p = ReadAsset("_Game Setting/GameParameters");
        p["_changeBrickColorUponCollected"] = on;
        WriteAsset("_Game Setting/GameParameters", p);
        SO_GameGlobalParameters::ResetForTests();
    }
    // A tint sits in the slot's property block and leaves the shared material as it was. The block
    // is therefore asked first, and the material's colour answers when the block holds none.
    engine::Color SlotColor(BrickController& b, int slot) {
        engine::render::MaterialPropertyBlock block;
        b._mesh->GetPropertyBlock(block, slot);
        return block.HasColor("_Color") ? block.GetColor("_Color") : b._mesh->SharedMaterials()[slot]->GetColor("_Color");
    }
};

TEST_F(BrickTest, ASpentBrickReappearsOnItsSpotAndIsPickableAfterItsScaleIn) {
    auto* spot = MakeSpot({4, 0, 4});
    BrickController* brick = spot->_brickController.Get();
    ASSERT_TRUE(brick->IsReadyToPick());
    EXPECT_TRUE(brick->_collider->Enabled());
    const float yaw = brick->GetTransform().EulerAngles().y;

    // As the stack leaves it after a feed: unparented, shrunk, spent.
    brick->SetBrickReadyToPick(false);
    EXPECT_FALSE(brick->_collider->Enabled()) << "the collider follows the flag";
    brick->GetTransform().SetParent(nullptr, true);
    // Position, parent and scale are all put wrong on purpose, so the checks below can pass only
    // if the respawn sets every one of them again.
    brick->GetTransform().SetPosition({-3, 2, 9});
    brick->GetTransform().SetLocalScale(Vec3(0.f));
    brick->UseBrick();
    EXPECT_EQ(brick->GetTransform().Parent(), &spot->GetTransform());
    // 24 frames of 0.01 s make 0.24 s, just short of the respawn's end. The single frame after
    // them reaches 0.25 s, which pins the moment to one frame.
    Frames(24, 0.01f);
    EXPECT_FALSE(brick->IsReadyToPick()) << "0.24 s";
    EXPECT_FALSE(spot->IsBrickAvailable());
    Frames(1, 0.01f);
    EXPECT_TRUE(brick->IsReadyToPick()) << "0.25 s";
    EXPECT_TRUE(spot->IsBrickAvailable());
    const Vec3 local = brick->GetTransform().LocalPosition();
    // The brick may land anywhere within 1 unit of the spot's centre on the ground plane, so the
    // distance is checked and not an exact point.
    EXPECT_LE(std::hypot(local.x, local.z), 1.f);
    EXPECT_FLOAT_EQ(local.y, 0.f);
    EXPECT_NE(brick->GetTransform().EulerAngles().y, yaw) << "a new yaw";
    EXPECT_NEAR(brick->GetTransform().LocalScale().x, 1.f, 1e-5f);
    // The spot is neither turned nor scaled, so the world position is simply (4, 0, 4) plus the
    // brick's local offset.
    EXPECT_NEAR(glm::length(spot->GetBrickPosition() - (Vec3(4, 0, 4) + local)), 0.f, 1e-4f);
}

TEST_F(BrickTest, TintsInTheCarriersColoursOnlyWithTheFlagOn) {
    // Both flag values run the same steps, and the expectations compare against `on`. With the
    // flag off, the new colours must therefore be absent, not merely unchecked.
    for (bool on : {true, false}) {
        SCOPED_TRACE(on ? "tinting on" : "tinting off");
        SetTinting(on);
        auto* spot = MakeSpot({0, 0, 0});
        BrickController* brick = spot->_brickController.Get();
        // Read before the tint, these are the values expected with the flag off and again after
        // ResetBrickColor.
        const engine::Color light = SlotColor(*brick, 0), dark = SlotColor(*brick, 1);
        const auto materials = brick->_mesh->SharedMaterials();
        const engine::Color main(0.1f, 0.2f, 0.9f), shade(0.05f, 0.1f, 0.5f);
        brick->UpdateBrickColor(main, shade);
        // Bricks share their materials, so a tint that swapped or copied them would show up here.
        EXPECT_EQ(brick->_mesh->SharedMaterials(), materials) << "never new materials";
        EXPECT_EQ(SlotColor(*brick, 0), on ? main : light);
        EXPECT_EQ(SlotColor(*brick, 1), on ? shade : dark);
        EXPECT_EQ(brick->colorUpgrade->GetGameObject().ActiveSelf(), on);
        auto* trail = brick->GetGameObject().GetComponentInChildren<engine::render::TrailRenderer>();
        EXPECT_EQ(trail->startColor == main, on);

        // The pick-up effect comes from the pool, tinted only with the flag on, and goes back after 1 s.
        brick->PlayBrickCollectedVfx(main, false);
        // Nothing is free while the effect plays. After 11 frames of 0.1 s, 1.1 s in all, it is
        // past its 1 s and back in the pool.
        EXPECT_EQ(engine::ObjectPool::FreeCount(kBrickPickUpTemplate), 0u);
        Frames(11, 0.1f);
        EXPECT_EQ(engine::ObjectPool::FreeCount(kBrickPickUpTemplate), 1u);
        // The pool holds one free effect, so this spawn hands back the one just played, and its
        // start colour tells how it was tinted.
        auto* fx = engine::ObjectPool::Spawn(kBrickPickUpTemplate, {}, engine::Quat(1, 0, 0, 0));
        EXPECT_EQ(fx->GetComponent<engine::render::ParticleSystem>()->startColor == main, on);
        engine::ObjectPool::Return(fx);

        brick->ResetBrickColor();
        EXPECT_EQ(SlotColor(*brick, 0), light);
        EXPECT_EQ(SlotColor(*brick, 1), dark);
        EXPECT_FALSE(brick->colorUpgrade->GetGameObject().ActiveSelf());
        // The next round counts free effects from zero and builds its spot at the same place, so
        // the spot and the pool are cleared and a frame passes first.
        engine::Destroy(&spot->GetGameObject());
        engine::ObjectPool::Clear();
        Frames(1);
    }
}

// The trail marks a brick on the move: it is off at rest, on from the pick-up and off again once
// the brick is used.
TEST_F(BrickTest, PickUpRaisesItsEventAndTurnsTheTrailOn) {
    auto* spot = MakeSpot({0, 0, 0});
    BrickController* brick = spot->_brickController.Get();
    auto* trail = brick->GetGameObject().GetComponentInChildren<engine::render::TrailRenderer>();
    int picked = 0;
    brick->OnBrickPicked.Add([&] { ++picked; });
    EXPECT_FALSE(trail->emitting);
    brick->PickUpBrick();
    EXPECT_EQ(picked, 1);
    EXPECT_TRUE(trail->emitting);
    brick->UseBrick();
    EXPECT_FALSE(trail->emitting);
}

TEST_F(BrickTest, AtFightStartSpotsShrinkAwayLooseBricksGoAndCarriedOnesStay) {
    MakeGround();
    auto* onSpot = MakeSpot({0, 0, 0});
    auto* loose = MakeSpot({3, 0, 0});
    auto* carried = MakeSpot({-3, 0, 0});
    auto* looseBrick = loose->_brickController.Get();
    // Unparented but in nobody's stack, this brick stands for one lying loose. It cannot shrink
    // with its spot, so it has to be switched off by itself.
    looseBrick->GetTransform().SetParent(nullptr, true);
    auto* body = MakeBareStickman("B", {-8, 0, 0});
    Frames(1);
    // The third brick is taken into a real stack, and the half second after it lets it settle
    // there before the spots shut down.
    body->Inventory()->TryToGetBrick(*carried->_brickController);
    Frames(10, 0.05f);
    for (auto* s : {onSpot, loose, carried}) s->DisableBrickHolder();
    // 7 frames of 0.05 s give the shrink 0.35 s to finish.
    Frames(7, 0.05f);
    EXPECT_NEAR(onSpot->GetTransform().LocalScale().x, 0.f, 1e-5f);
    EXPECT_NEAR(onSpot->_brickController->GetTransform().LossyScale().x, 0.f, 1e-5f) << "shrinks with its spot";
    EXPECT_FALSE(looseBrick->GetGameObject().ActiveSelf());
    auto* inStack = carried->_brickController.Get();
    EXPECT_TRUE(inStack->GetGameObject().ActiveInHierarchy());
    // The lossy scale includes the parents' scales, so it would fall to 0 if the brick still hung
    // under its shrunken spot.
    EXPECT_NEAR(inStack->GetTransform().LossyScale().x, 1.f, 1e-4f) << "a carried brick is left alone";
    EXPECT_EQ(body->GetNumberOfBrickLeft(), 1);
}

}  // namespace
}  // namespace stickmentest
