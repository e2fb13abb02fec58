/*
 * Feeds synthetic pointer and key events to the engine and checks what game code would read from
 * them, both directly and through an on-screen joystick. Injected events are queued, and a frame
 * has to run before the queries show them, so the tests go inject, step, check. Pressed and
 * released edges belong to the frame that took them in, while held state carries on. The input
 * state lives outside the fixture, which therefore resets it before and after a test.
 */
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/input/Joystick.h"

using namespace engine;
using namespace engine::input;

class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::Reset();
        eng.AddSystem(&sys);
    }
    void TearDown() override {
        // The engine was handed a pointer to sys, and sys is destroyed before eng because it is
        // declared after it. Removing it here means eng does not outlive a system it still has
        // registered.
        eng.RemoveSystem(&sys);
        Input::Reset();
    }
    void Frame() { eng.Step(1.f / 60); }
    Engine eng;
    InputSystem sys;
};

TEST_F(InputTest, PointerEdgesLastExactlyOneFrame) {
    Input::InjectPointer(true, {10, 20});
    EXPECT_FALSE(Input::PointerHeld()) << "queued events wait for the next frame";
    Frame();
    EXPECT_TRUE(Input::PointerDown());
    EXPECT_TRUE(Input::PointerHeld());
    EXPECT_EQ(Input::PointerPosition(), Vec2(10, 20));
    Input::InjectPointerMove({30, 25});
    Frame();
    EXPECT_FALSE(Input::PointerDown());
    EXPECT_TRUE(Input::PointerHeld());
    // The delta is the move since the previous frame's position: (30, 25) less (10, 20).
    EXPECT_EQ(Input::PointerDelta(), Vec2(20, 5));
    Input::InjectPointer(false, {30, 25});
    Frame();
    EXPECT_TRUE(Input::PointerUp());
    EXPECT_FALSE(Input::PointerHeld());
    Frame();
    EXPECT_FALSE(Input::PointerUp());

    // A click inside one frame still shows both edges.
    Input::InjectPointer(true, {1, 1});
    Input::InjectPointer(false, {1, 1});
    Frame();
    EXPECT_TRUE(Input::PointerDown());
    EXPECT_TRUE(Input::PointerUp());
    EXPECT_FALSE(Input::PointerHeld());
    // A second "down" while held is not a new press.
    Input::InjectPointer(true, {1, 1});
    Frame();
    Input::InjectPointer(true, {2, 2});
    Frame();
    EXPECT_FALSE(Input::PointerDown());
}

TEST_F(InputTest, KeysReportDownHeldAndUp) {
    Input::InjectKey(Key::Escape, true);
    Frame();
    EXPECT_TRUE(Input::KeyDown(Key::Escape));
    EXPECT_TRUE(Input::KeyHeld(Key::Escape));
    EXPECT_FALSE(Input::KeyDown(Key::R));
    Input::InjectKey(Key::Escape, true);  // auto-repeat
    Frame();
    EXPECT_FALSE(Input::KeyDown(Key::Escape));
    Input::InjectKey(Key::Escape, false);
    Frame();
    EXPECT_TRUE(Input::KeyUp(Key::Escape));
    EXPECT_FALSE(Input::KeyHeld(Key::Escape));
    Input::InjectKey(Key::Unknown, true);
    Input::InjectKey(static_cast<Key>(9999), true);  // out of range: ignored, no crash
    Frame();
    EXPECT_FALSE(Input::KeyDown(Key::Unknown));
}

TEST_F(InputTest, FloatingJoystickReadsTheThumbFromWhereItWentDown) {
    auto* joy = GameObject::Create("Joystick")->AddComponent<Joystick>();
    joy->radius = 100;
    struct Step {
        const char* what;
        std::function<void()> inject;
        Vec2 axes;
        bool dragging;
    };
    // The rows run in order on one joystick and build on each other's state. The press at (300,
    // 500) becomes the origin, and the axes are the offset over the radius with y flipped, as
    // screen y grows downward: (350, 500) gives 50 / 100 = 0.5, and (400, 600) gives (100, 100),
    // cut to length 1. In the last row the Left key is still held.
    const Step steps[] = {
        {"thumb down anywhere", [] { Input::InjectPointer(true, {300, 500}); }, {0, 0}, true},
        {"half right", [] { Input::InjectPointerMove({350, 500}); }, {0.5f, 0}, true},
        {"up is positive", [] { Input::InjectPointerMove({300, 400}); }, {0, 1}, true},
        {"beyond the radius clamps", [] { Input::InjectPointerMove({600, 500}); }, {1, 0}, true},
        {"diagonal keeps length 1", [] { Input::InjectPointerMove({400, 600}); }, {0.7071f, -0.7071f}, true},
        {"release centres it", [] { Input::InjectPointer(false, {400, 600}); }, {0, 0}, false},
        {"WASD while no thumb", [] { Input::InjectKey(Key::W, true); Input::InjectKey(Key::D, true); }, {0.7071f, 0.7071f}, false},
        {"arrow keys too", [] { Input::InjectKey(Key::W, false); Input::InjectKey(Key::D, false); Input::InjectKey(Key::Left, true); }, {-1, 0}, false},
        {"the thumb wins over keys", [] { Input::InjectPointer(true, {100, 100}); Input::InjectPointerMove({100, 150}); }, {0, -0.5f}, true},
    };
    for (auto& s : steps) {
        SCOPED_TRACE(s.what);
        s.inject();
        Frame();
        EXPECT_NEAR(joy->Horizontal(), s.axes.x, 1e-3f);
        EXPECT_NEAR(joy->Vertical(), s.axes.y, 1e-3f);
        EXPECT_EQ(joy->IsDragging(), s.dragging);
    }
    // The origin is where the last press landed, not (100, 150) where the thumb is now.
    EXPECT_EQ(joy->Origin(), Vec2(100, 100));
    joy->SetEnabled(false);
    // No frame runs after disabling, so the stick must read zero at once, although thumb and key
    // are still down.
    EXPECT_EQ(joy->Direction(), Vec2(0, 0));
}

TEST_F(InputTest, JoystickIsFreshDuringTheFixedStepsOfTheSameFrame) {
    struct Reader : Component {
        Joystick* joy = nullptr;
        // Starts outside the -1 to 1 range of an axis, so a FixedUpdate that did not run cannot
        // pass for a reading.
        float seen = -2;
        void FixedUpdate() override { seen = joy->Horizontal(); }
    };
    auto* go = GameObject::Create("Player");
    auto* joy = go->AddComponent<Joystick>();
    auto* r = go->AddComponent<Reader>();
    r->joy = joy;
    Frame();
    Input::InjectPointer(true, {100, 100});
    Input::InjectPointerMove({220, 100});
    eng.Step(0.02f);
    EXPECT_FLOAT_EQ(r->seen, 1.f);
}

TEST_F(InputTest, JoystickAreaAndDeadZoneAndFedByTheUi) {
    auto* joy = GameObject::Create("Joystick")->AddComponent<Joystick>();
    joy->areaX = 0;
    // The area covers y from 480 to 960, so a press at y 100 misses it and one at y 600 starts a
    // drag.
    joy->areaY = 480;
    joy->areaWidth = 540;
    joy->areaHeight = 480;
    joy->deadZone = 0.2f;
    Input::InjectPointer(true, {100, 100});  // above the area
    Input::InjectPointerMove({200, 100});
    Frame();
    EXPECT_FALSE(joy->IsDragging());
    Input::InjectPointer(false, {200, 100});
    Input::InjectPointer(true, {100, 600});
    Input::InjectPointerMove({110, 600});
    Frame();
    EXPECT_TRUE(joy->IsDragging());
    EXPECT_EQ(joy->Horizontal(), 0.f) << "inside the dead zone";

    joy->SetReadsPointer(false);
    joy->EndDrag();
    // The caller now supplies the drag. The start point (0, 0) lies outside the area set above,
    // which limits pointer presses but not this call.
    joy->BeginDrag({0, 0});
    joy->Drag({-60, 0});
    EXPECT_NEAR(joy->Horizontal(), -0.5f, 1e-4f);
    Frame();  // the pointer no longer moves it
    EXPECT_NEAR(joy->Horizontal(), -0.5f, 1e-4f);
}
