/*
 * Publishes the joystick's vector as an input event and, separately, places and fades the ring and
 * knob graphics from the joystick's state.
 */
#include "stickmen/brain/JoystickController.h"

#include "data/events/PlayerInputEvents.h"
#include "engine/core/Screen.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace OrvanGames {

void JoystickController::SendJoyStickSignal() {
    // With no joystick a zero vector still goes out, so listeners are not left with an old
    // direction.
    _inputValue = _joyStick ? _joyStick->Direction() : engine::Vec2(0.f);
    PlayerInputEvents::TriggerInputEvent(PlayerInputEvents::InputEventType::OnMoveVector2, _inputValue);
}

void JoystickView::LateUpdate() {
    auto* base = dynamic_cast<engine::ui::RectTransform*>(_base.Get());
    auto* knob = dynamic_cast<engine::ui::RectTransform*>(_knob.Get());
    if (!_joyStick || !base || !knob) return;
    const float h = static_cast<float>(engine::Screen::Height());
    const float w = static_cast<float>(engine::Screen::Width());
    const bool dragging = _joyStick->IsDragging();
    // Screen points (top-left, y down) to canvas pixels (bottom-left, y up).
    auto toCanvas = [h](engine::Vec2 p) { return engine::Vec2(p.x, h - p.y); };
    // On a 1000 by 2000 screen the default anchor gives (500, 1600) from the top, which toCanvas
    // turns into (500, 400) from the bottom.
    const engine::Vec2 rest(restAnchor.x * w, restAnchor.y * h);
    const engine::Vec2 origin = dragging ? _joyStick->Origin() : rest;
    // The keys deflect the resting knob as a thumb would.
    const engine::Vec2 handle =
        dragging ? _joyStick->HandlePosition()
                 : rest + engine::Vec2(_joyStick->Horizontal(), -_joyStick->Vertical()) * _joyStick->radius;
    base->SetAnchoredPosition(toCanvas(origin));
    knob->SetAnchoredPosition(toCanvas(handle));
    // Keys give a direction without a drag, so they brighten the graphics too.
    const bool active = dragging || glm::length(_joyStick->Direction()) > 0.f;
    for (engine::ui::RectTransform* rt : {base, knob})
        if (auto* g = rt->GetGameObject().GetComponent<engine::ui::Graphic>()) g->SetAlpha(active ? 0.9f : idleAlpha);
}

}  // namespace OrvanGames
