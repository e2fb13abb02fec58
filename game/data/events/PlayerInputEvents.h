#pragma once
// Input events broadcast on the engine's event bus for listeners that want
// them; the payload is whatever the raiser boxed (a Vec2 for OnMoveVector2).
#include <any>
#include <cstdint>

namespace OrvanGames {

struct PlayerInputEvents {
    enum class InputEventType : std::int32_t {
        OnInputActionTriggered = 0,
        OnMoveVector2 = 1,
        OnJump = 2,
    };

    InputEventType eventType = InputEventType::OnInputActionTriggered;
    std::any data;

    /// The last input event raised.
    static PlayerInputEvents e;

    static void TriggerInputEvent(InputEventType evenType, std::any data = {});
};

}  // namespace OrvanGames
