#pragma once
// Publishes the on-screen joystick's vector on the event bus every frame
// (PlayerInputEvents, OnMoveVector2 with a Vec2), released or not.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/input/Joystick.h"

namespace OrvanGames {

class JoystickController : public engine::Component {
public:
    engine::Handle<engine::input::Joystick> _joyStick;

    void Update() override { SendJoyStickSignal(); }
    void SendJoyStickSignal();
    const engine::Vec2& InputValue() const { return _inputValue; }
    void OnCloned(const engine::CloneMap& map) override { map.Remap(_joyStick); }

private:
    engine::Vec2 _inputValue{0.f};
};

/// Draws the floating joystick: a ring where the thumb went down (a resting
/// spot low on the screen while no thumb is down) and a knob at the thumb,
/// both in screen pixels of the canvas it sits on.
class JoystickView : public engine::Component {
public:
    engine::Handle<engine::input::Joystick> _joyStick;
    engine::Handle<engine::Component> _base;  // RectTransform of the ring
    engine::Handle<engine::Component> _knob;  // RectTransform of the knob
    /// Where the ring rests, as a fraction of the screen (0, 0 top-left).
    engine::Vec2 restAnchor{0.5f, 0.8f};
    float idleAlpha = 0.55f;

    void LateUpdate() override;
    void OnCloned(const engine::CloneMap& map) override {
        map.Remap(_joyStick);
        map.Remap(_base);
        map.Remap(_knob);
    }
};

}  // namespace OrvanGames
