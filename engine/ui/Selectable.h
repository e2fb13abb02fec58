#pragma once
// Controls the player presses: buttons, toggles and sliders. A control that
// is not interactable (itself, or through a canvas group above it) still
// takes the press, so nothing beneath it reacts, but does nothing with it.
#include "engine/core/Event.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

class Selectable : public UIBehaviour {
public:
    bool interactable = true;
    /// The graphic that shows the control (tinted while pressed or disabled).
    Handle<Graphic> targetGraphic;
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    bool IsInteractable() const;
    bool IsPressed() const { return pressed_; }
    bool WantsPointer() const override { return true; }
    void OnPointerDown(const PointerEventData&) override { pressed_ = true; }
    void OnPointerUp(const PointerEventData&) override { pressed_ = false; }
    /// The tint for the current state.
    Color StateColor() const;

    void OnCloned(const CloneMap& map) override;
    void OnDisable() override { pressed_ = false; }

private:
    bool pressed_ = false;
};

class Button final : public Selectable {
public:
    /// Raised on a click (release over the button that took the press).
    Event<> onClick;
    void OnPointerClick(const PointerEventData&) override;
};

class Toggle final : public Selectable {
public:
    Event<bool> onValueChanged;
    /// Shown while the toggle is on (its object is switched on and off).
    Handle<GameObject> graphic;

    bool IsOn() const { return isOn_; }
    /// Sets the value; listeners run when it changed.
    void SetIsOn(bool on);
    /// Sets the value without running any listener.
    void SetIsOnWithoutNotify(bool on);
    void OnPointerClick(const PointerEventData&) override;
    void OnCloned(const CloneMap& map) override;

private:
    void ApplyGraphic();
    bool isOn_ = false;
};

class Slider final : public Selectable {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Event<float> onValueChanged;
    Direction direction = Direction::LeftToRight;
    /// Stretched from the start up to the value.
    Handle<RectTransform> fillRect;
    /// Placed at the value.
    Handle<RectTransform> handleRect;

    float MinValue() const { return min_; }
    float MaxValue() const { return max_; }
    bool WholeNumbers() const { return whole_; }
    void SetRange(float min, float max);
    void SetWholeNumbers(bool whole);
    float Value() const { return value_; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float NormalizedValue() const;
    void SetNormalizedValue(float t);

    bool WantsDrag() const override { return true; }
    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnCloned(const CloneMap& map) override;

private:
    float Clean(float v) const;
    void Set(float v, bool notify);
    void ApplyVisuals();
    void SetFromPointer(Vec2 canvasPixel);
    float min_ = 0, max_ = 1, value_ = 0;
    bool whole_ = false;
};

}  // namespace engine::ui
