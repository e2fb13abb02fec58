/*
 * Builds the real camera rig from its template and checks how it zooms, slows time and switches
 * between its shots. A call on the rig sets a target or starts an effect, frames of a chosen
 * length carry it on, and the test then reads the rig, its virtual cameras and the global clock.
 * Slow motion changes the shared time scale and fixed step, so several tests also check that these
 * come back when it ends, is replaced or loses its rig. The random draw behind the knock-down
 * effect is steered by a seeded global generator.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/data/DataFixture.h"
#include "engine/core/Core.h"
#include "engine/core/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/VirtualCamera.h"
#include "objects/ObjectsInstaller.h"
#include "objects/camera/GameplayCameraSystem.h"
#include "stickmen/body/StickmanController.h"
#include "stickmen/inventory/StickmanInventory.h"

namespace {

using OrvanGames::GameplayCameraSystem;

// Fixes the two zoom amounts that the expected distances are worked out from, and installs the
// object code that the rig's template needs.
class GameplayCameraTest : public datatest::DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        auto params = ReadAsset("_Game Setting/GameParameters");
        // At 0.1 per brick a stack of 20 adds 2 to the distance. At 0.05 per hit point a weapon of
        // 40 adds 2 as well.
        params["_cameraData"]["_amountZoomPerBrick"] = 0.1;
        params["_cameraData"]["_amountZoomPerWeaponHP"] = 0.05;
        WriteAsset("_Game Setting/GameParameters", params);
        OrvanGames::InstallObjects();
    }
    void TearDown() override {
        // The generators are locals of the test body and are gone by now, so the global pointer is
        // cleared before anything else can draw from it.
        engine::Random::SetGlobal(nullptr);
        DataTest::TearDown();
    }
    // A failed expectation does not stop the test, so null is passed on and the caller has to deal
    // with it.
    GameplayCameraSystem* Build() {
        auto* go = engine::Resources::Instantiate(OrvanGames::kGameplayCameraTemplate);
        EXPECT_NE(go, nullptr);
        return go ? go->GetComponent<GameplayCameraSystem>() : nullptr;
    }
    engine::Transform* Target(const char* name) { return &engine::GameObject::Create(name)->GetTransform(); }
};

TEST_F(GameplayCameraTest, ZoomEasesTowardTheStackAndStopsWritingOnceSettled) {
    auto* cam = Build();
    ASSERT_NE(cam, nullptr);
    ASSERT_EQ(GameplayCameraSystem::Instance(), cam);
    ASSERT_NE(engine::render::Camera::Main(), nullptr) << "the rig's camera is the one the scene draws through";
    float min = cam->MinCameraDistance();
    cam->UpdateCameraBasedOnBrickAmount(20);
    EXPECT_FLOAT_EQ(cam->TargetDistance(), min + 2.f);

    Frames(1, 0.1f);  // closes 0.1 x 2.5 of the gap
    // The gap is 2 and a quarter of it is closed, which gives 0.5. The rig's own value and the
    // virtual camera's must agree.
    EXPECT_NEAR(cam->CurrentDistance(), min + 0.5f, 1e-4f);
    EXPECT_NEAR(cam->_playerCamera->CameraDistance(), min + 0.5f, 1e-4f);

    // Each frame leaves three quarters of the gap, so after 200 frames what remains is far below
    // the tolerance.
    Frames(200, 0.1f);
    EXPECT_NEAR(cam->_playerCamera->CameraDistance(), min + 2.f, 1e-4f);
    cam->_playerCamera->SetCameraDistance(3.f);  // nobody writes a settled zoom
    Frames(3, 0.1f);
    EXPECT_FLOAT_EQ(cam->_playerCamera->CameraDistance(), 3.f);

    // The weapon's zoom replaces the one for the stack: 40 x 0.05 + 5 puts the target 7 above the
    // minimum.
    cam->UpdateCameraBasedOnWeaponHP(40, 5.f);
    EXPECT_FLOAT_EQ(cam->TargetDistance(), min + 40 * 0.05f + 5.f);
}

TEST_F(GameplayCameraTest, ZoomSlowsWithGameTime) {
    auto* cam = Build();
    float min = cam->MinCameraDistance();
    cam->UpdateCameraBasedOnBrickAmount(20);
    // The hold is kept in a local so that it lasts through the frames below. The zoom target is 2
    // away, yet the distance must not move while game time stands still.
    auto pause = engine::TimeScaleArbiter::HoldPause("test");
    Frames(5, 0.1f);
    EXPECT_FLOAT_EQ(cam->CurrentDistance(), min);
}

struct SlowMotionCase {
    const char* name;
    bool second;        // a second slow motion 0.1 s after the first
    bool pauseHeld;     // a screen holds a pause throughout
    float checkAt;      // real seconds after the first call
    float factor;       // expected arbiter factor then
    float scale;        // expected time scale then
    // How many times each call's end callback has run by the time of the check.
    int firstEnds, secondEnds;
};

class SlowMotionTable : public GameplayCameraTest, public ::testing::WithParamInterface<SlowMotionCase> {};

// Starts one or two slow motions, steps to the case's moment and compares the shared clock and
// both callbacks.
TEST_P(SlowMotionTable, RestoresOnlyWhatItSetAndOnlyForTheNewest) {
    const auto& c = GetParam();
    auto* cam = Build();
    // Declared outside the `if`, so the pause is held until the test ends and not just for that
    // statement.
    engine::TimePause pause;
    if (c.pauseHeld) pause = engine::TimeScaleArbiter::HoldPause("screen");
    int firstEnds = 0, secondEnds = 0;
    cam->SetTimeScale(0.2f, 0.3f, [&] { ++firstEnds; });
    // The fixed step shrinks with the time scale: 0.2 x 0.02 s is 0.004 s.
    EXPECT_FLOAT_EQ(engine::Time::FixedDeltaTime(), 0.2f * 0.02f);
    Frames(1, 0.1f);
    if (c.second) cam->SetTimeScale(0.5f, 0.5f, [&] { ++secondEnds; });
    // `checkAt` counts from the first call, and 0.1 s, or two of these frames, has already gone.
    // For 0.45 s that is 9 - 2 = 7 frames; the added half rounds to the nearest frame, so float
    // error cannot drop one.
    int frames = static_cast<int>(c.checkAt / 0.05f + 0.5f) - 2;
    Frames(frames, 0.05f);
    EXPECT_FLOAT_EQ(engine::TimeScaleArbiter::Factor(), c.factor) << c.name;
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), c.scale) << c.name;
    EXPECT_EQ(firstEnds, c.firstEnds) << c.name;
    EXPECT_EQ(secondEnds, c.secondEnds) << c.name;
}

// The first slow motion lasts 0.3 real seconds. The second starts at 0.1 s and lasts 0.5 s, so it
// ends at 0.6 s. At 0.45 s the first one's time is up, but the second still holds 0.5 and the
// first one's callback does not run. Under a pause the factor returns to 1 while the time scale
// stays 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, SlowMotionTable,
    ::testing::Values(SlowMotionCase{"single, running", false, false, 0.2f, 0.2f, 0.2f, 0, 0},
                      SlowMotionCase{"single, ended", false, false, 0.45f, 1.f, 1.f, 1, 0},
                      SlowMotionCase{"second keeps its own scale past the first's end", true, false, 0.45f, 0.5f, 0.5f, 0, 0},
                      SlowMotionCase{"second ends alone", true, false, 0.75f, 1.f, 1.f, 0, 1},
                      SlowMotionCase{"ending under a pause keeps the pause", false, true, 0.45f, 1.f, 0.f, 1, 0}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(GameplayCameraTest, SlowMotionRestoresTheFixedStepAndSurvivesNoScreen) {
    auto* cam = Build();
    // A step other than the normal one shows what the end puts back: the rig's own constant, not
    // the value it found.
    engine::Time::SetFixedDeltaTime(0.01f);
    cam->SetTimeScale(0.3f, 0.2f);
    Frames(5, 0.1f);
    EXPECT_FLOAT_EQ(engine::Time::FixedDeltaTime(), GameplayCameraSystem::kNormalFixedStep);

    // The scene closing mid slow motion leaves the next screen at normal speed.
    cam->SetTimeScale(0.2f, 5.f);
    // Just begun, the 5 s slow motion cannot have run out after one frame, so the normal speed
    // found below comes from the rig's destruction.
    engine::Destroy(&cam->GetGameObject(), 0.f);
    Frames(1, 0.1f);
    EXPECT_FLOAT_EQ(engine::TimeScaleArbiter::Factor(), 1.f);
    EXPECT_FLOAT_EQ(engine::Time::FixedDeltaTime(), GameplayCameraSystem::kNormalFixedStep);
    EXPECT_EQ(GameplayCameraSystem::Instance(), nullptr);
}

TEST_F(GameplayCameraTest, ShotsTakeTheirDistanceFromThePlayerCamera) {
    auto* cam = Build();
    auto* egg = Target("Egg");
    float chestStart = cam->_playerChestCamera->CameraDistance();
    EXPECT_FALSE(cam->_playerChestCamera->GetGameObject().ActiveSelf());
    // One call adds 12 x 0.35 = 4.2 to the chest camera's distance, so the two calls add 8.4 to
    // where it started.
    cam->ToggleChestCamera(egg, 12 * 0.35f);
    cam->ToggleChestCamera(egg, 12 * 0.35f);  // grows on every call, never reset
    EXPECT_TRUE(cam->_playerChestCamera->GetGameObject().ActiveSelf());
    EXPECT_NEAR(cam->_playerChestCamera->CameraDistance(), chestStart + 2 * 12 * 0.35f, 1e-4f);
    EXPECT_EQ(cam->_playerChestCamera->Follow(), egg);
    // A null target is the way to switch this shot off.
    cam->ToggleChestCamera(nullptr, 0);
    EXPECT_FALSE(cam->_playerChestCamera->GetGameObject().ActiveSelf());

    cam->ToggleTutorialCam(true, egg);
    EXPECT_FLOAT_EQ(cam->_tutorialCamera->CameraDistance(), cam->CurrentDistance() - 3.f);
    EXPECT_TRUE(cam->_tutorialCamera->GetGameObject().ActiveSelf());
}

TEST_F(GameplayCameraTest, EndOfFightTurnsToThePlayerAfterTheSlowMotionUnlessCancelled) {
    auto* cam = Build();
    auto* victim = Target("Victim");
    auto* player = Target("PlayerFighter");
    // The final shot starts on the victim, 5 nearer than the player camera, with time slowed to
    // 0.3.
    cam->ToggleEndFightCam(victim, player);
    EXPECT_FLOAT_EQ(engine::TimeScaleArbiter::Factor(), 0.3f);
    EXPECT_FLOAT_EQ(cam->_finalCamZoom->CameraDistance(), cam->CurrentDistance() - 5.f);
    EXPECT_EQ(cam->_finalCamZoom->Follow(), victim);
    // 0.6 s is enough for the slow motion to end, and its end is what moves the shot to the
    // player.
    Frames(6, 0.1f);
    EXPECT_EQ(cam->_finalCamZoom->Follow(), player);

    cam->ToggleEndFightCam(victim, player);
    // The new slow motion takes the place of the running one, and the pending turn is dropped with
    // it. A full second later the shot still follows the victim.
    cam->SetTimeScale(0.2f, 0.3f);  // cancels the turn to the player
    Frames(10, 0.1f);
    EXPECT_EQ(cam->_finalCamZoom->Follow(), victim);
    EXPECT_FLOAT_EQ(engine::TimeScaleArbiter::Factor(), 1.f);
}

// A generator whose first draw of 0..4 gives `want`.
std::uint64_t SeedDrawing(int want) {
    // Every seed gets a fresh generator, so building another one from the returned seed repeats
    // the draw. The upper bound of the range is exclusive and the search has no limit, so `want`
    // must lie in 0 to 4.
    for (std::uint64_t s = 1;; ++s) {
        engine::Random r(s);
        if (r.Range(0, 5) == want) return s;
    }
}

TEST_F(GameplayCameraTest, KnockDownSlowMotionOnADrawOfZeroOnly) {
    auto* cam = Build();
    // Installed after the rig is built, so the effect's draw is the first one taken from it. The
    // generator must outlive its use, as the global setting only points to it.
    engine::Random zero(SeedDrawing(0));
    engine::Random::SetGlobal(&zero);
    cam->DoHitTargetSlomoEffect({});
    EXPECT_TRUE(cam->_camZoomFeedBack->IsPlaying());
    EXPECT_FLOAT_EQ(engine::TimeScaleArbiter::Factor(), 0.2f);
    // 0.4 s outlasts the slow motion, so the second draw starts from normal speed.
    Frames(4, 0.1f);
    EXPECT_FLOAT_EQ(engine::TimeScaleArbiter::Factor(), 1.f);

    engine::Random other(SeedDrawing(3));
    engine::Random::SetGlobal(&other);
    cam->DoHitTargetSlomoEffect({});
    // A draw of 3 must start nothing at all, which the factor alone would not tell from a slow
    // motion that has already ended.
    EXPECT_FALSE(cam->IsSlowMotionRunning());
    EXPECT_FLOAT_EQ(engine::TimeScaleArbiter::Factor(), 1.f);
}

TEST_F(GameplayCameraTest, CollectFollowsTheStickmanAndZoomsWithItsStack) {
    auto* cam = Build();
    auto* body = engine::Resources::Instantiate("Prefabs/Stickman/Character_0");
    ASSERT_NE(body, nullptr);
    auto* stickman = body->GetComponent<OrvanGames::StickmanController>();
    ASSERT_NE(stickman, nullptr);
    ASSERT_NE(stickman->Inventory(), nullptr);
    testsupport::LogCapture log;
    cam->SetUpCameraCollect(*stickman);
    // The text is matched letter for letter as the rig logs it, so a change of spelling there has
    // to be made here too.
    EXPECT_TRUE(log.Contains("Set Caemra target "));
    EXPECT_EQ(cam->_playerCamera->Follow(), &body->GetTransform());
    // Raising the stack's event by hand tests the subscription without moving 20 bricks.
    stickman->Inventory()->OnNumberOfBrickUpdate(20);
    EXPECT_FLOAT_EQ(cam->TargetDistance(), cam->MinCameraDistance() + 2.f);

    // A second set-up listens to the new body only.
    auto* other = engine::Resources::Instantiate("Prefabs/Stickman/Character_1");
    cam->SetUpCameraCollect(*other->GetComponent<OrvanGames::StickmanController>());
    // If the rig still listened to the first body, 50 bricks would put the target 5 above the
    // minimum instead of 2.
    stickman->Inventory()->OnNumberOfBrickUpdate(50);
    EXPECT_FLOAT_EQ(cam->TargetDistance(), cam->MinCameraDistance() + 2.f);
}

}  // namespace
