/*
 * Checks how a camera maps points between world, screen and viewport, and which camera counts as
 * the main one. The fixture fixes the screen at 540 by 960, so expected pixels can be worked out
 * by hand, with the centre at (270, 480) and y growing downwards. Each test creates its own
 * cameras while the fixture's Engine is alive.
 */
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/render/Render.h"

using namespace engine;

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override { Screen::SetSize(540, 960); }
    Engine eng;
};

TEST_F(CameraTest, WorldAndScreenRoundTrip) {
    auto* go = GameObject::Create("Cam");
    auto* cam = go->AddComponent<engine::render::Camera>();
    go->GetTransform().SetPosition({0, 10, -10});
    go->GetTransform().LookAt({0, 0, 0});

    Vec3 centre = cam->WorldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(centre.x, 270.f, 0.5f);
    EXPECT_NEAR(centre.y, 480.f, 0.5f);
    // Screen z is the distance ahead of the camera: from (0, 10, -10) to the origin it is the root
    // of 100 + 100, about 14.14.
    EXPECT_NEAR(centre.z, std::sqrt(200.f), 1e-3f);
    EXPECT_GT(cam->WorldToScreenPoint({3, 0, 0}).x, 270.f) << "+X is to the right of a camera looking along +Z";
    EXPECT_LT(cam->WorldToScreenPoint({0, 0, 3}).y, 480.f) << "farther ahead is higher on screen";

    const Vec3 points[] = {{2, 0.5f, 1}, {-4, 0, 3}, {0, 3, -2}, {5, 1, 8}};
    for (auto& p : points) {
        Vec3 s = cam->WorldToScreenPoint(p);
        Vec3 back = cam->ScreenToWorldPoint(s);
        EXPECT_NEAR(glm::length(back - p), 0.f, 1e-3f);
        engine::render::Ray r = cam->ScreenPointToRay({s.x, s.y});
        // Projects the point onto the ray, which is right only if direction has unit length.
        Vec3 closest = r.origin + r.direction * glm::dot(p - r.origin, r.direction);
        EXPECT_NEAR(glm::length(closest - p), 0.f, 1e-3f);
    }
}

TEST_F(CameraTest, ViewportRectShiftsScreenPoints) {
    auto* go = GameObject::Create("Cam");
    auto* cam = go->AddComponent<engine::render::Camera>();
    // The right half and top half of the screen: its centre is x = 405, y = 240, while viewport
    // coordinates stay relative to the rect.
    cam->rect = {0.5f, 0, 0.5f, 0.5f};
    Vec3 s = cam->WorldToScreenPoint({0, 0, 5});
    EXPECT_NEAR(s.x, 540 * 0.75f, 0.5f);
    EXPECT_NEAR(s.y, 960 * 0.25f, 0.5f);
    Vec3 vp = cam->WorldToViewportPoint({0, 0, 5});
    EXPECT_NEAR(vp.x, 0.5f, 1e-4f);
    EXPECT_NEAR(vp.y, 0.5f, 1e-4f);
}

TEST_F(CameraTest, MainPrefersTheTaggedCameraAndForgetsDisabledOnes) {
    auto* a = GameObject::Create("A")->AddComponent<engine::render::Camera>();
    auto* bgo = GameObject::Create("B");
    auto* b = bgo->AddComponent<engine::render::Camera>();
    EXPECT_EQ(engine::render::Camera::Main(), a);
    bgo->SetTag("MainCamera");
    EXPECT_EQ(engine::render::Camera::Main(), b);
    bgo->SetActive(false);
    EXPECT_EQ(engine::render::Camera::Main(), a);
    a->SetEnabled(false);
    EXPECT_EQ(engine::render::Camera::Main(), nullptr);
}
