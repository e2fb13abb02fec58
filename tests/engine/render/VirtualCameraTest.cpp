/*
 * Checks how virtual cameras steer the one real camera: which shot is chosen, how it follows a
 * target, how a cut blends, and how shakes and zoom punches die away. The fixture puts a Camera
 * and a CameraBrain on one object, and the tests add shots with MakeVcam. Nothing reaches the real
 * camera until the engine steps, so a test changes something, calls Frame and then reads cam and
 * brain. Steps have a fixed length of 1/60 s, so durations can be counted in frames.
 */
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/render/Render.h"

using namespace engine;

class VirtualCameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The camera effects are state outside the fixture, so what an earlier test left has to be
        // cleared first.
        render::ResetCameraEffects();
        eng.AddSystem(&rs);
        auto* camGo = GameObject::Create("Main Camera");
        cam = camGo->AddComponent<engine::render::Camera>();
        brain = camGo->AddComponent<engine::render::CameraBrain>();
        // With no blend time a change of shot is complete after one Frame, which lets tests
        // compare positions at once. The blend test sets its own time.
        brain->blendTime = 0;
    }
    // rs is declared after eng and so is destroyed first. Without this call the engine would still
    // hold a pointer to it.
    void TearDown() override { eng.RemoveSystem(&rs); }

    engine::render::VirtualCamera* MakeVcam(const char* name, int priority, Vec3 pos, float fov = 60) {
        auto* go = GameObject::Create(name);
        go->GetTransform().SetPosition(pos);
        go->GetTransform().SetEulerAngles({45, 0, 0});  // looking down and ahead
        auto* v = go->AddComponent<engine::render::VirtualCamera>();
        v->priority = priority;
        v->fieldOfView = fov;
        return v;
    }
    void Frame() { eng.Step(1.f / 60); }
    Vec3 CamPos() const { return cam->GetTransform().Position(); }

    Engine eng;
    render::RenderSystem rs;
    engine::render::Camera* cam = nullptr;
    engine::render::CameraBrain* brain = nullptr;
};

TEST_F(VirtualCameraTest, HighestPriorityLiveCameraDrivesTheRealOne) {
    // The two shots differ in position and in field of view, so the real camera's values show
    // which one drives it.
    auto* low = MakeVcam("Low", 10, {0, 5, 0}, 50);
    auto* high = MakeVcam("High", 20, {10, 5, 0}, 40);
    struct Step {
        const char* what;
        std::function<void()> change;
        engine::render::VirtualCamera* expected;
    };
    // The steps build on each other and cannot be reordered. The priorities go from 10 and 20 to
    // 30 and 20, then low is switched off, then high too, which leaves no live shot.
    const Step steps[] = {
        {"start", [] {}, high},
        {"low raised above", [&] { low->priority = 30; }, low},
        {"top switched off", [&] { low->GetGameObject().SetActive(false); }, high},
        {"top component disabled", [&] { high->SetEnabled(false); }, nullptr},
        {"both back, equal: the one activated last wins",
         [&] {
             // Both end at 20, so priority cannot decide. low is activated after high is enabled,
             // which makes it the later one.
             low->priority = 20;
             high->SetEnabled(true);
             low->GetGameObject().SetActive(true);
         },
         low},
        {"re-activating the other makes it last", [&] {
             // Nothing but the order of activation changes here: priorities stay equal, yet the
             // winner moves from low to high.
             high->GetGameObject().SetActive(false);
             high->GetGameObject().SetActive(true);
         }, high},
    };
    Vec3 lastPos = CamPos();
    for (auto& s : steps) {
        SCOPED_TRACE(s.what);
        s.change();
        Frame();
        EXPECT_EQ(brain->ActiveVirtualCamera(), s.expected);
        if (s.expected) {
            EXPECT_NEAR(glm::length(CamPos() - s.expected->GetTransform().Position()), 0.f, 1e-4f);
            EXPECT_FLOAT_EQ(cam->fieldOfView, s.expected->fieldOfView);
        } else {
            // Compared exactly, because a camera that nobody drives must not be moved at all.
            EXPECT_EQ(CamPos(), lastPos) << "with no live shot the camera stays";
        }
        lastPos = CamPos();
    }
}

TEST_F(VirtualCameraTest, FollowsAMovingTargetAtTheFramingDistance) {
    auto* v = MakeVcam("Player", 10, {0, 0, 0});
    auto* target = GameObject::Create("Stickman");
    v->SetFollow(&target->GetTransform());
    v->SetLookAt(&target->GetTransform());
    v->SetCameraDistance(12);
    EXPECT_FLOAT_EQ(v->CameraDistance(), 12.f);
    // The points change along each axis, the height included, and the last one jumps far, yet the
    // shot has to be in place after a single frame.
    const Vec3 path[] = {{0, 0, 0}, {3, 0, 1}, {3, 0, 7}, {-5, 2, 7}};
    for (auto& p : path) {
        target->GetTransform().SetPosition(p);
        Frame();
        Vec3 fwd = cam->GetTransform().Forward();
        // Going 12 units forward from the camera must end on the target, which checks distance and
        // aim together. With a 45 degree pitch and the target at (3, 0, 7), the camera would be
        // near (3, 8.49, -1.49).
        EXPECT_NEAR(glm::length(CamPos() + fwd * 12.f - p), 0.f, 1e-3f);
        Vec3 s = cam->WorldToScreenPoint(p);
        EXPECT_NEAR(s.x, Screen::Width() * 0.5f, 0.5f);
        EXPECT_NEAR(s.y, Screen::Height() * 0.5f, 0.5f);
    }
    v->SetCameraDistance(20);
    Frame();
    EXPECT_NEAR(glm::distance(CamPos(), target->GetTransform().Position()), 20.f, 1e-3f);

    // A destroyed target leaves the shot where its transform is.
    Destroy(target);
    // Two frames, so the check does not depend on whether the destruction takes effect at once or
    // at the end of a frame.
    Frame();
    Frame();
    // The shot must report null here and not a pointer to the destroyed transform.
    EXPECT_EQ(v->Follow(), nullptr);
    EXPECT_NEAR(glm::length(CamPos() - v->GetTransform().Position()), 0.f, 1e-4f);
}

TEST_F(VirtualCameraTest, ACutBlendsAndEndsOnTheNewShot) {
    brain->blendTime = 0.5f;
    auto* a = MakeVcam("A", 10, {0, 5, 0});
    // This frame makes A the live shot. Without it there would be nothing to blend from when B
    // appears.
    Frame();
    auto* b = MakeVcam("B", 20, {10, 5, 0});
    Frame();
    EXPECT_EQ(brain->ActiveVirtualCamera(), b);
    EXPECT_TRUE(brain->IsBlending());
    // One frame into a blend of 0.5 s the camera has to be strictly between the shots at x = 0 and
    // x = 10.
    float x = CamPos().x;
    EXPECT_GT(x, 0.f);
    EXPECT_LT(x, 10.f);
    // 40 frames are 0.67 s, longer than the 0.5 s blend.
    eng.RunFrames(40, 1.f / 60);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_NEAR(CamPos().x, 10.f, 1e-4f);
    (void)a;
}

TEST_F(VirtualCameraTest, ImpulseAndZoomPunchSettleBackExactly) {
    auto* v = MakeVcam("A", 10, {0, 5, 0}, 60);
    auto* src = v->GetGameObject().AddComponent<engine::render::CameraImpulseSource>();
    auto* punch = v->GetGameObject().AddComponent<engine::render::CameraZoomPunch>();
    Frame();
    // Taken after one quiet frame, when the camera already stands on the shot but no effect is
    // running.
    const Vec3 rest = CamPos();
    src->GenerateImpulse(0.5f);
    punch->Play();
    Frame();
    Frame();
    EXPECT_GT(glm::length(CamPos() - rest), 1e-3f);
    EXPECT_LT(cam->fieldOfView, 60.f);
    EXPECT_TRUE(punch->IsPlaying());
    eng.RunFrames(30, 1.f / 60);  // both are over by now
    // Exact equality on purpose: an effect that added its offset to the stored position, frame
    // after frame, would leave a small rest behind.
    EXPECT_EQ(CamPos(), rest);
    EXPECT_FLOAT_EQ(cam->fieldOfView, 60.f);
    EXPECT_FALSE(punch->IsPlaying());
}

TEST_F(VirtualCameraTest, ZoomPunchRunsOnRealTimeDuringSlowMotion) {
    auto* v = MakeVcam("A", 10, {0, 5, 0}, 60);
    auto* punch = v->GetGameObject().AddComponent<engine::render::CameraZoomPunch>();
    punch->duration = 0.3f;
    TimeScaleArbiter::SetFactor(0.2f);
    punch->Play();
    eng.RunFrames(20, 1.f / 60);  // 0.33 s real, 0.07 s game
    // On game time only 0.07 of the 0.3 s would have passed and the punch would still be playing.
    EXPECT_FALSE(punch->IsPlaying());
    // The time scale is static and would slow down the tests that follow. A failed EXPECT does not
    // return, so this line is reached in that case too.
    TimeScaleArbiter::Reset();
}
