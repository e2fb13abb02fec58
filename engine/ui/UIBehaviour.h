#pragma once
// Base of every UI component: the pointer, drag, selection and text hooks the
// event system calls. A component says which it wants (WantsPointer,
// WantsDrag), so the event system can walk up from the widget under the
// pointer to the first one that handles the press or the drag.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::ui {

class RectTransform;

struct PointerEventData {
    Vec2 position{0.f};       // screen point: window pixels, top-left origin (as the window reports them)
    Vec2 pixelPosition{0.f};  // the same in canvas pixels: bottom-left origin, y up (the UI's space)
    Vec2 pressPosition{0.f};  // canvas pixels where the press began
    Vec2 delta{0.f};          // canvas-pixel movement since the last event
    bool dragging = false;
};

enum class UIKey { Backspace, Enter, Escape };

class UIBehaviour : public Component {
public:
    /// Takes presses and clicks (buttons, toggles, sliders, fields).
    virtual bool WantsPointer() const { return false; }
    /// Takes drags (scroll views, sliders).
    virtual bool WantsDrag() const { return false; }

    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    /// Release over the widget that took the press, without a drag in between.
    virtual void OnPointerClick(const PointerEventData&) {}
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnEndDrag(const PointerEventData&) {}
    virtual void OnScroll(float /*wheelDelta*/) {}
    virtual bool WantsScroll() const { return false; }

    // Keyboard focus (text fields).
    virtual void OnSelect() {}
    virtual void OnDeselect() {}
    virtual bool WantsTextInput() const { return false; }
    virtual void OnTextInput(const std::string& /*utf8*/) {}
    virtual void OnKey(UIKey /*key*/) {}

    /// The rect transform of this object (nullptr when it has none).
    RectTransform* GetRectTransform() const;
};

}  // namespace engine::ui
