// The joystick's vector on the event bus each frame, the on-screen joystick
// the player-brain template carries, and the head turning toward a stickman.
#include <any>

#include "engine/anim/LookAtAnimator.h"
#include "engine/ui/RectTransform.h"
#include "game/stickmen/brain/BrainFixture.h"
#include "stickmen/brain/AutoLookController.h"
#include "stickmen/brain/JoystickController.h"

namespace braintest {
namespace {

using engine::input::Input;
using engine::input::Key;

// Pins one event per frame even at rest, so a listener learns of the release from a zero vector
// rather than from silence.
TEST_F(BrainTest, JoystickVectorGoesOutEveryFrameAlsoWhenReleased) {
    auto* brain = MakeBrain("Player_Brain", {0, 0, 0});
    auto* signal = brain->GetGameObject().GetComponentInChildren<JoystickController>();
    ASSERT_NE(signal, nullptr);
    std::vector<engine::Vec2> vectors;
    // The payload is a std::any, and the cast throws if it holds another type than Vec2. The
    // listener captures a local vector, so it is unregistered before the test ends.
    auto token = engine::EventBus::Register<PlayerInputEvents>([&](const PlayerInputEvents& e) {
        if (e.eventType == PlayerInputEvents::InputEventType::OnMoveVector2)
            vectors.push_back(std::any_cast<engine::Vec2>(e.data));
    });
    struct Case {
        Key key;
        bool down;
        engine::Vec2 expected;
    };
    // Keys stay down between rows unless a row releases them. Left is pressed with Up still held,
    // and the diagonal is normalized to (-0.7071, 0.7071) rather than (-1, 1). The first row
    // presses nothing.
    const std::vector<Case> cases = {
        {Key::Unknown, false, {0, 0}}, {Key::D, true, {1, 0}}, {Key::D, false, {0, 0}},
        {Key::Up, true, {0, 1}},       {Key::Left, true, {-0.7071f, 0.7071f}},
    };
    for (const auto& c : cases) {
        if (c.key != Key::Unknown) Input::InjectKey(c.key, c.down);
        vectors.clear();
        Frames(4, 0.05f);
        // Exactly one per frame; it also guards back() against an empty vector.
        ASSERT_EQ(vectors.size(), 4u);
        EXPECT_NEAR(vectors.back().x, c.expected.x, 1e-3f);
        EXPECT_NEAR(vectors.back().y, c.expected.y, 1e-3f);
        EXPECT_EQ(signal->InputValue(), vectors.back());
    }
    engine::EventBus::Unregister<PlayerInputEvents>(token);
}

TEST_F(BrainTest, ThumbSteersTheBodyAndTheDrawnKnobFollowsIt) {
    // The pixel positions below hold only for this screen size.
    engine::Screen::SetSize(540, 960);
    auto* brain = MakeBrain("Player_Brain", {0, 0, 0});
    brain->StartCollect();
    auto* view = brain->GetGameObject().GetComponentInChildren<JoystickView>();
    ASSERT_NE(view, nullptr);
    // Pressed and then moved in separate frames, so the pad is placed at the first touch and the
    // knob is pulled from there.
    Input::InjectPointer(true, {270, 760});
    Frames(1, 0.05f);
    Input::InjectPointerMove({270 + 90, 760});  // full deflection to the right
    Frames(1, 0.05f);
    EXPECT_NEAR(brain->ControlValue().x, 1.f, 1e-4f);
    auto* base = dynamic_cast<engine::ui::RectTransform*>(view->_base.Get());
    auto* knob = dynamic_cast<engine::ui::RectTransform*>(view->_knob.Get());
    // The pointer's y counts from the top and the anchored position from the bottom, so 760
    // becomes 960 - 760 = 200.
    EXPECT_EQ(base->AnchoredPosition(), engine::Vec2(270, 960 - 760));
    EXPECT_EQ(knob->AnchoredPosition(), engine::Vec2(360, 960 - 760));
    Run(1.f);
    // The body spawns at x 2, so this asks for more than 0.5 of movement to the right.
    EXPECT_GT(brain->Character()->GetTransform().Position().x, 2.5f);
    Input::InjectPointer(false, {360, 760});
    Frames(2, 0.05f);
    EXPECT_EQ(brain->ControlValue(), Vec3(0.f));
    // Released, the pad rests low in the middle of the screen.
    EXPECT_NEAR(glm::distance(base->AnchoredPosition(), engine::Vec2(270, 960 * (1 - view->restAnchor.y))), 0, 1e-3f);
}

// Calls the trigger methods by hand, so the outcome depends on layer and distance and not on the
// size of a collider.
TEST_F(BrainTest, HeadLooksOnlyAtStickmenFartherThanTwo) {
    auto* self = GameObject::Create("Self");
    auto* look = GameObject::Create("Head", &self->GetTransform())->AddComponent<engine::anim::LookAtAnimator>();
    auto* auto_ = self->AddComponent<AutoLookController>();
    // The controller finds the animator on its child only once it has had a frame.
    Frames(1, 0.05f);
    ASSERT_EQ(auto_->_lookAnimator.Get(), look);
    auto other = [](const char* name, const Vec3& at, int layer) {
        auto* go = GameObject::Create(name);
        go->SetLayer(layer);
        go->GetTransform().SetPosition(at);
        return go->AddComponent<engine::physics::SphereCollider>();
    };
    auto* far = other("Far", {3, 0, 0}, GameConsts::STICKMAN_LAYER);
    auto* near = other("Near", {1.5f, 0, 0}, GameConsts::STICKMAN_LAYER);
    // Far enough away at 4, so only its layer can rule it out.
    auto* brick = other("Brick", {4, 0, 0}, GameConsts::BRICK_lAYER);
    auto_->OnTriggerEnter(*far);
    EXPECT_EQ(look->Target(), &far->GetTransform());
    auto_->OnTriggerEnter(*near);
    auto_->OnTriggerEnter(*brick);
    // Neither the stickman at 1.5 nor the brick takes over the target.
    EXPECT_EQ(look->Target(), &far->GetTransform());
    auto_->OnTriggerExit(*far);
    // Leaving the trigger doesn't clear the target; the head keeps following the last stickman
    // accepted.
    EXPECT_EQ(look->Target(), &far->GetTransform());
}

}  // namespace
}  // namespace braintest
